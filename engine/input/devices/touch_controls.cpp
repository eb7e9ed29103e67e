/*
 * Tracks which on-screen button each finger is over and turns that into virtual axis and button
 * values. Handle converts finger and mouse positions to window pixels, then to view coordinates,
 * and passes them to Down, Move or Up. Those update the finger list and call Apply, which derives
 * the pressed flags and the whole output from it. The mouse runs through the same path as one more
 * finger.
 */
#include "engine/input/devices/touch_controls.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace bb {
namespace {

// The logical view the layout is drawn in.
constexpr float kViewWidth = 320;
constexpr float kViewHeight = 180;

// Paired with SDL_MOUSE_TOUCHID as the device, this cannot clash with a real finger, since finger
// events from that device are skipped.
constexpr std::int64_t kMouseFinger = 0;

std::size_t At(InputAxis axis) { return static_cast<std::size_t>(axis); }

}  // namespace

TouchControls::TouchControls(std::vector<TouchButtonLayout> layout, InputSource source) : _source(source) {
  for (TouchButtonLayout& button : layout) _buttons.push_back({std::move(button), false});
  // Shares its index with _buttons, so the two must keep the same size and order.
  _pressOrder.assign(_buttons.size(), 0);
}

void TouchControls::SetWindowSize(int width, int height) {
  // A zero size would end up as a divisor in ToView, so the last good size is kept.
  if (width <= 0 || height <= 0) return;
  _windowWidth = width;
  _windowHeight = height;
}

void TouchControls::SetEnabled(bool enabled) {
  // Handle drops finger and mouse events while disabled, ups included, so anything still held
  // would stay held.
  if (!enabled) ReleaseAll();
  _enabled = enabled;
}

bool TouchControls::IsPressed(const std::string& name) const {
  for (const Button& b : _buttons)
    if (b.layout.name == name) return b.pressed;
  return false;
}

// Starts from the stored size, with coordinates and pixels equal, and replaces it only when SDL
// knows the window and reports four positive sizes.
TouchControls::WindowMetrics TouchControls::Metrics(std::uint32_t windowId) const {
  WindowMetrics m{float(_windowWidth), float(_windowHeight), float(_windowWidth), float(_windowHeight)};
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return m;
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return m;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  if (w > 0 && h > 0 && pw > 0 && ph > 0) m = {float(w), float(h), float(pw), float(ph)};
  return m;
}

// Without a mapping, pixel (640, 180) in a 1280 by 720 window becomes x = 160 and y = 180 - 45 =
// 135; the subtraction turns y the right way up.
Vector2 TouchControls::ToView(Vector2 windowPixel, const WindowMetrics& window) const {
  if (_mapping) return _mapping(windowPixel);
  return {windowPixel.x / window.pixelWidth * kViewWidth,
          kViewHeight - windowPixel.y / window.pixelHeight * kViewHeight};
}

void TouchControls::Handle(const SDL_Event& e) {
  // Window events come before the enabled check, so hidden controls still follow resizes.
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
    return;
  }
  if (!_enabled) return;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of a mouse event; the mouse has its own path
      // Lifting needs no position, because the finger is found by its ids.
      if (e.type == SDL_FINGERUP) {
        Up(f.touchId, f.fingerId);
        break;
      }
      WindowMetrics m = Metrics(f.windowID);
      // SDL gives finger positions as fractions of the window, so they are scaled by its pixel
      // size.
      Vector2 view = ToView({f.x * m.pixelWidth, f.y * m.pixelHeight}, m);
      if (e.type == SDL_FINGERDOWN)
        Down(f.touchId, f.fingerId, view);
      else
        Move(f.touchId, f.fingerId, view);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = e.button;
      // A touch screen's copy of a finger: the finger itself already counted.
      if (!mouseAsFinger || b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONUP) {
        Up(SDL_MOUSE_TOUCHID, kMouseFinger);
        break;
      }
      WindowMetrics m = Metrics(b.windowID);
      // The mouse reports window coordinates, which differ from pixels on a high-density display:
      // at 1280 units over 2560 pixels, x = 320 becomes pixel 640.
      Down(SDL_MOUSE_TOUCHID, kMouseFinger,
           ToView({float(b.x) * m.pixelWidth / m.width, float(b.y) * m.pixelHeight / m.height}, m));
      break;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& mo = e.motion;
      // Without a known mouse finger the button is not down on the controls, so plain hovering is
      // ignored.
      if (!mouseAsFinger || mo.which == SDL_TOUCH_MOUSEID || !FindFinger(SDL_MOUSE_TOUCHID, kMouseFinger)) break;
      WindowMetrics m = Metrics(mo.windowID);
      Move(SDL_MOUSE_TOUCHID, kMouseFinger,
           ToView({float(mo.x) * m.pixelWidth / m.width, float(mo.y) * m.pixelHeight / m.height}, m));
      break;
    }
    default:
      break;
  }
}

void TouchControls::ReleaseAll() {
  // Fingers still on the glass are forgotten too; their later motions do nothing until they go
  // down again.
  _fingers.clear();
  for (Button& b : _buttons) b.pressed = false;
  Input::ReleaseSource(_source);
}

TouchControls::Finger* TouchControls::FindFinger(SDL_TouchID device, std::int64_t id) {
  for (Finger& f : _fingers)
    if (f.device == device && f.id == id) return &f;
  return nullptr;
}

int TouchControls::ButtonAt(Vector2 viewPoint) const {
  // The last one listed is drawn on top, so it takes a touch where two overlap.
  for (int i = static_cast<int>(_buttons.size()) - 1; i >= 0; --i)
    if (_buttons[static_cast<std::size_t>(i)].layout.rect.Contains(viewPoint)) return i;
  return -1;
}

void TouchControls::Down(SDL_TouchID device, std::int64_t id, Vector2 viewPoint) {
  // A down for a finger already known means its up was lost; it starts again where it is now.
  if (Finger* f = FindFinger(device, id))
    f->button = ButtonAt(viewPoint);
  else
    _fingers.push_back({device, id, ButtonAt(viewPoint)});
  Apply();
}

void TouchControls::Move(SDL_TouchID device, std::int64_t id, Vector2 viewPoint) {
  Finger* f = FindFinger(device, id);
  if (!f) return;  // went down while the controls were hidden or the window was elsewhere
  int button = ButtonAt(viewPoint);
  // Motion within one button, or over none, changes no output.
  if (button == f->button) return;
  f->button = button;
  Apply();
}

void TouchControls::Up(SDL_TouchID device, std::int64_t id) {
  auto removed = std::erase_if(_fingers, [&](const Finger& f) { return f.device == device && f.id == id; });
  // An up for a finger forgotten earlier leaves the output as it is.
  if (removed) Apply();
}

// Example for two buttons on one axis: Left (-1) goes down with order 1, Right (1) with order 2,
// and the axis reads 1. Lifting Right leaves Left with order 1, so the axis returns to -1.
void TouchControls::Apply() {
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    bool pressed =
        std::any_of(_fingers.begin(), _fingers.end(), [i](const Finger& f) { return f.button == static_cast<int>(i); });
    // Compares with the old flag, so it must run before the flag is overwritten. A second finger
    // on a held button does not renew its order, and the button stays pressed until both are gone.
    if (pressed && !_buttons[i].pressed) _pressOrder[i] = ++_presses;
    _buttons[i].pressed = pressed;
  }
  for (std::size_t a = 0; a < kInputAxisCount; ++a) {
    float value = 0;
    std::uint64_t latest = 0;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
      const TouchButtonLayout& layout = _buttons[i].layout;
      // Orders start at 1, so any pressed button beats the initial 0.
      if (_buttons[i].pressed && layout.axis && At(*layout.axis) == a && _pressOrder[i] > latest) {
        latest = _pressOrder[i];
        value = layout.value;
      }
    }
    Input::SetAxis(_source, static_cast<InputAxis>(a), value);
  }
  for (std::size_t b = 0; b < kInputButtonCount; ++b) {
    // Several on-screen buttons may feed the same virtual button; it is held while at least one of
    // them is pressed.
    bool held = false;
    for (const Button& button : _buttons)
      held = held || (button.pressed && button.layout.button && static_cast<std::size_t>(*button.layout.button) == b);
    Input::SetButton(_source, static_cast<InputButton>(b), held);
  }
}

}  // namespace bb
