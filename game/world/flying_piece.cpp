/*
 * Moves the piece by simple per-frame integration of gravity and velocity.
 */
#include "game/world/flying_piece.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace bb {

void FlyingPiece::Update() {
  const float dt = Time::deltaTime;
  // Velocity changes before the move uses it: 10 upwards with Gravity -40 and a 0.1 s frame
  // becomes 6, a rise of 0.6.
  Velocity.y += Gravity * dt;
  transform->Translate(Vector3(Velocity.x * dt, Velocity.y * dt, 0));
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<FlyingPiece>("FlyingPiece")
      .Field("Velocity", &FlyingPiece::Velocity)
      .Field("Gravity", &FlyingPiece::Gravity);
}

}  // namespace bb
