/*
 * Steps the button focus from the held direction. Update reduces the axes to one unit direction,
 * times the repeats with the variables below, and passes the button found by FindInDirection to
 * the EventSystem. Distances are measured in view pixels, so buttons on different canvases can be
 * compared.
 */
#include "engine/ui/focus_navigation.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace bb {
namespace {

Vector2 g_held{0, 0};  // the direction held last frame (-1, 0 or 1 per axis)
float g_heldFor = 0;
// The value g_heldFor must reach for the next repeat; both count from the moment the direction
// changed.
float g_nextRepeat = 0;

float Step(float axis) { return axis > 0.5f ? 1.0f : axis < -0.5f ? -1.0f : 0.0f; }

template <class Fn>
void ForEachButton(Fn&& fn) {
  for (auto& go : Runtime::Get().objects())
    if (!go->_destroyed)
      if (Button* b = go->GetComponent<Button>()) fn(b);
}

}  // namespace

Vector2 FocusNavigation::ViewCentre(const Button* button) {
  Rect r = RectTransform::CanvasRectOf(button->gameObject);
  Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
  if (Canvas* canvas = button->gameObject->GetComponentInParent<Canvas>()) c = canvas->CanvasToView(c);
  return c;
}

bool FocusNavigation::Reachable(const Button* button) {
  if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
  // The hit may be a child of the button, so its owning button is compared. A button with nothing
  // at its centre that takes hits is therefore unreachable.
  GameObject* hit = EventSystem::RaycastView(ViewCentre(button));
  return hit && hit->GetComponentInParent<Button>() == button;
}

Button* FocusNavigation::FindInDirection(const Button* from, Vector2 direction) {
  // `from` must not be null; Update ensures this through Reachable, which rejects null.
  Vector2 origin = ViewCentre(from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  ForEachButton([&](Button* b) {
    if (b == from || !Reachable(b)) return;
    Vector2 d = ViewCentre(b) - origin;
    float along = d.x * direction.x + d.y * direction.y;
    // Drops buttons behind, exactly beside, or within half a pixel ahead of the origin.
    if (along <= 0.5f) return;
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    float score = along + 2.0f * across;
    if (score < bestScore) bestScore = score, best = b;
  });
  return best;
}

Button* FocusNavigation::FirstReachable() {
  Button* best = nullptr;
  Vector2 bestAt{};
  ForEachButton([&](Button* b) {
    if (!Reachable(b)) return;
    Vector2 c = ViewCentre(b);
    // Centres within half a pixel in height count as one row, where the smaller x wins.
    if (!best || c.y > bestAt.y + 0.5f || (std::fabs(c.y - bestAt.y) <= 0.5f && c.x < bestAt.x)) best = b, bestAt = c;
  });
  return best;
}

void FocusNavigation::Update(float dt) {
  Vector2 held{Step(Input::GetAxisRaw(InputAxis::Horizontal)), Step(Input::GetAxisRaw(InputAxis::Vertical))};
  // A diagonal is read as its horizontal part, so a stick held slightly off line still moves.
  if (held.x != 0) held.y = 0;
  bool step = false;
  if (held.x != g_held.x || held.y != g_held.y) {
    g_held = held;
    g_heldFor = 0;
    g_nextRepeat = kRepeatDelay;
    step = held.x != 0 || held.y != 0;
  } else if (held.x != 0 || held.y != 0) {
    g_heldFor += dt;
    if (g_heldFor >= g_nextRepeat) {
      // Adding to the threshold rather than restarting the timer keeps the rhythm: steps fall due
      // at 0.4, 0.55 and 0.7 seconds. A long frame still gives one step per call.
      g_nextRepeat += kRepeatInterval;
      step = true;
    }
  }
  if (!step) return;
  EventSystem& events = EventSystem::Get();
  Button* current = events.currentSelected();
  // Without a focus the arrows belong to the game (walking past a HUD button must not pick it);
  // screens and dialogs give the focus when they open.
  if (!Reachable(current)) return;
  if (Button* next = FindInDirection(current, held)) events.SetSelectedGameObject(next->gameObject);
}

void FocusNavigation::Reset() {
  g_held = {0, 0};
  g_heldFor = 0;
  g_nextRepeat = 0;
}

}  // namespace bb
