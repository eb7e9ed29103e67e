#pragma once
// The game's one sound player: four sources (player effects, enemy effects, obstacle effects,
// music) and a fixed set of clips, each played by its own operation. The first instance lives for
// the whole run; a later one (the next scene's copy) removes itself when it wakes up, so the mute
// state set on the home screen carries into the levels and back.
#include <vector>

#include "engine/core/object.h"
#include "game/core/game_audio.h"

namespace bb {

class AudioClip;
class AudioSource;

class AudioManager : public GameAudio {
 public:
  static inline Weak<AudioManager> instance;
  static AudioManager* Instance() { return instance.get(); }

  AudioSource* characterSound = nullptr;  // every one-shot effect but the block bump
  AudioSource* enemySound = nullptr;      // only muted and unmuted with the others
  AudioSource* obstacleSound = nullptr;   // the block bump
  AudioSource* mainMusic = nullptr;

  AudioClip* characterJumpSfx = nullptr;
  AudioClip* characterStompSfx = nullptr;
  AudioClip* characterDestroyBlockSfx = nullptr;
  AudioClip* characterHitBlock = nullptr;
  AudioClip* characterHitCoin = nullptr;
  AudioClip* characterHitMushroom = nullptr;
  AudioClip* characterGoDown = nullptr;
  AudioClip* characterKill = nullptr;
  AudioClip* outOfTime = nullptr;
  AudioClip* finishLevel = nullptr;
  AudioClip* characterShoot = nullptr;
  AudioClip* characterStrongJump = nullptr;
  AudioClip* mushRoomAppear = nullptr;
  AudioClip* enemyShoot = nullptr;
  AudioClip* mainMusicMfx = nullptr;
  AudioClip* bonusMusicMfx = nullptr;
  // The level track of each world, World 1 first. A world without an entry (or a null one), and
  // a scene without a level, plays `mainMusicMfx`.
  std::vector<AudioClip*> worldMusic;
  AudioClip* homeMusic = nullptr;  // the home screen's track; `mainMusicMfx` when there is none

  void Awake() override;

  void PlayCharacterJump() override;
  void PlayCharacterStomp() override;
  void PlayCharacterDestroyBlock() override;
  void PlayCharacterHitBlock() override;
  void PlayCharacterHitCoin() override;
  void PlayMushRoomAppear() override;
  void PlayHitMushRoom() override;
  void PlayCharacterGoDown() override;
  void PlayCharacterKill() override;
  void PlayFinishLevel() override;
  void PlayCharacterShoot() override;
  void PlayStrongJump() override;
  void PlayEnemyShoot() override;
  // Mutes the music, then plays the out-of-time sound (deaths and the timer running out).
  void PlayOutOfTime() override;
  // Starts the level track of the loaded level's world from its beginning.
  void PlayMainMusic() override;
  void PlayBonusMusic() override;
  // Starts the home track, unless it is already the one playing (a home screen reloaded over
  // itself keeps its music running).
  void PlayHomeMusic() override;
  // The level track for a world (1 to 4): its `worldMusic` entry, else `mainMusicMfx`.
  AudioClip* LevelMusicFor(int world) const;
  void OffSound() override;
  void OnSound() override;
};

}  // namespace bb
