#pragma once
// The level flow as the player and the enemies reach it: the death sequence and the camera.
// The flow folder's level manager and camera controller implement these; `Current()` is this
// scene's.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/core/service.h"

namespace bb {

class LevelFlow : public Behaviour, public ServiceLookup<LevelFlow> {
 public:
  // Starts the death sequence (hearts, respawn or game over).
  virtual void KillPlayer() = 0;
};

class LevelCamera : public Behaviour, public ServiceLookup<LevelCamera> {
 public:
  virtual void FollowsPlayer(bool value) = 0;
  // The view box in world units as it was when the camera woke up.
  virtual const Bounds& CameraBounds() const = 0;
  // Places the camera at once, without smoothing.
  virtual void JumpCamera(Vector3 targetPos) = 0;
};

}  // namespace bb
