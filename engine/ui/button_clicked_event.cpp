#include "engine/ui/button_clicked_event.h"

namespace bb {

void ButtonClickedEvent::AddListener(std::function<void()> l) { _listeners.push_back(std::move(l)); }
void ButtonClickedEvent::RemoveAllListeners() { _listeners.clear(); }
void ButtonClickedEvent::Invoke() const {
  for (auto& l : _listeners) l();
}
bool ButtonClickedEvent::InvokePersistent(const PersistentCall&) { return false; }
void Codec<ButtonClickedEvent>::Read(ButtonClickedEvent&, const json&, LoadContext&) {}
json Codec<ButtonClickedEvent>::Write(const ButtonClickedEvent&) { return json::array(); }
void Codec<ButtonClickedEvent>::Remap(ButtonClickedEvent&, const RemapTable&) {}

}  // namespace bb
