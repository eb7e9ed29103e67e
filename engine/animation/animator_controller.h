#pragma once
// An animation controller asset (Animations/<name>.json): typed parameters and layers. Playback
// (states, clips, transitions) reads the same file; see animator.h.
#include <string>
#include <vector>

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

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  int syncedLayerIndex = -1;  // follows that layer's states with its own clips
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  json source;  // the whole file, for the state machines

  // Null, with a log line naming the file and the problem, when the file is missing or malformed.
  static std::unique_ptr<Asset> LoadFromContent(const std::string& path);
  static std::unique_ptr<AnimatorController> Parse(const json& j, const std::string& file);
};

}  // namespace bb
