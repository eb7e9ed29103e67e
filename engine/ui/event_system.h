#pragma once
// Routes pointer presses and "Submit" to the interface. The window backend reports pointer events
// in window pixels as they arrive; they are queued and handled at the start of the next frame,
// before any Update, so clicks land at the same point of the frame in every run.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace bb {

class Button;
class GameObject;

class EventSystem : public EngineSystem {
 public:
  static EventSystem& Get();

  // Pointer events in window pixels (origin top-left); pointer 0 is the mouse, others are touches.
  void PointerDown(Vector2 windowPixel, int pointerId = 0);
  void PointerUp(Vector2 windowPixel, int pointerId = 0);

  // The focused button that receives "Submit" (null: none).
  Button* currentSelected() const;
  void SetSelectedGameObject(GameObject* object);

  // Presses the active, interactable button of an object with this name, as a click would (a
  // scripted "Click" line); false with a warning line when there is none.
  static bool ClickByName(const std::string& objectName);

  // The topmost object under a point in logical view pixels (y up) that takes pointer hits (an
  // active Image or Text with raycastTarget), over every canvas; null when none.
  static GameObject* RaycastView(Vector2 viewPixel);

  // Presses the active, interactable button of that object name, as a click would (scripted
  // input); false with a log warning when there is none.
  static bool PressByName(const std::string& objectName);

  void BeginFrame() override;
  void SceneUnloaded() override;
  // Forgets queued events, presses and focus (tests).
  void Reset();

 private:
  struct Event {
    bool down;
    Vector2 windowPixel;
    int pointer;
  };
  struct Press {
    int pointer;
    Weak<Button> button;
  };
  void Handle(const Event& e);
  std::vector<Event> _queue;
  std::vector<Press> _presses;
  Weak<Button> _selected;
  Vector2 _lastAxes;  // the axes of the frame before, for the edges that step the focus
};

}  // namespace bb
