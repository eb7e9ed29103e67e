#pragma once
// The base of the player's projectiles: it knows who fired it, where it flies and with what
// velocity the shooter moved, and sorts what it touches into: outside its mask, its owner,
// something that can be hurt, anything else. What happens then is up to the kind of projectile.
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace bb {

class CanTakeDamage;
class Collider2D;
class GameObject;

class Bullet : public Behaviour {
 public:
  float Speed = 0;          // own speed, units per second
  LayerMask CollisionMask;  // layers it reacts to

  ~Bullet() override = 0;

  GameObject* Owner() const { return _owner.get(); }
  Vector2 Direction() const { return _direction; }
  Vector2 InitialVelocity() const { return _initialVelocity; }

  // Turns the projectile along `direction` and takes over who fired it and how fast it moved.
  virtual void Initialize(GameObject* owner, Vector2 direction, Vector2 initialVelocity);
  virtual void OnInitialized() {}

  void OnTriggerEnter2D(Collider2D* collider) override;
  virtual void OnNotCollideWith(Collider2D* /*collider*/) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(Collider2D* /*collider*/, CanTakeDamage* /*target*/) {}
  virtual void OnCollideOther(Collider2D* /*collider*/) {}

 private:
  Weak<GameObject> _owner;
  Vector2 _direction;
  Vector2 _initialVelocity;
};

}  // namespace bb
