/*
 * Turns clip JSON into a list of sprites and works out which of them belongs to a given moment.
 * LoadFromContent, registered as the loader for the type, reads a file and runs Parse inside a
 * LoadContext, which collects the failure text for the log. Playback goes through SpriteAt, which
 * takes its index from FrameAt.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace bb {

using json = nlohmann::json;

float AnimationClip::length() const {
  return frameRate > 0 && !frames.empty() ? float(frames.size()) / frameRate : 0;
}

int AnimationClip::FrameAt(float seconds) const {
  int n = static_cast<int>(frames.size());
  // An empty clip has no valid index; SpriteAt turns the -1 into a null sprite.
  if (n == 0) return -1;
  if (frameRate <= 0 || seconds <= 0) return 0;
  // A hair of slack so that exactly k / frameRate seconds shows frame k despite rounding.
  auto k = static_cast<long long>(std::floor(double(seconds) * double(frameRate) + 1e-4));
  // With 4 frames at 10 a second, 0.55 s gives k = 5: frame 1 when looping, otherwise the last
  // frame, 3.
  if (loop) return static_cast<int>(k % n);
  return static_cast<int>(k < n ? k : n - 1);
}

Sprite* AnimationClip::SpriteAt(float seconds) const {
  int i = FrameAt(seconds);
  return i < 0 ? nullptr : frames[size_t(i)];
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(const json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("a clip is an object with \"frames\"");
  auto clip = std::make_unique<AnimationClip>();
  auto f = j.find("frames");
  // The loop below uses f without another test, so it counts on Fail not returning.
  if (f == j.end() || !f->is_array()) ctx.Fail("a clip needs a list of \"frames\" (sprite paths)");
  for (size_t i = 0; i < f->size(); ++i) {
    LoadContext::Scope s(ctx, "frame " + std::to_string(i));
    std::string path;
    detail::ReadString(path, (*f)[i], ctx);
    // A missing picture has its own log line from the sprite loader; the frame stays empty.
    clip->frames.push_back(Resources::Load<Sprite>(path));
  }
  if (auto r = j.find("frameRate"); r != j.end()) {
    LoadContext::Scope s(ctx, "frameRate");
    detail::ReadFloat(clip->frameRate, *r, ctx);
    // Written as a negation so that NaN is refused too.
    if (!(clip->frameRate > 0)) ctx.Fail("must be above 0");
  }
  if (auto l = j.find("loop"); l != j.end()) {
    LoadContext::Scope s(ctx, "loop");
    detail::ReadBool(clip->loop, *l, ctx);
  }
  // A misspelt key such as "framerate" fails here instead of silently leaving the default rate.
  for (auto& [key, value] : j.items())
    if (key != "frames" && key != "frameRate" && key != "loop") ctx.Fail("unknown clip key '" + key + "'");
  return clip;
}

std::unique_ptr<Asset> AnimationClip::LoadFromContent(const std::string& path) {
  std::string rel = path + ".json";
  json j;
  std::string error;
  bool missing = false;
  if (!ReadContentJson(rel, j, &error, &missing)) {
    Log::Error(missing ? "animation clip '" + path + "': no file " + rel : error);
    return nullptr;
  }
  LoadContext ctx(rel);
  std::unique_ptr<AnimationClip> clip;
  if (!ctx.Run([&] { clip = Parse(j, ctx); }, &error)) {
    Log::Error(error);
    return nullptr;
  }
  return clip;
}

BB_REGISTER_TYPES { Resources::RegisterAssetLoader(typeid(AnimationClip), &AnimationClip::LoadFromContent); }

}  // namespace bb
