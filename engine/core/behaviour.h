#pragma once
// The component that game code derives from: per-frame, fixed-step and trigger callbacks, and the
// host of resumable routines.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace bb {

class Collider2D;

class Behaviour : public Component {
 public:
  Behaviour() { _isBehaviour = true; }
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Runs the routine at once up to its first wait; it then resumes each frame after Update. It
  // ends with this object's deactivation or destruction. Returns an empty handle when the object
  // is inactive (nothing runs).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // The callbacks above that the behaviour's type defines for itself: the frame loop and the
  // trigger pass pass over the rest (most behaviours define one or two of the six) without looking
  // at the object. Known from the type when AddComponent<T> or the type registry makes it
  // (NoteHooks); made any other way, a behaviour counts as defining them all.
  enum Hook : uint8_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
    kTriggerEnter = 8,
    kTriggerStay = 16,
    kTriggerExit = 32,
    kEveryHook = 63,
  };
  uint8_t _hooks = kEveryHook;

  // Runtime bookkeeping.
  bool _started = false;
  size_t _listIndex = 0;
  int _routineCount = 0;
};

// The component as a behaviour, or null: what dynamic_cast<Behaviour*> answers, without the search.
inline Behaviour* AsBehaviour(Component* c) { return c && c->_isBehaviour ? static_cast<Behaviour*>(c) : nullptr; }

// Which callbacks T (or a class between it and Behaviour) overrides: where one is left alone, its
// address still has Behaviour's type.
template <class T>
constexpr uint8_t HooksOf() {
  using B = Behaviour;
  using Step = void (B::*)();
  using Touch = void (B::*)(Collider2D*);
  return uint8_t((std::is_same_v<decltype(&T::Update), Step> ? 0 : B::kUpdate) |
                 (std::is_same_v<decltype(&T::FixedUpdate), Step> ? 0 : B::kFixedUpdate) |
                 (std::is_same_v<decltype(&T::LateUpdate), Step> ? 0 : B::kLateUpdate) |
                 (std::is_same_v<decltype(&T::OnTriggerEnter2D), Touch> ? 0 : B::kTriggerEnter) |
                 (std::is_same_v<decltype(&T::OnTriggerStay2D), Touch> ? 0 : B::kTriggerStay) |
                 (std::is_same_v<decltype(&T::OnTriggerExit2D), Touch> ? 0 : B::kTriggerExit));
}

// For a component just made as a T, before it joins an object.
template <class T>
void NoteHooks(T* component) {
  if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(component)->_hooks = HooksOf<T>();
}

}  // namespace bb
