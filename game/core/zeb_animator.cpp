#include "game/core/zeb_animator.h"

namespace bb {

bool ZebAnimator::HasParameterOfType(Animator* self, const std::string& name, AnimatorControllerParameterType type) {
  for (const AnimatorControllerParameter& p : self->parameters())
    if (p.type == type && p.name == name) return true;
  return false;
}

namespace {

using Kind = AnimatorControllerParameterType;

// The setters act on the first parameter of the name, and only when it has their kind. When it
// has this kind it is set here at once (most calls), without the two searches of asking first
// and then setting by name; when there is none of the name, nothing is. Only when the first of
// the name has another kind does the call go the long way (asking, then the setter's warning).
template <class Set>
bool SetFirstOfKind(Animator* self, const std::string& name, Kind kind, Set set) {
  const int i = self->FindParameter(name);
  if (i >= 0 && self->parameters()[size_t(i)].type != kind) return false;
  if (i >= 0) set(i);
  return true;
}

}  // namespace

void ZebAnimator::UpdateAnimatorBool(Animator* self, const std::string& parameterName, bool value) {
  if (SetFirstOfKind(self, parameterName, Kind::Bool, [&](int i) { self->SetBoolAt(i, value); })) return;
  if (HasParameterOfType(self, parameterName, Kind::Bool)) self->SetBool(parameterName, value);
}

void ZebAnimator::UpdateAnimatorFloat(Animator* self, const std::string& parameterName, float value) {
  if (SetFirstOfKind(self, parameterName, Kind::Float, [&](int i) { self->SetFloatAt(i, value); })) return;
  if (HasParameterOfType(self, parameterName, Kind::Float)) self->SetFloat(parameterName, value);
}

void ZebAnimator::UpdateAnimatorInteger(Animator* self, const std::string& parameterName, int value) {
  if (SetFirstOfKind(self, parameterName, Kind::Int, [&](int i) { self->SetIntegerAt(i, value); })) return;
  if (HasParameterOfType(self, parameterName, Kind::Int)) self->SetInteger(parameterName, value);
}

void ZebAnimator::SetAnimatorTrigger(Animator* self, const std::string& parameterName) {
  if (SetFirstOfKind(self, parameterName, Kind::Trigger, [&](int i) { self->SetBoolAt(i, true); })) return;
  if (HasParameterOfType(self, parameterName, Kind::Trigger)) self->SetTrigger(parameterName);
}

}  // namespace bb
