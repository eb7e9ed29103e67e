#pragma once
// Whatever can be hurt: enemies' health, the snail, the player. Projectiles, blocks and enemies
// find it on the object they touch (GetComponent works with this interface) and call it.
namespace bb {

class Object;

class CanTakeDamage {
 public:
  virtual ~CanTakeDamage() = default;
  // `instigator` is the object that did it (a projectile, an enemy); receivers may ignore it.
  virtual void TakeDamage(int damage, Object* instigator) = 0;
};

}  // namespace bb
