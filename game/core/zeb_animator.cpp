#include "game/core/zeb_animator.h"

namespace bb {

bool ZebAnimator::HasParameterOfType(Animator* self, const std::string& name, AnimatorControllerParameterType type) {
  for (const AnimatorControllerParameter& p : self->parameters())
    if (p.type == type && p.name == name) return true;
  return false;
}

void ZebAnimator::UpdateAnimatorBool(Animator* self, const std::string& parameterName, bool value) {
  if (HasParameterOfType(self, parameterName, AnimatorControllerParameterType::Bool)) self->SetBool(parameterName, value);
}

void ZebAnimator::UpdateAnimatorFloat(Animator* self, const std::string& parameterName, float value) {
  if (HasParameterOfType(self, parameterName, AnimatorControllerParameterType::Float))
    self->SetFloat(parameterName, value);
}

void ZebAnimator::UpdateAnimatorInteger(Animator* self, const std::string& parameterName, int value) {
  if (HasParameterOfType(self, parameterName, AnimatorControllerParameterType::Int))
    self->SetInteger(parameterName, value);
}

void ZebAnimator::SetAnimatorTrigger(Animator* self, const std::string& parameterName) {
  if (HasParameterOfType(self, parameterName, AnimatorControllerParameterType::Trigger))
    self->SetTrigger(parameterName);
}

}  // namespace bb
