/*
 * Forwards velocity and force calls to the physics world, passing the component itself to say
 * which body is meant. Enabling the component adds its body to that world and disabling removes
 * it.
 */
#include "engine/physics2d/rigidbody2d.h"

#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics2d/physics_world.h"

namespace bb {

Vector2 Rigidbody2D::velocity() const { return physics::PhysicsWorld::Get().BodyVelocity(this); }
void Rigidbody2D::SetVelocity(Vector2 v) { physics::PhysicsWorld::Get().SetBodyVelocity(this, v); }
float Rigidbody2D::angularVelocity() const { return physics::PhysicsWorld::Get().BodyAngularVelocity(this); }
void Rigidbody2D::SetAngularVelocity(float w) { physics::PhysicsWorld::Get().SetBodyAngularVelocity(this, w); }
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // The mode shrinks to a flag, true for Impulse, so a third mode would pass as Force.
  physics::PhysicsWorld::Get().AddBodyForce(this, force, mode == ForceMode2D::Impulse);
}
// Read from the transform, not asked of the world like the velocities.
Vector2 Rigidbody2D::position() const { return transform->position(); }

void Rigidbody2D::OnEnable() { physics::PhysicsWorld::Get().AddBody(this); }
void Rigidbody2D::OnDisable() { physics::PhysicsWorld::Get().RemoveBody(this); }

// Registers the settings only; _slot and the stored velocities are left out as runtime state.
BB_REGISTER_TYPES {
  TypeRegistry::Enum<RigidbodyType2D>(
      {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}});
  TypeRegistry::Component<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("drag", &Rigidbody2D::drag)
      .Field("angularDrag", &Rigidbody2D::angularDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

}  // namespace bb
