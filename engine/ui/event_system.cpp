/*
 * Routes pointer input and the focus to buttons. Pointer calls only queue events; BeginFrame()
 * drains the queue through Handle(), which finds the object under the point and pairs each release
 * with its press, then runs focus navigation and finally Submit. The selected button is shared
 * state: buttons read it back through currentSelected() to choose their tint.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/devices/pointer_events.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bb {
namespace {

bool TakesHits(const GameObject* go) {
  if (auto* img = go->GetComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* txt = go->GetComponent<Text>(); txt && txt->enabled() && txt->raycastTarget) return true;
  return false;
}

// The last object drawn under the point wins: children after parents, later siblings after
// earlier ones, so search that order backwards.
GameObject* HitInTree(GameObject* go, Vector2 p) {
  if (!go->activeInHierarchy()) return nullptr;
  const auto& kids = go->transform->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (!(*it)->gameObject->GetComponent<Canvas>())
      if (GameObject* hit = HitInTree((*it)->gameObject, p)) return hit;
  // Tested after the children, and a child may be hit outside its parent's rectangle, since
  // nothing clips it. The result need not be a button, so a panel's image shields the buttons
  // behind it.
  if (TakesHits(go) && RectTransform::CanvasRectOf(go).Contains(p)) return go;
  return nullptr;
}

// Looks upwards from the hit object, so a hit on a button's label or icon counts for the button.
// If the button found cannot be used the answer is null, with no search for another one behind it.
Button* ButtonOf(GameObject* go) {
  if (!go) return nullptr;
  Button* b = go->GetComponentInParent<Button>();
  return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

// The window's pointer presses come up through the input layer; linked whole, the engine library
// sets this before main.
[[maybe_unused]] const bool kPointerReceiver = (SetPointerReceiver([](Vector2 p, int id, bool down) {
  if (down) EventSystem::Get().PointerDown(p, id);
  else EventSystem::Get().PointerUp(p, id);
}), true);

}  // namespace

EventSystem& EventSystem::Get() {
  // Allocated and not deleted, so it can still be used by code that runs during static
  // destruction.
  static EventSystem* system = new EventSystem();
  return *system;
}

void EventSystem::PointerDown(Vector2 windowPixel, int pointerId) { _queue.push_back({true, windowPixel, pointerId}); }
void EventSystem::PointerUp(Vector2 windowPixel, int pointerId) { _queue.push_back({false, windowPixel, pointerId}); }

Button* EventSystem::currentSelected() const {
  Button* b = _selected.get();
  // A disabled button counts as unfocused but stays remembered, so it has the focus again when
  // re-enabled unless another selection or a reset came between.
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  Button* before = _selected.get();
  // Assigned before the tints are applied, because _ApplyTint() asks currentSelected(). Null, or
  // an object without a Button, clears the focus.
  _selected = object ? object->GetComponent<Button>() : nullptr;
  if (before && before != _selected.get()) before->_ApplyTint();
  if (Button* now = _selected.get()) now->_ApplyTint();
}

GameObject* EventSystem::RaycastView(Vector2 viewPixel) {
  std::vector<Canvas*> canvases = Canvas::ordered();
  // Backwards through the drawing order, so the topmost canvas answers first. Each converts the
  // point with its own scale.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = HitInTree((*it)->gameObject, (*it)->ViewToCanvas(viewPixel))) return hit;
  return nullptr;
}

bool EventSystem::ClickByName(const std::string& objectName) {
  Button* b = nullptr;
  for (auto& go : Runtime::Get().objects())
    if (!go->_destroyed && go->name == objectName)
      if (Button* candidate = go->GetComponent<Button>(); candidate && candidate->interactable && candidate->isActiveAndEnabled()) {
        // The search ends before Press() runs, so a click that creates or destroys objects cannot
        // disturb the loop.
        b = candidate;
        break;
      }
  if (!b) {
    Log::Warning("Click " + objectName + ": no active, interactable button of that name");
    return false;
  }
  Get().SetSelectedGameObject(b->gameObject);
  b->Press();
  return true;
}

void EventSystem::Handle(const Event& e) {
  GameObject* hit = RaycastView(Screen::WindowToView(e.windowPixel));
  if (e.down) {
    Button* b = ButtonOf(hit);
    if (!b) return;
    // Keeps one press per pointer: a second down without a release replaces the earlier entry.
    _presses.erase(std::remove_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointer == e.pointer; }),
                   _presses.end());
    _presses.push_back({e.pointer, b});
    b->_SetPressed(true);
    SetSelectedGameObject(b->gameObject);
    return;
  }
  auto it = std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointer == e.pointer; });
  // A release whose press did not land on a usable button is ignored.
  if (it == _presses.end()) return;
  Button* pressed = it->button.get();
  // Removed before the check for other fingers, which would otherwise count this one, and before
  // Press(), whose callbacks may clear the list.
  _presses.erase(it);
  if (!pressed) return;
  // Another finger may still hold it.
  bool stillHeld = std::any_of(_presses.begin(), _presses.end(), [&](const Press& p) { return p.button.get() == pressed; });
  // With two fingers on one button, the first release leaves it tinted but still clicks if it is
  // over the button.
  if (!stillHeld) pressed->_SetPressed(false);
  // A click is a release over the button that was pressed.
  if (ButtonOf(hit) == pressed) pressed->Press();
}

// The panel a button belongs to: the child of its canvas that holds it; the whole canvas for a
// button standing right on it.
static GameObject* PanelOf(GameObject* go) {
  // For Canvas/Dialog/Row/Button the climb stops at Dialog; for Canvas/Button it does not move,
  // and the canvas object is returned below.
  Transform* t = go->transform;
  while (t->parent() && !t->parent()->gameObject->GetComponent<Canvas>()) t = t->parent();
  if (t == go->transform && t->parent()) return t->parent()->gameObject;
  return t->gameObject;
}

bool EventSystem::Navigate(Vector2 direction) {
  Button* from = currentSelected();
  if (!from) return false;
  const Rect a = RectTransform::CanvasRectOf(from->gameObject);
  const Vector2 ca{a.x + a.width / 2, a.y + a.height / 2};
  std::vector<Button*> buttons;
  // Candidates come from the same panel only, so the focus does not leave an open dialog for
  // buttons elsewhere on the canvas.
  PanelOf(from->gameObject)->GetComponentsInChildren<Button>(buttons);
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : buttons) {
    if (b == from || !b->interactable || !b->isActiveAndEnabled()) continue;
    const Rect r = RectTransform::CanvasRectOf(b->gameObject);
    const Vector2 d{r.x + r.width / 2 - ca.x, r.y + r.height / 2 - ca.y};
    const float along = d.x * direction.x + d.y * direction.y;
    // Skips buttons behind the current one or level with it. The threshold is in canvas pixels
    // when direction has length 1.
    if (along <= 0.5f) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats a nearer button off to the side.
    const float score = along + 2 * across;
    if (!best || score < bestScore) best = b, bestScore = score;
  }
  if (!best) return false;
  SetSelectedGameObject(best->gameObject);
  return true;
}

// Unlike ClickByName(), this leaves the focus alone and considers only the one object that Find()
// returns.
bool EventSystem::PressByName(const std::string& objectName) {
  GameObject* go = GameObject::Find(objectName);
  Button* b = go ? go->GetComponent<Button>() : nullptr;
  if (!b || !b->interactable || !b->isActiveAndEnabled()) {
    Log::Warning("Click " + objectName + ": no active, interactable button of that name; nothing pressed");
    return false;
  }
  b->Press();
  return true;
}

void EventSystem::BeginFrame() {
  std::vector<Event> events;
  // Events queued by a click handler wait for the next frame instead of growing the list being
  // walked.
  events.swap(_queue);
  for (const Event& e : events) Handle(e);
  FocusNavigation::Update(Time::unscaledDeltaTime);
  // Comes last, so Submit goes to the button that a pointer or navigation has just focused in this
  // frame.
  if (Button* b = currentSelected(); b && Input::GetButtonDown(InputButton::Submit)) b->Press();
}

void EventSystem::SceneUnloaded() { Reset(); }

void EventSystem::Reset() {
  _queue.clear();
  _presses.clear();
  // Cleared directly, without retinting the old button; one that lives on finds itself unselected
  // in its next Update().
  _selected = nullptr;
  FocusNavigation::Reset();
}

}  // namespace bb
