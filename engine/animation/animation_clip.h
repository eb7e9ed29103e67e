#pragma once
// A sprite clip: frames shown one after the other at a fixed rate. Written inline in a controller
// state, or kept as its own file Animations/<name>.json and named by path:
//   {"frames": ["Sprites/Player/small#0", "Sprites/Player/small#1"], "frameRate": 10, "loop": true}
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/reflection.h"
#include "engine/render/sprite.h"

namespace bb {

class AnimationClip : public Asset {
 public:
  std::vector<Sprite*> frames;  // a frame that could not be loaded is null (shows nothing)
  float frameRate = 12;         // frames per second
  bool loop = true;

  // Seconds for one pass over the frames (0 for an empty clip).
  float length() const;
  // The frame index shown `seconds` after the clip started: wraps when looping, holds the last
  // frame otherwise.
  int FrameAt(float seconds) const;
  Sprite* SpriteAt(float seconds) const;

  // A step of a read (a clip file's, or a controller's that writes its clips inline): fails
  // through `ctx`.
  static std::unique_ptr<AnimationClip> Parse(const nlohmann::json& j, LoadContext& ctx);
  static std::unique_ptr<Asset> LoadFromContent(const std::string& path);
};

}  // namespace bb
