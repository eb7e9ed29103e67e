#pragma once
// Stand-in for the level manager's start marker, which arrives with the level flow: holds the
// player still while the level file loads, then puts it on the start marker the level placed
// (catalogue entry 50) and lets it move. Remove it from the "Game" scene when the start marker
// does the placing itself.
//
// It also carries the test switch for the forms until the power-ups exist: StartForm, or the
// environment variable BB_PLAYER_FORM (NORMAL, MUSHROOM or FLOWER), gives the player that form
// when it is placed.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/player/character_behavior.h"

namespace bb {

class StartMarkerSpawn : public Behaviour {
 public:
  int StartMarkerGid = 51;  // the gid that places catalogue entry 50
  CharacterBehavior::STATE StartForm = CharacterBehavior::STATE::NORMAL;

  void Start() override;
  void Update() override;

  bool placed() const { return _placed; }
  // Gives the character a form and its look at once (no transition).
  static void ApplyForm(CharacterBehavior* player, CharacterBehavior::STATE form);

 private:
  Weak<CharacterBehavior> _player;
  bool _placed = false;
};

}  // namespace bb
