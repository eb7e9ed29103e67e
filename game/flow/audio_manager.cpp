/*
 * Sends effects and music to their sources by two routes. Effects go through OneShot and leave the
 * source's clip field alone, while music goes through Restart, which replaces the clip on the
 * single music source. A missing source makes either route do nothing. Muting is a separate flag
 * on each source: OffSound and PlayOutOfTime set it, and in this class only OnSound clears it, so
 * starting a track here is not a request to unmute.
 */
#include "game/flow/audio_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "game/level/level_loader.h"

namespace bb {

namespace {
void OneShot(AudioSource* source, AudioClip* clip) {
  if (source && clip) source->PlayOneShot(clip, 1);
}
void Mute(AudioSource* source, bool value) {
  if (source) source->SetMute(value);
}
void Restart(AudioSource* source, AudioClip* clip) {
  // Only the source is checked. A null clip still stops the track that was playing and is then
  // assigned in its place.
  if (!source) return;
  source->Stop();
  source->clip = clip;
  source->Play();
}
}  // namespace

void AudioManager::Awake() {
  if (instance) {
    // This object is gone after the call, so the method must return without touching its members
    // or reaching the assignment of instance below.
    DestroyImmediate(gameObject);
    return;
  }
  instance = this;
  // Loading another scene destroys the old scene's objects; this exempts the first manager and,
  // with it, its sources' mute flags.
  DontDestroyOnLoad(gameObject);
}

void AudioManager::PlayCharacterJump() { OneShot(characterSound, characterJumpSfx); }
void AudioManager::PlayCharacterStomp() { OneShot(characterSound, characterStompSfx); }
void AudioManager::PlayCharacterDestroyBlock() { OneShot(characterSound, characterDestroyBlockSfx); }
void AudioManager::PlayCharacterHitBlock() { OneShot(obstacleSound, characterHitBlock); }
void AudioManager::PlayCharacterHitCoin() { OneShot(characterSound, characterHitCoin); }
void AudioManager::PlayMushRoomAppear() { OneShot(characterSound, mushRoomAppear); }
void AudioManager::PlayHitMushRoom() { OneShot(characterSound, characterHitMushroom); }
void AudioManager::PlayCharacterGoDown() { OneShot(characterSound, characterGoDown); }
void AudioManager::PlayCharacterKill() { OneShot(characterSound, characterKill); }
void AudioManager::PlayFinishLevel() { OneShot(characterSound, finishLevel); }
void AudioManager::PlayCharacterShoot() { OneShot(characterSound, characterShoot); }
void AudioManager::PlayStrongJump() { OneShot(characterSound, characterStrongJump); }
void AudioManager::PlayEnemyShoot() { OneShot(characterSound, enemyShoot); }

void AudioManager::PlayOutOfTime() {
  Mute(mainMusic, true);
  // The music's mute does not silence this effect, since it plays through characterSound.
  OneShot(characterSound, outOfTime);
}

AudioClip* AudioManager::LevelMusicFor(int world) const {
  // Worlds count from 1 and the vector from 0: with four entries, world 1 reads index 0 and world
  // 4 reads index 3, while 0 and 5 fail the range check. The size is cast to int so that a
  // negative world compares as negative.
  if (world >= 1 && world <= static_cast<int>(worldMusic.size()))
    if (AudioClip* clip = worldMusic[static_cast<size_t>(world - 1)]) return clip;
  return mainMusicMfx;
}

void AudioManager::PlayMainMusic() {
  const LevelLoader* level = LevelLoader::_instance.get();
  // World 0 stands for "no level loaded": it can never pass the range check in LevelMusicFor, so
  // the default track is chosen.
  Restart(mainMusic, LevelMusicFor(level ? level->world() : 0));
}

void AudioManager::PlayBonusMusic() { Restart(mainMusic, bonusMusicMfx); }

void AudioManager::PlayHomeMusic() {
  if (!mainMusic) return;
  AudioClip* clip = homeMusic ? homeMusic : mainMusicMfx;
  // Both tests are needed: the right clip may be assigned but stopped, and then it has to be
  // started again.
  if (mainMusic->clip == clip && mainMusic->isPlaying()) return;
  Restart(mainMusic, clip);
}

void AudioManager::OffSound() {
  for (AudioSource* s : {characterSound, enemySound, obstacleSound, mainMusic}) Mute(s, true);
}

// Also lifts the mute that PlayOutOfTime put on the music, as it does not distinguish who muted a
// source.
void AudioManager::OnSound() {
  for (AudioSource* s : {characterSound, enemySound, obstacleSound, mainMusic}) Mute(s, false);
}

// Provides a lookup function instead of a pointer, so no manager has to exist yet when the types
// are registered.
BB_REGISTER_TYPES {
  GameAudio::Provide([]() -> GameAudio* { return AudioManager::Instance(); });
  TypeRegistry::Component<AudioManager>("AudioManager")
      .Field("characterSound", &AudioManager::characterSound)
      .Field("enemySound", &AudioManager::enemySound)
      .Field("obstacleSound", &AudioManager::obstacleSound)
      .Field("mainMusic", &AudioManager::mainMusic)
      .Field("characterJumpSfx", &AudioManager::characterJumpSfx)
      .Field("characterStompSfx", &AudioManager::characterStompSfx)
      .Field("characterDestroyBlockSfx", &AudioManager::characterDestroyBlockSfx)
      .Field("characterHitBlock", &AudioManager::characterHitBlock)
      .Field("characterHitCoin", &AudioManager::characterHitCoin)
      .Field("characterHitMushroom", &AudioManager::characterHitMushroom)
      .Field("characterGoDown", &AudioManager::characterGoDown)
      .Field("characterKill", &AudioManager::characterKill)
      .Field("outOfTime", &AudioManager::outOfTime)
      .Field("finishLevel", &AudioManager::finishLevel)
      .Field("characterShoot", &AudioManager::characterShoot)
      .Field("characterStrongJump", &AudioManager::characterStrongJump)
      .Field("mushRoomAppear", &AudioManager::mushRoomAppear)
      .Field("enemyShoot", &AudioManager::enemyShoot)
      .Field("mainMusicMfx", &AudioManager::mainMusicMfx)
      .Field("bonusMusicMfx", &AudioManager::bonusMusicMfx)
      .Field("worldMusic", &AudioManager::worldMusic)
      .Field("homeMusic", &AudioManager::homeMusic)
      .Method("PlayMainMusic", &AudioManager::PlayMainMusic)
      .Method("PlayBonusMusic", &AudioManager::PlayBonusMusic)
      .Method("PlayHomeMusic", &AudioManager::PlayHomeMusic)
      .Method("OffSound", &AudioManager::OffSound)
      .Method("OnSound", &AudioManager::OnSound);
}

}  // namespace bb
