#pragma once
// An animation controller asset (Animations/<name>.json): typed parameters, and layers of state
// machines whose states show sprite clips. The format is described in engine/animation/README.md.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/core/reflection.h"

namespace bb {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorStateTransition {
  int from = -1;  // state index; -1 for "Any"
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  bool canTransitionToSelf = false;  // for "Any" transitions only
};

struct AnimatorState {
  std::string name;
  const AnimationClip* clip = nullptr;  // null: the state shows nothing of its own
  float speed = 1;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  int syncedLayerIndex = -1;  // follows that layer's states with its own clips
  // A layer of its own: its states, where it starts, its transitions ("Any" first, then in order).
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorStateTransition> transitions;
  // A synced layer: the clip for each state of the followed layer (null keeps that layer's clip).
  std::vector<const AnimationClip*> syncedClips;
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  int FindParameter(const std::string& name) const;
  // State index in a layer (the followed layer's for a synced one), -1 when absent.
  int FindState(int layer, const std::string& name) const;
  // The layer whose state machine `layer` runs (itself, or the layer it follows).
  int MachineLayer(int layer) const;

  // Null, with a log line naming the file and the problem, when the file is missing or malformed.
  static std::unique_ptr<Asset> LoadFromContent(const std::string& path);
  // Null when `j` is no controller; `error`, when given, then names `file`, the place and the
  // problem.
  static std::unique_ptr<AnimatorController> Parse(const nlohmann::json& j, const std::string& file,
                                                   std::string* error);

 private:
  static std::unique_ptr<AnimatorController> Read(const nlohmann::json& j, LoadContext& ctx);

  std::vector<std::unique_ptr<AnimationClip>> _ownedClips;
};

}  // namespace bb
