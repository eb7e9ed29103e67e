#include "engine/ui/event_system.h"

namespace bb {

EventSystem& EventSystem::Get() {
  static EventSystem* e = new EventSystem();
  return *e;
}
void EventSystem::PointerDown(Vector2 p, int id) { _queue.push_back({true, p, id}); }
void EventSystem::PointerUp(Vector2 p, int id) { _queue.push_back({false, p, id}); }
Button* EventSystem::currentSelected() const { return _selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject*) {}
GameObject* EventSystem::RaycastView(Vector2) { return nullptr; }
void EventSystem::BeginFrame() { _queue.clear(); }
void EventSystem::SceneUnloaded() { Reset(); }
void EventSystem::Reset() {
  _queue.clear();
  _presses.clear();
  _selected = nullptr;
}
void EventSystem::Handle(const Event&) {}

}  // namespace bb
