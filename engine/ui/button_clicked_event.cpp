/*
 * Runs what a button click triggers and converts the data-defined part of it from and to JSON.
 * Read() fills the persistent calls and defers their targets until the object tree can be
 * resolved; Invoke() then looks up component and method by name at click time. Remap() redirects
 * targets when an object tree has been copied.
 */
#include "engine/ui/button_clicked_event.h"

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace bb {

using json = nlohmann::json;

void ButtonClickedEvent::AddListener(std::function<void()> listener) {
  // An empty std::function would throw when invoked, so it is not stored.
  if (listener) _listeners.push_back(std::move(listener));
}

void ButtonClickedEvent::RemoveAllListeners() { _listeners.clear(); }

void ButtonClickedEvent::Invoke() const {
  // A call may destroy the button or change the lists; run over copies.
  std::vector<PersistentCall> calls = persistentCalls;
  // A listener added during a click first runs on the next one, and one removed during a click
  // still runs in this one.
  std::vector<std::function<void()>> listeners = _listeners;
  for (auto& c : calls) InvokePersistent(c);
  for (auto& l : listeners) l();
}

bool ButtonClickedEvent::InvokePersistent(const PersistentCall& call) {
  std::string what = call.component + "." + call.method;
  if (!call.target || !call.target->alive()) {
    Log::Warning("button call " + what + ": no target object");
    return false;
  }
  const TypeInfo* wanted = TypeRegistry::Get().Find(call.component);
  if (!wanted) {
    Log::Warning("button call " + what + ": no component type '" + call.component + "'");
    return false;
  }
  // The first live component that is, or derives from, the wanted type decides the outcome; a
  // missing method ends the search rather than trying the next component.
  for (auto& c : call.target->components()) {
    if (c->_destroyed) continue;
    const TypeInfo* info = c->typeInfo();
    if (!info || !info->IsA(wanted->type)) continue;
    const MethodInfo* m = info->FindMethod(call.method);
    if (!m) {
      Log::Warning("button call " + what + ": '" + call.component + "' has no method '" + call.method + "'");
      return false;
    }
    // A call without an argument passes JSON null to the method.
    m->call(c.get(), call.argument ? *call.argument : json());
    return true;
  }
  Log::Warning("button call " + what + ": '" + call.target->name + "' has no " + call.component);
  return false;
}

void Codec<ButtonClickedEvent>::Read(ButtonClickedEvent& v, const json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list of calls {\"target\", \"component\", \"method\", \"argument\"}");
  v.persistentCalls.clear();
  // Sized once, before the loop, because the deferred target callbacks keep pointers to these
  // elements. Growing the vector later would move them and leave the callbacks writing to freed
  // memory.
  v.persistentCalls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
    const json& cj = j[i];
    if (!cj.is_object()) ctx.Fail("a call is an object");
    PersistentCall& call = v.persistentCalls[i];
    for (auto& [key, value] : cj.items()) {
      if (key == "target") {
        PersistentCall* slot = &call;
        detail::DeferTreeRef(
            ctx, value, [slot](GameObject* go) { slot->target = go; },
            [slot](const std::string&) { slot->target = nullptr; });
      } else if (key == "component") {
        detail::ReadString(call.component, value, ctx);
      } else if (key == "method") {
        detail::ReadString(call.method, value, ctx);
      } else if (key == "argument") {
        if (!value.is_null() && !value.is_number() && !value.is_string())
          ctx.Fail("a call's \"argument\" is a number or a string");
        // An explicit null means the same as leaving the key out.
        call.argument = value.is_null() ? nullptr : std::make_shared<const json>(value);
      } else {
        ctx.Fail("unknown call key '" + key + "'");
      }
    }
    // Checked after all keys, since they may come in any order. The method's existence is not
    // checked here but when the call runs.
    if (call.component.empty() || call.method.empty()) ctx.Fail("a call needs a \"component\" and a \"method\"");
    if (!TypeRegistry::Get().Find(call.component)) ctx.Fail("no component type '" + call.component + "'");
  }
}

void Codec<ButtonClickedEvent>::Write(const ButtonClickedEvent& v, json& out) {
  json a = json::array();
  for (auto& c : v.persistentCalls) {
    json o = {{"component", c.component}, {"method", c.method}};
    o["target"] = c.target ? json(c.target->name) : json(nullptr);
    if (c.argument) o["argument"] = *c.argument;
    a.push_back(o);
  }
  out = std::move(a);
}

void Codec<ButtonClickedEvent>::Remap(ButtonClickedEvent& v, const RemapTable& table) {
  for (auto& c : v.persistentCalls) {
    // A target that is not in the table lies outside the copied objects and keeps pointing where
    // it did.
    if (!c.target) continue;
    auto it = table.find(static_cast<const void*>(c.target));
    if (it != table.end()) c.target = static_cast<GameObject*>(it->second);
  }
}

}  // namespace bb
