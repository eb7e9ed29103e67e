#pragma once
// A physics body on an object. Its colliders, and those of its children that have no body of their
// own, belong to it. Static and kinematic bodies move only when their transform moves (a kinematic
// body's velocity is kept for whoever reads it, not integrated); dynamic bodies are simulated
// against the non-trigger colliders around them and write their pose back to the transform.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bb {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;          // linear damping of a dynamic body
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // Pushes a dynamic body; other bodies ignore forces.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  Vector2 position() const;

  void OnEnable() override;
  void OnDisable() override;

  // Physics world bookkeeping.
  int _slot = -1;
  uint64_t _joined = 0;  // when it last entered the world: free bodies are stepped in that order
  Vector2 _velocity;  // kinematic bodies, and dynamic ones before their first step
  float _angularVelocity = 0;
};

}  // namespace bb
