/*
 * Numbers objects from a process-wide counter and clears the shared anchor cell on death, which
 * makes Weak references read null.
 */
#include "engine/core/object.h"

namespace bb {
namespace {
int64_t g_nextId = 1;
}

Object::Object() : _instanceId(g_nextId++) {}

Object::~Object() { MarkDead(); }

const std::shared_ptr<Object*>& Object::anchor() {
  if (!_anchor) _anchor = std::make_shared<Object*>(_alive ? this : nullptr);
  return _anchor;
}

void Object::MarkDead() {
  _alive = false;
  if (_anchor) *_anchor = nullptr;
}

}  // namespace bb
