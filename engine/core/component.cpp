/*
 * Handles a component's enabled switch and answers queries through its owning object. SetEnabled
 * notifies the Runtime only for objects in the scene, passing the old value; without an owner a
 * component is inactive and matches no tag.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace bb {

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  bool was = _enabled;
  _enabled = value;
  if (gameObject && gameObject->inScene()) Runtime::Get().EnabledChanged(this, was);
}

bool Component::isActiveAndEnabled() const { return _enabled && gameObject && gameObject->activeInHierarchy(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject && gameObject->tag == tag; }

// typeid on the dereferenced object yields the derived type, not Component.
const TypeInfo* Component::typeInfo() const { return TypeRegistry::Get().Find(typeid(*this)); }

}  // namespace bb
