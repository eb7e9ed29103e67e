#pragma once
// Steps every enabled animator once a frame, after LateUpdate and before rendering. A step touches
// only its own animator and that object's sprite, so the order among them shows nowhere; the list
// is kept by index (each animator knows its place) and a leaving one is swapped out, so adding and
// removing cost the same in a level of any size. Installed by the game's boot; tests add it to the
// runtime themselves.
#include <vector>

#include "engine/core/runtime.h"

namespace bb {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem& Get();
  void EndFrame() override;
  // Steps every animator by `deltaSeconds` of scaled time.
  void Step(float deltaSeconds);

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  size_t count() const { return _animators.size(); }

 private:
  std::vector<Animator*> _animators;
};

}  // namespace bb
