#pragma once
// Internal to engine/physics2d: the Box2D simulation of dynamic bodies. It holds only the dynamic
// bodies and, around each, stand-ins ("mirrors") for the solid colliders it could touch, so a level
// of many thousand tiles costs nothing here until a free body comes near them. Mirrors are
// kinematic: they push free bodies and are never pushed back.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace bb {
class Rigidbody2D;
}

namespace bb::physics {

class PhysicsWorld;

class FreeBodies {
 public:
  explicit FreeBodies(PhysicsWorld& world);
  ~FreeBodies();

  void Step(float dt);
  void RemoveBody(Rigidbody2D* rb);
  void RemoveCollider(int slot);
  void Refilter();

  Vector2 Velocity(const Rigidbody2D* rb) const;
  void SetVelocity(Rigidbody2D* rb, Vector2 v);
  float AngularVelocity(const Rigidbody2D* rb) const;
  void SetAngularVelocity(Rigidbody2D* rb, float degreesPerSecond);
  void AddForce(Rigidbody2D* rb, Vector2 force, bool impulse);

  size_t mirrorCount() const { return _mirrors.size(); }

 private:
  class LayerFilter : public b2ContactFilter {
   public:
    explicit LayerFilter(PhysicsWorld& w) : _world(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    PhysicsWorld& _world;
  };
  struct FixtureSet {
    int slot;
    std::vector<b2Fixture*> fixtures;
    std::vector<float> key;  // the body-local shape the fixtures were made from
  };
  struct SimBody {
    b2Body* body = nullptr;
    b2Vec2 writtenPosition{0, 0};
    float writtenAngle = 0;
    std::vector<FixtureSet> sets;
  };
  struct Mirror {
    b2Body* body = nullptr;
    std::vector<float> snapshot;  // world shape when the fixtures were made
    b2Vec2 offset{0, 0};           // how far the source has moved since, by pure translation
    uint32_t version = 0;
    int64_t used = 0;
  };

  void EnsureWorld();
  void SyncFixtures(SimBody& sb, const Rigidbody2D* rb, const std::vector<int>& slots);
  void UpdateMirror(int slot, float dt);
  void DestroyMirror(int slot);

  PhysicsWorld& _world;
  LayerFilter _filter;
  std::unique_ptr<b2World> _sim;
  std::unordered_map<const Rigidbody2D*, SimBody> _bodies;
  std::unordered_map<int, Mirror> _mirrors;
  int64_t _step = 0;
};

}  // namespace bb::physics
