#include "game/flow/audio_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace bb {

namespace {
void OneShot(AudioSource* source, AudioClip* clip) {
  if (source && clip) source->PlayOneShot(clip, 1);
}
void Mute(AudioSource* source, bool value) {
  if (source) source->SetMute(value);
}
}  // namespace

void AudioManager::Awake() {
  if (instance) {
    DestroyImmediate(gameObject);
    return;
  }
  instance = this;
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
  OneShot(characterSound, outOfTime);
}

void AudioManager::PlayMainMusic() {
  if (!mainMusic) return;
  mainMusic->Stop();
  mainMusic->clip = mainMusicMfx;
  mainMusic->Play();
}

void AudioManager::PlayBonusMusic() {
  if (!mainMusic) return;
  mainMusic->Stop();
  mainMusic->clip = bonusMusicMfx;
  mainMusic->Play();
}

void AudioManager::OffSound() {
  for (AudioSource* s : {characterSound, enemySound, obstacleSound, mainMusic}) Mute(s, true);
}

void AudioManager::OnSound() {
  for (AudioSource* s : {characterSound, enemySound, obstacleSound, mainMusic}) Mute(s, false);
}

BB_REGISTER_TYPES {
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
      .Method("PlayMainMusic", &AudioManager::PlayMainMusic)
      .Method("PlayBonusMusic", &AudioManager::PlayBonusMusic)
      .Method("OffSound", &AudioManager::OffSound)
      .Method("OnSound", &AudioManager::OnSound);
}

}  // namespace bb
