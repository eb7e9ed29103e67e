#pragma once
// The player's life cycle inside a level: where it respawns (the start marker, then the last
// checkpoint touched), and what a death does: one heart less, 2 s of falling through the level,
// then a respawn at the checkpoint or, with no heart left, the game-over routine.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/level_flow.h"

namespace bb {

class CharacterBehavior;

class LevelManager : public LevelFlow {
 public:
  static LevelManager* Instance() { return _instance.get(); }

  Vector3 currentCheckPoint;  // where the player respawns

  void Awake() override;
  // Starts the death sequence (hearts, respawn or game over).
  void KillPlayer() override;
  Routine KillPlayerCo();
  // Back at the checkpoint in the normal form, the checkpoint 2.4 units right of the view's left
  // edge; also the continue operations of the interface.
  void SpawnPlayer();

  CharacterBehavior* player() const;

 private:
  static inline Weak<LevelManager> _instance;
  Weak<CharacterBehavior> _player;
};

}  // namespace bb
