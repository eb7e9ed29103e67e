/*
 * Keeps registered animators in order, each at most once, and steps them at frame end with their
 * own speed applied.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace bb {

AnimationSystem& AnimationSystem::Get() {
  static AnimationSystem* s = new AnimationSystem();
  return *s;
}
void AnimationSystem::EndFrame() { Step(Time::deltaTime); }
void AnimationSystem::Step(float dt) {
  // The list may change during a step, so the loop walks a copy and skips animators removed
  // meanwhile.
  std::vector<Animator*> now = _animators;
  for (Animator* a : now)
    if (std::find(_animators.begin(), _animators.end(), a) != _animators.end()) a->Step(dt * a->speed);
}
void AnimationSystem::Register(Animator* a) {
  if (std::find(_animators.begin(), _animators.end(), a) == _animators.end()) _animators.push_back(a);
}
void AnimationSystem::Unregister(Animator* a) { _animators.erase(std::remove(_animators.begin(), _animators.end(), a), _animators.end()); }

}  // namespace bb
