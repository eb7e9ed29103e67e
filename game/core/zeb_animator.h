#pragma once
// Sets an animation parameter only when the animator's controller really has it, with that kind,
// so one component can drive controllers that lack some of its parameters. `animator` must not
// be null.
#include <string>

#include "engine/animation/animator.h"

namespace bb {

class ZebAnimator {
 public:
  ZebAnimator() = delete;

  // Walks the parameter list as it is now (no cache): exact, case-sensitive name and same kind.
  static bool HasParameterOfType(Animator* self, const std::string& name, AnimatorControllerParameterType type);
  static void UpdateAnimatorBool(Animator* self, const std::string& parameterName, bool value);
  static void UpdateAnimatorFloat(Animator* self, const std::string& parameterName, float value);
  static void UpdateAnimatorInteger(Animator* self, const std::string& parameterName, int value);
  static void SetAnimatorTrigger(Animator* self, const std::string& parameterName);
};

}  // namespace bb
