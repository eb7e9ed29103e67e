#pragma once
// A flyer: once the player is within MinDist it glides straight at the player at MoveSpeed
// (through walls: it has no controller), always mirrored towards the player's side, and holds
// still while its sight ray, checkDistance long, sees the player right in front of it.
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace bb {

class MagnetFly : public Behaviour {
 public:
  Transform* player = nullptr;  // the object tagged "Player", found before the first frame
  float MoveSpeed = 0;          // units per second; 0 while the player is in front
  float MaxSpeed = 0;           // the template's MoveSpeed, taken before the first frame
  float MinDist = 0;            // moves only while the player is at most this far
  Vector2 _direction;           // where the sight ray looks: (-1, 0) or (1, 0)
  Vector2 _directionLeft{-1, 0};
  Vector2 _directionRight{1, 0};
  float checkDistance = 0;      // length of the sight ray

  void Start() override;
  void FixedUpdate() override;

  void CheckHit();
  void Flip();

 private:
  Weak<Transform> _player;
  LayerMask _sightMask;  // "Player", read before the first frame
};

}  // namespace bb
