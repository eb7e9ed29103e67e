#pragma once
// What the level's parts tell the in-level interface (hearts, loading, the end states, the fire
// button). The flow folder's interface manager implements it; `InterfaceEvents::Current()` is
// the one the game manager holds for this scene.
#include <string>

#include "engine/core/behaviour.h"
#include "game/core/service.h"

namespace bb {

class InterfaceEvents : public Behaviour, public ServiceLookup<InterfaceEvents> {
 public:
  virtual void SetHeart(int heart) = 0;
  virtual void GameLoad() = 0;
  virtual void GameReady() = 0;
  virtual void ShowLoadError(const std::string& message) = 0;
  virtual void GameOver() = 0;
  virtual void LevelClear() = 0;
  virtual void NormalFireBtn() = 0;
  virtual void BlinkFireButton() = 0;
};

}  // namespace bb
