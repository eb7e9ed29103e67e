#pragma once
// The level file's markers for the level flow. Each reacts to its own position or trigger volume:
//  - StartPlayer puts the player on itself and makes itself the first respawn point;
//  - CheckPoint makes itself the respawn point whenever the player touches it (also an earlier one
//    touched again);
//  - Finish (the goal flag) lets the camera follow the player only as far as keeps the castle gate
//    in view (without a gate, it stops the camera);
//  - CastleGate hides the player, clears the level and plays the finish sound.
#include "engine/core/behaviour.h"

namespace bb {

class StartPlayer : public Behaviour {
 public:
  void Start() override;
};

class CheckPoint : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

class Finish : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

class CastleGate : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace bb
