#pragma once
// The component that game code derives from: per-frame, fixed-step and trigger callbacks, and the
// host of resumable routines.
#include <cstddef>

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

  // Runtime bookkeeping.
  bool _started = false;
  size_t _listIndex = 0;
  int _routineCount = 0;
};

// The component as a behaviour, or null: what dynamic_cast<Behaviour*> answers, without the search.
inline Behaviour* AsBehaviour(Component* c) { return c && c->_isBehaviour ? static_cast<Behaviour*>(c) : nullptr; }

}  // namespace bb
