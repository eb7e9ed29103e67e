#pragma once
// What a button calls when clicked: C++ callbacks added by code, and persistent calls written in
// the data, which name a method registered with TypeRegistry::Builder::Method:
//   "onClick": [{"target": "@Canvas/UIManager", "component": "UIManager", "method": "Pause"},
//               {"target": "@", "component": "Shop", "method": "Buy", "argument": 3}]
// The target is an object of the same tree ("@" alone is its root). A call whose target,
// component or method is missing logs a warning when clicked and does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/reflection.h"

namespace bb {

struct PersistentCall {
  GameObject* target = nullptr;
  std::string component;
  std::string method;
  // A number or a string (none: null). Held by pointer so that the many files that see buttons
  // need not know the JSON value whole; copies share it, as it never changes once read.
  std::shared_ptr<const nlohmann::json> argument;
};

class ButtonClickedEvent {
 public:
  ButtonClickedEvent() = default;
  // Copies (template copies) take the persistent calls only: code listeners belong to the
  // object that added them.
  ButtonClickedEvent(const ButtonClickedEvent& other) : persistentCalls(other.persistentCalls) {}
  ButtonClickedEvent& operator=(const ButtonClickedEvent& other) {
    persistentCalls = other.persistentCalls;
    return *this;
  }

  std::vector<PersistentCall> persistentCalls;

  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  int listenerCount() const { return static_cast<int>(_listeners.size()); }
  // Persistent calls first, in data order, then the listeners in the order added.
  void Invoke() const;
  // Runs one persistent call; false (with a warning) when it cannot be resolved.
  static bool InvokePersistent(const PersistentCall& call);

 private:
  std::vector<std::function<void()>> _listeners;
};

// How the event reads from and writes to data, and follows a copy's objects.
template <>
struct Codec<ButtonClickedEvent> {
  static constexpr bool kRefs = true;
  static void Read(ButtonClickedEvent& v, const nlohmann::json& j, LoadContext& ctx);
  static void Write(const ButtonClickedEvent& v, nlohmann::json& out);
  static void Remap(ButtonClickedEvent& v, const RemapTable& table);
};

}  // namespace bb
