#include "engine/animation/animator.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/log.h"

namespace bb {

void Animator::Awake() { Rebind(); }

void Animator::Rebind() {
  _params.clear();
  _values.clear();
  _layerWeights.clear();
  if (!runtimeAnimatorController) return;
  _params = runtimeAnimatorController->parameters;
  for (auto& p : _params) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (auto& l : runtimeAnimatorController->layers) _layerWeights.push_back(l.defaultWeight);
}

int Animator::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < _params.size(); ++i)
    if (_params[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::FindParameter(const std::string& name, AnimatorControllerParameterType type) const {
  for (size_t i = 0; i < _params.size(); ++i)
    if (_params[i].name == name && _params[i].type == type) return static_cast<int>(i);
  return -1;
}

int Animator::Lookup(const std::string& name, AnimatorControllerParameterType type, const char* op) const {
  int i = FindParameter(name);
  if (i < 0) {
    Log::Warning("Animator on '" + (gameObject ? gameObject->name : std::string("?")) + "': parameter '" + name +
                 "' does not exist");
    return -1;
  }
  bool boolish = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
  bool paramBoolish = _params[i].type == AnimatorControllerParameterType::Bool ||
                      _params[i].type == AnimatorControllerParameterType::Trigger;
  if (_params[i].type != type && !(boolish && paramBoolish && std::string(op) == "Get")) {
    Log::Warning("Animator on '" + (gameObject ? gameObject->name : std::string("?")) + "': parameter '" + name +
                 "' is not of the kind " + op + " expects");
    return -1;
  }
  return i;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Bool, "SetBool"); i >= 0) _values[size_t(i)].b = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Float, "SetFloat"); i >= 0) _values[size_t(i)].f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Int, "SetInteger"); i >= 0) _values[size_t(i)].i = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Trigger, "SetTrigger"); i >= 0) _values[size_t(i)].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Lookup(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"); i >= 0)
    _values[size_t(i)].b = false;
}
bool Animator::GetBool(const std::string& name) const {
  int i = Lookup(name, AnimatorControllerParameterType::Bool, "Get");
  return i >= 0 && _values[size_t(i)].b;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Lookup(name, AnimatorControllerParameterType::Float, "GetFloat");
  return i >= 0 ? _values[size_t(i)].f : 0.f;
}
int Animator::GetInteger(const std::string& name) const {
  int i = Lookup(name, AnimatorControllerParameterType::Int, "GetInteger");
  return i >= 0 ? _values[size_t(i)].i : 0;
}
bool Animator::IsTriggerSet(const std::string& name) const {
  int i = FindParameter(name, AnimatorControllerParameterType::Trigger);
  return i >= 0 && _values[size_t(i)].b;
}
void Animator::ConsumeTrigger(int index) {
  if (index >= 0 && index < static_cast<int>(_values.size())) _values[size_t(index)].b = false;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? _layerWeights[size_t(layer)] : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) _layerWeights[size_t(layer)] = weight;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Animator>("Animator")
      .Field("controller", &Animator::runtimeAnimatorController)
      .Field("speed", &Animator::speed);
}

}  // namespace bb

namespace bb {
void Animator::OnEnable() {}
void Animator::OnDisable() {}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const { return {}; }
const std::string& Animator::GetCurrentStateName(int) const {
  static const std::string empty;
  return empty;
}
float Animator::GetNormalizedTime(int) const { return 0; }
void Animator::Play(const std::string&, int, float) {}
void Animator::Step(float) {}
}  // namespace bb
