#pragma once
// The player's life cycle inside a level: where it respawns (the start marker, then the last
// checkpoint touched), and what a death does: one heart less, 2 s of falling through the level,
// then a respawn at the checkpoint or, with no heart left, the game-over routine. It also holds
// the player's body still while the level file loads (without a level the player would fall for as
// long as the file takes to arrive) and lets it go on the start marker in the frame the level is done.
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
  void Start() override;
  void Update() override;
  // Starts the death sequence (hearts, respawn or game over).
  void KillPlayer() override;
  Routine KillPlayerCo();
  // Back at the checkpoint in the normal form, the checkpoint 2.4 units right of the view's left
  // edge; also the continue operations of the interface.
  void SpawnPlayer();

  CharacterBehavior* player() const;
  // True from the scene's start until the player stands on the finished level's start marker.
  bool holdsPlayer() const { return _holding; }

 private:
  static inline Weak<LevelManager> _instance;
  Weak<CharacterBehavior> _player;
  bool _holding = false;
};

}  // namespace bb
