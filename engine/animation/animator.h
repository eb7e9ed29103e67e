#pragma once
// Plays an animation controller on its object: typed parameters (bool, float, int, trigger), layer
// weights, and per layer the current state and its time. Setting a parameter that does not exist,
// or through the wrong kind, logs a warning and changes nothing, as in the common engines.
//
// The animation system steps every enabled animator once a frame after LateUpdate, by the scaled
// frame time times `speed`: transitions are taken, then the highest layer with weight > 0 whose
// state has a clip picks the sprite shown by the SpriteRenderer on the same object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace bb {

class SpriteRenderer;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // time in the state / the clip's length; keeps growing while looping
  float length = 0;          // seconds of the state's clip (0 without one)
  bool loop = false;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator : public Component {
 public:
  AnimatorController* runtimeAnimatorController = nullptr;
  float speed = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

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
  // By the index FindParameter gave, whatever the parameter's kind (a trigger is set with true);
  // an index out of range changes nothing.
  void SetBoolAt(int index, bool value);
  void SetFloatAt(int index, float value);
  void SetIntegerAt(int index, int value);
  // Playback consumes a trigger when a transition uses it.
  void ConsumeTrigger(int index);

  int layerCount() const { return static_cast<int>(_layerWeights.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Playback.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Empty when the layer does not exist or has no states.
  const std::string& GetCurrentStateName(int layer) const;
  float GetNormalizedTime(int layer) const;
  // Jumps to a state at once (no transition); `layer` -1 means every layer that has the state.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  // One playback step of `deltaSeconds` (already scaled); the animation system calls it.
  void Step(float deltaSeconds);
  // The sprite the layers chose at the last step (null when none did).
  Sprite* currentSprite() const { return _currentSprite; }

  // Rebuilds parameters, layers and states from the controller, at their defaults.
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
  bool ConditionHolds(const AnimatorCondition& condition) const;
  float NormalizedTime(int layer) const;
  std::vector<AnimatorControllerParameter> _params;
  std::vector<Value> _values;
  std::vector<float> _layerWeights;
  struct LayerPlay {
    int state = -1;
    float time = 0;  // seconds in the state, at the state's speed
  };
  std::vector<LayerPlay> _play;
  Sprite* _currentSprite = nullptr;
  SpriteRenderer* Renderer();
  friend class AnimationSystem;
  int _systemIndex = -1;  // place in the animation system's list; -1: not stepped
  // See Renderer(): the one found, where it was and its instance id.
  SpriteRenderer* _renderer = nullptr;
  const void* _rendererAt = nullptr;
  int64_t _rendererId = 0;
};

}  // namespace bb
