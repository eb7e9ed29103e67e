/*
 * Keeps the list of registered animators and steps each one by the frame's time multiplied by that
 * animator's own speed.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace bb {

AnimationSystem& AnimationSystem::Get() {
  static AnimationSystem* s = new AnimationSystem();
  return *s;
}
void AnimationSystem::EndFrame() { Step(Time::deltaTime); }
void AnimationSystem::Step(float dt) {
  for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->Step(dt * _animators[i]->speed);
}
void AnimationSystem::Register(Animator* a) {
  if (a->_systemIndex >= 0) return;
  a->_systemIndex = static_cast<int>(_animators.size());
  _animators.push_back(a);
}
void AnimationSystem::Unregister(Animator* a) {
  if (a->_systemIndex < 0) return;
  const size_t i = static_cast<size_t>(a->_systemIndex);
  _animators[i] = _animators.back();
  _animators[i]->_systemIndex = static_cast<int>(i);
  _animators.pop_back();
  // Has to come last: when a is itself the last entry, the swap above has just written i back into
  // it.
  a->_systemIndex = -1;
}

}  // namespace bb
