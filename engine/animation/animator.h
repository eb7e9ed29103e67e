#pragma once
// Typed parameters (bool, float, int, trigger) and layer weights of an animation controller, held
// per object. Setting a parameter that does not exist, or through the wrong kind, logs a warning
// and changes nothing, as in the common engines.
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace bb {

class Animator : public Component {
 public:
  AnimatorController* runtimeAnimatorController = nullptr;
  float speed = 1;

  void Awake() override;

  // Parameters as the controller declares them (filled on Awake or when the controller changes).
  const std::vector<AnimatorControllerParameter>& parameters() const { return _params; }
  int parameterCount() const { return static_cast<int>(_params.size()); }
  // -1 when absent; with a kind, only a parameter of that kind counts.
  int FindParameter(const std::string& name) const;
  int FindParameter(const std::string& name, AnimatorControllerParameterType type) const;

  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;
  // Playback consumes a trigger when a transition uses it.
  void ConsumeTrigger(int index);

  int layerCount() const { return static_cast<int>(_layerWeights.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Rebuilds parameters and layers from the controller, at their defaults.
  void Rebind();
  void SetController(AnimatorController* controller) {
    runtimeAnimatorController = controller;
    Rebind();
  }

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  int Lookup(const std::string& name, AnimatorControllerParameterType type, const char* op) const;
  std::vector<AnimatorControllerParameter> _params;
  std::vector<Value> _values;
  std::vector<float> _layerWeights;
};

}  // namespace bb
