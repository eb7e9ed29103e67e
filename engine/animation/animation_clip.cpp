#include "engine/animation/animation_clip.h"

namespace bb {

float AnimationClip::length() const { return frameRate > 0 ? float(frames.size()) / frameRate : 0; }
int AnimationClip::FrameAt(float) const { return 0; }
Sprite* AnimationClip::SpriteAt(float s) const { return frames.empty() ? nullptr : frames[size_t(FrameAt(s))]; }
std::unique_ptr<AnimationClip> AnimationClip::Parse(const json&, LoadContext&) { return std::make_unique<AnimationClip>(); }
std::unique_ptr<Asset> AnimationClip::LoadFromContent(const std::string&) { return nullptr; }

}  // namespace bb
