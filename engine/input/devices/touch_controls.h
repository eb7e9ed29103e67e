#pragma once
// The on-screen controls' logic: buttons laid out in the logical view that fingers (and, for
// testing on a desktop, the mouse) hold down. Drawing them belongs to the HUD, which reads
// buttons() for the rectangles and which of them are pressed.
//
// Any number of fingers at once. A finger presses the button it is over and follows itself:
// sliding off lets go, sliding onto a neighbour presses that one instead (a thumb rocks from left
// to right without lifting). Two buttons on one axis held together: the one pressed last wins, as
// on the keyboard.
#include <SDL_touch.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/devices/bindings.h"
#include "engine/input/input.h"

union SDL_Event;

namespace bb {

class TouchControls {
 public:
  // Window pixels (origin top-left, y down) to logical view pixels (origin bottom-left, y up).
  // The renderer's letterbox knows the real answer; until it is given, the window is taken to
  // show the view stretched over all of it.
  using ViewMapping = std::function<Vector2(Vector2 windowPixel)>;

  struct Button {
    TouchButtonLayout layout;
    bool pressed = false;
  };

  explicit TouchControls(std::vector<TouchButtonLayout> layout, InputSource source = Input::AddSource("touch"));

  // Finger downs, motions and ups; left mouse button presses, drags and releases; window resizes
  // and focus loss.
  void Handle(const SDL_Event& e);
  void ReleaseAll();

  // Null goes back to the plain stretch.
  void SetViewMapping(ViewMapping mapping) { _mapping = std::move(mapping); }
  // The window's size when SDL has no window to ask (tests); window coordinates and pixels are
  // taken to be the same then. Resize events keep it up to date.
  void SetWindowSize(int width, int height);

  // Hidden controls take no touches and hold nothing.
  void SetEnabled(bool enabled);
  bool enabled() const { return _enabled; }
  // The mouse acts as one more finger while its left button is down.
  bool mouseAsFinger = true;

  const std::vector<Button>& buttons() const { return _buttons; }
  bool IsPressed(const std::string& name) const;
  InputSource source() const { return _source; }

 private:
  struct Finger {
    SDL_TouchID device;
    std::int64_t id;
    int button;  // index into _buttons, -1 over none
  };
  struct WindowMetrics {
    float width, height;            // window coordinates, as the mouse reports them
    float pixelWidth, pixelHeight;  // the drawable's pixels
  };
  WindowMetrics Metrics(std::uint32_t windowId) const;
  Vector2 ToView(Vector2 windowPixel, const WindowMetrics& window) const;
  void Down(SDL_TouchID device, std::int64_t id, Vector2 viewPoint);
  void Move(SDL_TouchID device, std::int64_t id, Vector2 viewPoint);
  void Up(SDL_TouchID device, std::int64_t id);
  Finger* FindFinger(SDL_TouchID device, std::int64_t id);
  int ButtonAt(Vector2 viewPoint) const;
  void Apply();

  std::vector<Button> _buttons;
  std::vector<std::uint64_t> _pressOrder;  // by button: when it last went down
  std::uint64_t _presses = 0;
  std::vector<Finger> _fingers;
  InputSource _source;
  ViewMapping _mapping;
  int _windowWidth = 1280, _windowHeight = 720;
  bool _enabled = true;
};

}  // namespace bb
