#include "engine/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/loop_conversion.h"
#include "engine/core/resources.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace bb {

namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kMixRate = 22050;  // what tools/sfxgen writes

struct ChannelUse {
  int64_t source = 0;  // instance id of the owning source; 0 when free
  bool main = false;   // the source's own clip, rather than a one-shot
  float volumeScale = 1;
};

struct SourceState {
  AudioSource* source = nullptr;
  int mainChannel = -1;
  bool appliedMute = false;
  float appliedVolume = 1;
};
}  // namespace

struct MixerDevice::Impl {
  std::vector<ChannelUse> channels;
  std::unordered_map<int64_t, SourceState> sources;
  std::unordered_map<std::string, Mix_Chunk*> chunks;
  // The converted samples behind each chunk loaded here (map nodes stay put, so the chunks'
  // pointers into them stay valid); freed after the chunks.
  std::unordered_map<std::string, std::vector<Uint8>> samples;

  ~Impl() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* Chunk(const AudioClip& clip) {
    if (auto it = chunks.find(clip.file); it != chunks.end()) return it->second;
    const std::string path = Resources::ContentPath(clip.file);
    // The mixer opens files by name: what is not a regular file is refused here first, so a FIFO
    // at a sound's name never stops the game.
    ReadResult opened;
    std::string why;
    if (int fd = OpenRegularFile(path, opened, &why); fd >= 0) {
      ::close(fd);
    } else {
      Log::Error("cannot play " + clip.file + ": " + why);
      chunks[clip.file] = nullptr;
      return nullptr;
    }
    Mix_Chunk* c = LoadAsLoop(clip.file, path);
    if (!c) c = Mix_LoadWAV(path.c_str());  // what SDL_LoadWAV cannot read, the mixer may
    if (!c) Log::Error("cannot play " + clip.file + ": " + Mix_GetError());
    chunks[clip.file] = c;  // a failure is logged once
    return c;
  }

  // A WAV converted to the device's format as a loop, so that a looping source joins its end to
  // its start without a click; null when SDL cannot read or convert it.
  Mix_Chunk* LoadAsLoop(const std::string& key, const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) return nullptr;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    std::vector<Uint8> pcm;
    const bool ok = Mix_QuerySpec(&rate, &format, &channels) != 0 &&
                    ConvertAsLoop({wav.format, wav.channels, wav.freq}, data, bytes, {format, channels, rate}, pcm);
    SDL_FreeWAV(data);
    if (!ok) return nullptr;
    std::vector<Uint8>& kept = samples[key];
    kept = std::move(pcm);
    return Mix_QuickLoad_RAW(kept.data(), static_cast<Uint32>(kept.size()));
  }

  static int Volume(const AudioSource& s, float scale) {
    if (s.mute) return 0;
    return std::clamp(static_cast<int>(std::lround(s.MixedVolume() * scale * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
  }

  SourceState& State(AudioSource& s) {
    SourceState& st = sources[s.GetInstanceID()];
    st.source = &s;
    return st;
  }

  // A channel that plays nothing; the pool grows when every channel is busy.
  int FreeChannel() {
    int n = static_cast<int>(channels.size());
    for (int ch = 0; ch < n; ++ch)
      if (!Mix_Playing(ch)) {
        Forget(ch);
        return ch;
      }
    if (n >= kMaxChannels) return -1;
    int grown = std::min(kMaxChannels, n * 2);
    Mix_AllocateChannels(grown);
    channels.resize(size_t(grown));
    return n;
  }

  void Forget(int ch) {
    ChannelUse& use = channels[size_t(ch)];
    if (use.main)
      if (auto it = sources.find(use.source); it != sources.end() && it->second.mainChannel == ch)
        it->second.mainChannel = -1;
    use = {};
  }

  void HaltSource(int64_t id, bool oneShotsToo) {
    for (size_t ch = 0; ch < channels.size(); ++ch) {
      ChannelUse& use = channels[ch];
      if (use.source != id || (!use.main && !oneShotsToo)) continue;
      Mix_HaltChannel(static_cast<int>(ch));
      Forget(static_cast<int>(ch));
    }
  }

  void ApplyVolumes(SourceState& st) {
    const AudioSource& s = *st.source;
    for (size_t ch = 0; ch < channels.size(); ++ch)
      if (channels[ch].source == s.GetInstanceID())
        Mix_Volume(static_cast<int>(ch), Volume(s, channels[ch].volumeScale));
    st.appliedMute = s.mute;
    st.appliedVolume = s.MixedVolume();
  }
};

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string* error) {
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    return nullptr;
  }
  // The rate every shipped clip has: nothing is resampled when a clip is first played (for a
  // track, a noticeable share of the start), and mixing costs half of what it would at 44100.
  // 512 frames are the same 23 ms of latency as 1024 there.
  if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Mix_AllocateChannels(kStartChannels);
  impl->channels.resize(kStartChannels);
  return std::unique_ptr<MixerDevice>(new MixerDevice(std::move(impl)));
}

MixerDevice::MixerDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

MixerDevice::~MixerDevice() {
  if (AudioDevice::current == this) AudioDevice::current = nullptr;
}

int MixerDevice::channelCount() const { return static_cast<int>(_impl->channels.size()); }

void MixerDevice::Play(AudioSource& source) {
  if (!source.clip) return;
  SourceState& st = _impl->State(source);
  _impl->HaltSource(source.GetInstanceID(), false);
  Mix_Chunk* chunk = _impl->Chunk(*source.clip);
  if (!chunk) return;
  int ch = _impl->FreeChannel();
  if (ch < 0) return;
  Mix_Volume(ch, Impl::Volume(source, 1));
  if (Mix_PlayChannel(ch, chunk, source.loop ? -1 : 0) < 0) return;
  _impl->channels[size_t(ch)] = {source.GetInstanceID(), true, 1};
  st.mainChannel = ch;
  st.appliedMute = source.mute;
  st.appliedVolume = source.MixedVolume();
}

void MixerDevice::PlayOneShot(AudioSource& source, AudioClip& clip, float volumeScale) {
  SourceState& st = _impl->State(source);
  Mix_Chunk* chunk = _impl->Chunk(clip);
  if (!chunk) return;
  int ch = _impl->FreeChannel();
  if (ch < 0) return;  // every channel busy: this one is dropped
  Mix_Volume(ch, Impl::Volume(source, volumeScale));
  if (Mix_PlayChannel(ch, chunk, 0) < 0) return;
  _impl->channels[size_t(ch)] = {source.GetInstanceID(), false, volumeScale};
  st.appliedMute = source.mute;
  st.appliedVolume = source.MixedVolume();
}

void MixerDevice::Stop(AudioSource& source) { _impl->HaltSource(source.GetInstanceID(), true); }

void MixerDevice::SettingsChanged(AudioSource& source) { _impl->ApplyVolumes(_impl->State(source)); }

void MixerDevice::Release(AudioSource& source) {
  _impl->HaltSource(source.GetInstanceID(), true);
  _impl->sources.erase(source.GetInstanceID());
}

void MixerDevice::EndFrame() {
  // Game code may write `mute` and `volume` directly, the settings the player's volumes; catch
  // those up once a frame.
  for (auto& [id, st] : _impl->sources)
    if (st.source && (st.source->mute != st.appliedMute || st.source->MixedVolume() != st.appliedVolume))
      _impl->ApplyVolumes(st);
}

}  // namespace bb
