#pragma once
// Moves a walking body (the player, enemies, walking items) by rays instead of the physics
// simulation. Owners set or add forces from their per-frame logic; once per fixed step the
// controller integrates gravity and those forces into a speed, casts fans of short rays from the
// body's box collider to the side it moves to, below and above, shortens the planned move where a
// ray meets something, and moves the transform. What the rays found is in State(), rewritten
// every step.
//
// Set-up: a BoxCollider2D on the same object (found at wake-up; its x offset should be 0), and the
// layer masks. PlatformMask holds the solid ground layers; the other three masks are added to it
// at wake-up. The body's own layer must not be in any of them. So that physics volumes and other
// triggers see the body, the controller gives its object a kinematic Rigidbody2D at wake-up when
// the collider has no body yet.
//
// Quirks the game's feel depends on, kept on purpose:
// - the upward rays reach only height/2 + (planned rise x step time) above the centre while
//   airborne, so a fast rise can enter a ceiling for one step before it is pushed back out;
// - the downward loop stops early when the nearest entry so far lies at the rays' own height
//   (a ray that starts inside ground, or a miss while the rays start at y = 0);
// - a body that was not grounded passes down through a one-way platform whose top lies more than
//   RayOffset above its feet.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics2d/raycast_hit2d.h"
#include "game/physics/tamber_controller_parameters.h"
#include "game/physics/tamber_controller_state.h"

namespace bb {

class BoxCollider2D;
class Collider2D;
class GameObject;
class PathMovement;
class TamberControllerPhysicsVolume2D;
class Transform;

class TamberController : public Behaviour {
 public:
  // Tuning used when no physics volume substitutes its own record.
  TamberControllerParameters DefaultParameters;
  // Layers the rays test. At wake-up the three masks below are added; the collision switches
  // change it at run time.
  LayerMask PlatformMask;
  LayerMask MovingPlatformMask;        // solid moving platforms
  LayerMask OneWayPlatformMask;        // passable from below
  LayerMask MovingOneWayPlatformMask;  // moving, passable from below
  int NumberOfHorizontalRays = 8;      // at least 2: the fan runs from one edge to the other
  int NumberOfVerticalRays = 8;
  float RayOffset = 0.05f;             // how far rays start or reach beyond the collider

  // ---- what the last step found, and the derived reads ----
  TamberControllerState& State() { return _state; }
  const TamberControllerState& State() const { return _state; }
  // The override record while one is set (inside a volume, or after ResetParameters), else
  // DefaultParameters. Writes through it change that very record, shared with whoever else uses it.
  TamberControllerParameters& Parameters();
  // The object under the body at the last downward pass that met anything; kept when ground is lost.
  GameObject* StandingOn() const { return _standingOn.get(); }
  void StandingOn(GameObject* value) { _standingOn = value; }
  // The speed as it stood right after the moving-platform handling of the last step.
  Vector2 ForcesApplied() const { return _forcesApplied; }
  void ForcesApplied(Vector2 value) { _forcesApplied = value; }
  Vector2 Speed() const { return _speed; }
  float Friction() const { return _friction; }
  Vector3 ColliderCenter() const;
  Vector3 ColliderPosition() const;
  Vector3 ColliderSize() const;
  Vector3 BottomPosition() const;

  void Awake() override;

  // ---- forces: speeds in units per second, consumed by the next fixed step ----
  virtual void AddForce(Vector2 force);
  virtual void AddHorizontalForce(float x);
  virtual void AddVerticalForce(float y);
  virtual void SetForce(Vector2 force);
  virtual void SetHorizontalForce(float x);
  virtual void SetVerticalForce(float y);

  void FixedUpdate() override;

  virtual void HandleMovingPlatforms();
  // Owners call it when the body jumps off a platform.
  virtual void DetachFromMovingPlatform();
  virtual void CastRaysToTheSides();
  virtual void CastRaysBelow();
  virtual void CastRaysAbove();
  // Re-measures the collider (after a change of size, for instance).
  virtual void SetRaysParameters();

  // Each returns a routine for the caller to start on its own object: it switches the named
  // collisions off, waits `duration` seconds of game time, then switches every collision back on.
  virtual Routine DisableCollisions(float duration);
  virtual Routine DisableCollisionsWithOneWayPlatforms(float duration);
  virtual Routine DisableCollisionsWithMovingPlatforms(float duration);
  virtual void CollisionsOn();
  virtual void CollisionsOff();
  virtual void CollisionsOffWithOneWayPlatforms();
  virtual void CollisionsOffWithMovingPlatforms();

  // From now on Parameters() is DefaultParameters, also inside a volume.
  virtual void ResetParameters();
  // Multiplies the vertical speed by `factor` every step; 0 switches it off.
  virtual void SlowFall(float factor);
  virtual void OnTamberColliderHit();

  void OnTriggerEnter2D(Collider2D* collider) override;
  void OnTriggerExit2D(Collider2D* collider) override;

 private:
  static constexpr float _largeValue = 500000;
  static constexpr float _smallValue = 0.0001f;
  static constexpr float _obstacleHeightTolerance = 0.05f;
  static constexpr float _movingPlatformsGravity = -500;

  void SetOverride(TamberControllerParameters* record, TamberControllerPhysicsVolume2D* owner);
  LayerMask OneWayLayers() const { return OneWayPlatformMask.value | MovingOneWayPlatformMask.value; }
  void RestoreGravityTakenByPlatform();

  TamberControllerState _state;
  Weak<GameObject> _standingOn;
  Weak<GameObject> _lastStandingOn;  // declared by the original design, never used
  Vector2 _forcesApplied;

  // The override record, and the volume that owns it (none when it is DefaultParameters): a
  // volume that goes away takes its record with it.
  TamberControllerParameters* _overrideParameters = nullptr;
  Weak<TamberControllerPhysicsVolume2D> _overrideVolume;

  Vector2 _speed;
  float _friction = 0;
  float _fallSlowFactor = 0;
  Vector2 _externalForce;
  Vector2 _newPosition;
  float _dt = 0;  // duration of the step being run
  Transform* _transform = nullptr;
  BoxCollider2D* _boxCollider = nullptr;
  LayerMask _platformMaskSave;
  Weak<PathMovement> _movingPlatform;
  float _movingPlatformCurrentGravity = 0;
  Rect _rayBoundsRectangle;
  std::vector<RaycastHit2D> _contactList;

  // The gravity a carrying platform zeroed, and in which record, so that leaving the platform
  // gives it back.
  TamberControllerParameters* _gravityZeroedIn = nullptr;
  Weak<Object> _gravityZeroedOwner;
  float _gravityBeforePlatform = 0;
};

}  // namespace bb
