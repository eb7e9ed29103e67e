#include "game/frontend/settings_panel.h"

#include <algorithm>
#include <cctype>

#include "engine/backends/renderer_choice.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/back_key.h"
#include "game/frontend/settings_apply.h"

namespace bb {
namespace {

// The game's dialog look: the wood-framed cream panel the other dialogs use, dark ink, the
// chosen row under a light wood bar (its only focus marker).
const Color kInk{0.13f, 0.08f, 0.12f, 1};
const Color kWood{0.55f, 0.30f, 0.13f, 1};
const Color kHighlight{0.91f, 0.78f, 0.60f, 1};  // #e8c898, the panel's own shade
const Color kNone{0, 0, 0, 0};
const Color kWaitingText{0.75f, 0.16f, 0.10f, 1};
const Color kDim{0, 0, 0, 0.45f};

// The rows fit the panel's inside (an 8-pixel frame round the 320 x 180 screen) between the title
// and the hint; a row is one line of the font tall, so its bar covers its own text and no other.
constexpr float kRowHeight = 10;
constexpr float kFirstRowY = 148;  // canvas pixels, bottom of the first row

// Anchors and pivot all sit at the lower left, so `r` reads as plain pixels from the parent's
// lower left corner with y going up.
RectTransform* Box(GameObject* go, Rect r) {
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->anchoredPosition = {r.x, r.y};
  rt->sizeDelta = {r.width, r.height};
  return rt;
}

Text* Label(Transform* parent, const char* name, Rect r, TextAnchor alignment, Color color = kInk) {
  GameObject* go = GameObject::Create(name, parent);
  Box(go, r);
  Text* t = go->AddComponent<Text>();
  t->alignment = alignment;
  t->color = color;
  t->shadow = false;  // dark ink on cream
  return t;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

SettingsPanel* SettingsPanel::Open(std::function<void()> onClosed) {
  if (SettingsPanel* open = _open.get()) return open;
  GameObject* root = GameObject::Create("SettingsPanel");
  root->SetActive(false);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 110;  // over the ad layer's canvas: nothing of an ad shows through
  SettingsPanel* panel = root->AddComponent<SettingsPanel>();
  panel->_onClosed = std::move(onClosed);
  root->SetActive(true);
  return panel;
}

void SettingsPanel::Awake() {
  _open = this;
  _savedTimeScale = Time::timeScale;
  Time::timeScale = 0;
  Build();
  Select(0);
}

void SettingsPanel::OnDestroy() {
  _capture.Stop();
  // Gone with its scene rather than closed: play must not stay stopped.
  if (_open.get() == this) {
    _open = nullptr;
    Time::timeScale = _savedTimeScale;
  }
}

void SettingsPanel::Build() {
  Transform* root = transform;
  // The whole screen takes the pointer: the sliver round the frame must not reach the buttons of
  // the screen below (a pause there would stop play under the panel).
  GameObject* blocker = GameObject::Create("Blocker", root);
  auto* cover = blocker->AddComponent<RectTransform>();
  cover->anchorMin = {0, 0};
  cover->anchorMax = {1, 1};
  cover->sizeDelta = {0, 0};
  blocker->AddComponent<Image>()->color = kDim;
  GameObject* back = GameObject::Create("Frame", root);
  Box(back, {0, 0, 320, 180});
  Image* frame = back->AddComponent<Image>();
  frame->sprite = Resources::Load<Sprite>("Sprites/UI/panel");
  frame->sliceBorder = 16;
  if (!frame->sprite) frame->color = kHighlight;
  Text* title = Label(root, "Title", {14, 160, 292, 10}, TextAnchor::MiddleCenter, kWood);
  title->text = "SETTINGS";
  title->fontSize = 1;
  _hint = Label(root, "Hint", {14, 10, 292, 8}, TextAnchor::MiddleCenter, kWood);

  _rows.clear();
  for (int i = 0; i < kRowCount; ++i) {
    GameObject* row = GameObject::Create("Row" + std::to_string(i), root);
    Box(row, {12, kFirstRowY - kRowHeight * float(i), 296, kRowHeight});
    RowView v;
    row->AddComponent<Image>()->color = kNone;  // the row's click area
    GameObject* bar = GameObject::Create("Bar", row->transform);
    Box(bar, {0, 0, 296, kRowHeight});
    v.back = bar->AddComponent<Image>();
    v.back->color = kHighlight;
    v.back->raycastTarget = false;
    v.button = row->AddComponent<Button>();
    v.button->pressedColor = v.button->selectedColor = Color::white();
    v.button->focusMark = bar;
    v.button->onClick.AddListener([this, i] {
      Select(i);
      Activate(i);
    });
    v.label = Label(row->transform, "Label", {4, 0, 110, kRowHeight}, TextAnchor::MiddleLeft);
    v.value = Label(row->transform, "Value", {112, 0, 110, kRowHeight}, TextAnchor::MiddleLeft);
    v.pad = Label(row->transform, "Pad", {222, 0, 72, kRowHeight}, TextAnchor::MiddleLeft);
    if (i == int(Row::Music) || i == int(Row::Effects)) {
      auto* box = v.value->GetComponent<RectTransform>();
      box->anchoredPosition = {126, 0};
      box->sizeDelta = {30, kRowHeight};
      v.value->alignment = TextAnchor::MiddleCenter;
      // Arrows for the mouse; the keyboard and pads use left and right.
      for (int step : {-1, 1}) {
        GameObject* arrow = GameObject::Create(step < 0 ? "Less" : "More", row->transform);
        Box(arrow, {step < 0 ? 112.0f : 156.0f, 0, 14, kRowHeight});
        arrow->AddComponent<Image>()->color = kNone;
        Button* b = arrow->AddComponent<Button>();
        b->focusFrame = false;  // the row's bar marks it
        b->onClick.AddListener([this, i, step] {
          Select(i);
          Change(i, step);
        });
        Text* t = Label(arrow->transform, "Arrow", {0, 0, 14, kRowHeight}, TextAnchor::MiddleCenter, kWood);
        t->text = step < 0 ? "<" : ">";
      }
    }
    _rows.push_back(v);
  }
  Refresh();
}

std::vector<std::string> SettingsPanel::RendererChoices() {
  // The names the window's renderer choice reads (renderer_choice.h); "" leaves it to the game.
  return {"", RendererChoiceName(RendererChoice::Gpu), RendererChoiceName(RendererChoice::Software)};
}

// Joins the non-empty texts with spaces, for example "MUSIC 70%", where the pad column is empty. A
// row out of range gives an empty string.
std::string SettingsPanel::RowText(int row) const {
  if (row < 0 || row >= int(_rows.size())) return "";
  const RowView& v = _rows[size_t(row)];
  std::string out = v.label->text;
  for (const Text* t : {v.value, v.pad})
    if (!t->text.empty()) out += " " + t->text;
  return out;
}

void SettingsPanel::Refresh() {
  const Settings& s = SettingsStore::Get();
  _bindings = CurrentBindings(s);
  auto set = [&](int row, std::string label, std::string value, std::string pad = "") {
    RowView& v = _rows[size_t(row)];
    v.label->text = std::move(label);
    v.value->text = std::move(value);
    v.pad->text = std::move(pad);
    bool waiting = _waiting && row >= int(Row::FirstAction) && row < kResetRow &&
                   ControlActions()[size_t(row - int(Row::FirstAction))].action == *_waiting;
    v.value->color = waiting ? kWaitingText : kInk;
  };
  set(int(Row::Fullscreen), "FULLSCREEN", s.fullscreen ? "ON" : "OFF");
  set(int(Row::Music), "MUSIC", std::to_string(s.musicVolume) + "%");
  set(int(Row::Effects), "EFFECTS", std::to_string(s.effectsVolume) + "%");
  set(int(Row::Renderer), "RENDERER",
      s.renderer.empty() ? "AUTOMATIC" : Upper(s.renderer), "AT NEXT START");
  for (int a = 0; a < kActionRows; ++a) {
    const ControlActionInfo& info = ControlActions()[size_t(a)];
    bool waiting = _waiting == info.action;
    set(int(Row::FirstAction) + a, info.label, waiting ? "PRESS A KEY" : KeyLabel(_bindings, info.action),
        waiting ? "OR BUTTON" : PadLabel(_bindings, info.action));
  }
  set(kResetRow, "RESET CONTROLS TO DEFAULTS", "");
  set(kBackRow, "BACK", "");
  _hint->text = _waiting ? "ESC: KEEP THE OLD ONE" : "ENTER: CHANGE   ARROWS: CHOOSE   ESC: BACK";
}

// Moves the event system's selection along with the highlight. Update reads no "Submit" itself, so
// it is the focused button's click that activates the row. Out of range rows are clamped: -1
// selects row 0.
void SettingsPanel::Select(int row) {
  _selected = std::clamp(row, 0, kRowCount - 1);
  EventSystem::Get().SetSelectedGameObject(_rows[size_t(_selected)].button->gameObject);
  Refresh();
}

void SettingsPanel::Activate(int row) {
  if (_waiting) return;  // the key that chose the row is not the new binding
  switch (row) {
    case int(Row::Fullscreen):
    case int(Row::Music):
    case int(Row::Effects):
    case int(Row::Renderer): Change(row, +1, true); return;
    case kResetRow: {
      Settings s = SettingsStore::Get();
      ResetBindings(s);
      ChangeSettings(s);
      Refresh();
      return;
    }
    case kBackRow: Close(); return;
    default:
      if (row > int(Row::Renderer) && row < kResetRow) {
        _waiting = ControlActions()[size_t(row - int(Row::FirstAction))].action;
        // The raw keys and pad controls: the virtual layer only knows the bound ones.
        _capture.Wait(_bindings.keyboard, [this](const CapturedControl& c) {
          if (c.pad) {
            TakePad(*c.pad);
          } else {
            TakeKey(c.key);
          }
        });
        Refresh();
      }
  }
}

void SettingsPanel::Change(int row, int step, bool wrap) {
  if (_waiting) return;
  Settings s = SettingsStore::Get();
  // With wrap, 100 goes to 0; otherwise the step is clamped, so 95 + 10 gives 100 and 0 - 10 stays
  // 0.
  auto volume = [&](int& v) { v = wrap && v >= 100 ? 0 : std::clamp(v + step * kVolumeStep, 0, 100); };
  switch (row) {
    case int(Row::Fullscreen): s.fullscreen = !s.fullscreen; break;
    case int(Row::Music): volume(s.musicVolume); break;
    case int(Row::Effects): volume(s.effectsVolume); break;
    case int(Row::Renderer): {
      std::vector<std::string> choices = RendererChoices();
      auto at = std::find(choices.begin(), choices.end(), s.renderer);
      // A stored name that is not among the choices counts as the first one, so stepping still
      // works from there.
      int i = at == choices.end() ? 0 : int(at - choices.begin());
      int n = int(choices.size());
      // C++ keeps the sign of a negative remainder, hence the added n: from i = 0 with step -1 and
      // n = 3, -1 + 3 = 2 picks the last choice.
      s.renderer = choices[size_t(((i + step) % n + n) % n)];
      break;
    }
    default: return;
  }
  ChangeSettings(s);
  Refresh();
}

void SettingsPanel::TakeKey(const std::string& key) {
  if (!_waiting) return;
  if (key == "Escape") {
    StopWaiting();
    return;
  }
  Settings s = SettingsStore::Get();
  RebindKey(s, *_waiting, key);
  ChangeSettings(s);
  StopWaiting();
}

// Unlike keys, no pad control is refused here, and none cancels the wait.
void SettingsPanel::TakePad(const PadControl& control) {
  if (!_waiting) return;
  Settings s = SettingsStore::Get();
  RebindPad(s, *_waiting, control);
  ChangeSettings(s);
  StopWaiting();
}

void SettingsPanel::StopWaiting() {
  _waiting.reset();
  _capture.Stop();
  _waitEnded = true;
  Refresh();
}

void SettingsPanel::Update() {
  bool waitEnded = _waitEnded;
  _waitEnded = false;
  if (_waiting || waitEnded) {
    // The keys of a rebinding (and the one that ended it) do not move through the panel.
    _lastVertical = Input::GetAxisRaw(InputAxis::Vertical);
    // Keeping the last axis values current means a direction still held when the wait ends is not
    // seen as a fresh push.
    _lastHorizontal = Input::GetAxisRaw(InputAxis::Horizontal);
    return;
  }
  if (BackKey::TakeBackOrPause()) {
    Close();
    return;
  }
  float v = Input::GetAxisRaw(InputAxis::Vertical), h = Input::GetAxisRaw(InputAxis::Horizontal);
  // Edges only: one row or one step per push, however long it is held.
  if (v > 0.5f && _lastVertical <= 0.5f) Select((_selected + kRowCount - 1) % kRowCount);
  // The modulo joins the ends of the list: down from BACK goes to row 0, and up from row 0 goes to
  // BACK.
  if (v < -0.5f && _lastVertical >= -0.5f) Select((_selected + 1) % kRowCount);
  // Left and right act on the value rows only; on the rows below, a sideways push must not start a
  // rebinding or a reset.
  if (h > 0.5f && _lastHorizontal <= 0.5f && _selected <= int(Row::Renderer)) Change(_selected, +1);
  if (h < -0.5f && _lastHorizontal >= -0.5f && _selected <= int(Row::Renderer)) Change(_selected, -1);
  _lastVertical = v;
  _lastHorizontal = h;
}

void SettingsPanel::Close() {
  if (_open.get() != this) return;
  _open = nullptr;
  Time::timeScale = _savedTimeScale;
  _capture.Stop();
  std::function<void()> closed = std::move(_onClosed);
  Runtime::Get().Destroy(gameObject);
  if (closed) closed();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<SettingsPanel>("SettingsPanel").Method("Close", &SettingsPanel::Close);
}

}  // namespace bb
