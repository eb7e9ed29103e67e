#pragma once
// The level's flow: the player's death and respawn, checkpoints and the finish. A placeholder
// until the level flow lands: enemies, traps and bounds already build against these names.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace bb {

class LevelManager : public Behaviour {
 public:
  static LevelManager* Instance() { return _instance.get(); }

  void Awake() override;
  // Starts the death sequence (hearts, respawn or game over).
  void KillPlayer();
  void SpawnPlayer();

 private:
  static inline Weak<LevelManager> _instance;
};

}  // namespace bb
