#pragma once
// The base of everything the runtime owns and everything a template or scene file describes.
#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  int64_t GetInstanceID() const { return _instanceId; }
  // False once destruction has run; weak references read null from then on.
  bool alive() const { return _alive; }

  // A shared cell that points at this object until it is destroyed (see Weak<T>).
  const std::shared_ptr<Object*>& anchor();

 protected:
  // Weak references read null from here on: the runtime marks what it is about to destroy.
  void MarkDead();
  friend class Runtime;

 private:
  int64_t _instanceId;
  bool _alive = true;
  std::shared_ptr<Object*> _anchor;
};

// A reference that reads null once its object is destroyed, for links between objects whose
// lifetimes are unrelated (a target, an instigator, a spawned effect).
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* obj) { Reset(obj); }  // NOLINT: assignable from a plain pointer
  Weak& operator=(T* obj) { Reset(obj); return *this; }
  void Reset(T* obj) {
    if (obj) _anchor = static_cast<Object*>(obj)->anchor(); else _anchor.reset();
  }
  T* get() const { return _anchor && *_anchor ? static_cast<T*>(*_anchor) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  std::shared_ptr<Object*> _anchor;
};

}  // namespace bb
