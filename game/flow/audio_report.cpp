// What `--print-state` tells about the music at the end of a run: the clip on the music source,
// whether it runs and whether it is muted.
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/run_report.h"
#include "game/core/boot_hooks.h"
#include "game/flow/audio_manager.h"

namespace bb {
namespace {

nlohmann::json MusicState() {
  const AudioManager* audio = AudioManager::Instance();
  if (!audio || !audio->mainMusic) return nullptr;
  const AudioSource& music = *audio->mainMusic;
  return {{"clip", music.clip ? nlohmann::json(music.clip->file) : nlohmann::json(nullptr)},
          {"playing", music.isPlaying()},
          {"muted", music.mute}};
}

void AudioBoot(const LaunchOptions&) { RunReport::Add("music", MusicState); }

[[maybe_unused]] const bool kRegistered = (AddBootHook(&AudioBoot), true);

}  // namespace
}  // namespace bb
