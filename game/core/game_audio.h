#pragma once
// The sound player's play operations as every part of a level calls them. The flow folder's
// audio manager implements it; `GameAudio::Current()` is the instance that lives for the run.
#include "engine/core/behaviour.h"
#include "game/core/service.h"

namespace bb {

class GameAudio : public Behaviour, public ServiceLookup<GameAudio> {
 public:
  virtual void PlayCharacterJump() = 0;
  virtual void PlayCharacterStomp() = 0;
  virtual void PlayCharacterDestroyBlock() = 0;
  virtual void PlayCharacterHitBlock() = 0;
  virtual void PlayCharacterHitCoin() = 0;
  virtual void PlayMushRoomAppear() = 0;
  virtual void PlayHitMushRoom() = 0;
  virtual void PlayCharacterGoDown() = 0;
  virtual void PlayCharacterKill() = 0;
  virtual void PlayFinishLevel() = 0;
  virtual void PlayCharacterShoot() = 0;
  virtual void PlayStrongJump() = 0;
  virtual void PlayEnemyShoot() = 0;
  virtual void PlayOutOfTime() = 0;
  virtual void PlayMainMusic() = 0;
  virtual void PlayBonusMusic() = 0;
  virtual void PlayHomeMusic() = 0;
  virtual void OffSound() = 0;
  virtual void OnSound() = 0;
};

}  // namespace bb
