#pragma once
// A component lives on one GameObject. Every component gets the lifecycle notifications
// (Awake, OnEnable, OnDisable, OnDestroy); behaviours add the per-frame callbacks.
#include <string>

#include "engine/core/object.h"

namespace bb {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
 public:
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  // The switch the common engines expose on behaviours, colliders and renderers. Components
  // without one (Transform, Rigidbody2D) simply stay enabled.
  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  bool CompareTag(const std::string& tag) const;

  // Registered type of this component (null for types that never registered).
  const TypeInfo* typeInfo() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Runtime bookkeeping, not for game code.
  bool _awoken = false;
  bool _enabledNotified = false;  // OnEnable was sent and OnDisable not yet
  bool _destroyed = false;
  // Set by Behaviour itself: the lifecycle asks every component it walks whether it is one, and a
  // flag read from memory it touches anyway costs nothing next to a dynamic_cast.
  bool _isBehaviour = false;

 protected:
  bool _enabled = true;
};

}  // namespace bb
