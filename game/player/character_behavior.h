#pragma once
// The player character. It turns the stick and buttons (handed over by InputManager) into forces
// on its TamberController: facing, walking, running and crouching speed, looking up, jumping and
// wall moves, and it writes the animation parameters every frame.
//
// Set-up, on one object: BoxCollider2D, TamberController, then this component (the controller's
// fixed step runs first, so the jump refill sees the landing of the same step); optionally an
// Animator, a child with a BoxCollider2D named by HeadCollider (stand-up check after crouching)
// and the landing and hurt effect templates.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/can_take_damage.h"
#include "game/core/player_character.h"
#include "game/player/character_behavior_parameters.h"
#include "game/player/character_behavior_permissions.h"
#include "game/player/character_behavior_state.h"
#include "game/player/hidden_object.h"

namespace bb {

class Animator;
class BoxCollider2D;
class ControllerPhysicsVolume2D;
class GameObject;
class TamberController;

class CharacterBehavior : public Behaviour, public CanTakeDamage, public PlayerCharacter {
 public:
  // The player's forms. The form decides how enemies and the fire button treat the character and
  // which animation layer shows it; it changes no movement value.
  enum class STATE { NORMAL = 0, MUSHROOM = 1, FLOWER = 2 };

  CharacterBehavior();

  BoxCollider2D* HeadCollider = nullptr;
  CharacterBehaviorParameters DefaultBehaviorParameters;
  CharacterBehaviorPermissions Permissions;
  GameObject* TouchTheGroundEffect = nullptr;  // spawned at the feet on landing
  GameObject* HurtEffect = nullptr;            // spawned on every hit

  // ---- form, shield and hidden passage ----
  STATE currentState = STATE::NORMAL;
  bool hidenState = false;  // in the protected second after a form change
  bool hasShield = false;
  bool goThrough = false;   // going down a passage: the per-frame movement is suspended
  bool canGoThrough = false;
  float posXGoThrough = 0;

  // ---- properties ----
  int Health() const { return _health; }
  void Health(int value) { _health = value; }
  CharacterBehaviorState& BehaviorState() { return _behaviorState; }
  const CharacterBehaviorState& BehaviorState() const { return _behaviorState; }
  // The record of the physics volume the character is in, else its own.
  CharacterBehaviorParameters& BehaviorParameters();
  float OneWayPlatformsJumpCollisionOffDuration() const { return _oneWayPlatformsJumpCollisionOffDuration; }
  void OneWayPlatformsJumpCollisionOffDuration(float v) { _oneWayPlatformsJumpCollisionOffDuration = v; }
  float MovingPlatformsJumpCollisionOffDuration() const { return _movingPlatformsJumpCollisionOffDuration; }
  void MovingPlatformsJumpCollisionOffDuration(float v) { _movingPlatformsJumpCollisionOffDuration = v; }
  // Whether the jump restriction allows a jump at this moment.
  bool JumpAuthorized();
  bool IsFacingRight() const { return _isFacingRight; }
  TamberController* Controller() const { return _controller; }

  // ---- engine hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  // ---- what the input mapping calls ----
  virtual void SetHorizontalMove(float value);
  virtual void SetVerticalMove(float value);
  virtual void RunStart();
  virtual void RunStop();
  virtual void JumpStart();
  virtual void JumpStop();
  // Starts the descent when standing in a passage marker: 10 units down in 2 s, then into the
  // bonus area or back out of it.
  virtual void GoEnter();

  // ---- steps of the frame, overridable ----
  virtual void EveryFrame();
  virtual void UpdateAnimator();
  virtual void HorizontalMovement();
  virtual void VerticalMovement();
  virtual void RecalculateRays();
  virtual void Dangling();
  virtual void Grip() {}         // no grip points in this game
  virtual void ClimbLadder() {}  // no ladders in this game
  virtual void WallClinging();
  virtual void GravityActive(bool state);
  virtual void Flip();
  virtual void ResetParameters();

  // ---- forms, shield, death and the level's end (bodies in character_forms.cpp) ----
  // Each form change takes effect at once and protects the character for 1 s (hidenState) while
  // it flickers; the look follows when the second is over.
  virtual void GetMushRoom();
  virtual void GetFlower();
  virtual void RevertToNormal();
  // A 20 s shield; a second star does not extend the first one.
  virtual void GetShield();
  virtual Routine StopShield();
  virtual Routine ChangeMushroomCharacter();
  virtual Routine ChangeFlowerCharacter();
  virtual Routine ChangeNormalCharacter();
  // Death: collisions off, a hop straight up, and the character falls through the level.
  virtual void Kill();
  virtual void RespawnAt(Vector3 spawnPoint);
  // Switches off this component, the controller and the collider (nothing in the game calls it).
  virtual void Disable();
  // Hides the character at the castle gate.
  virtual void FinishLevel();
  virtual void GiveHealth(int health, Object* instigator);
  // The passage descent, then the arrival at its far end.
  virtual Routine GoThroughIE(Vector3 startPos, Vector3 endPos, float time);
  virtual void Fall();
  HiddenObject::TYPE hiddenType() const { return _hiddenType; }

  // ---- damage ----
  void TakeDamage(int damage, Object* instigator) override;
  // Waits `delay` seconds, then the hazard layers hurt the player's layer again.
  virtual Routine ResetLayerCollision(float delay);

 private:
  void EarlyRelease();
  void SpawnLandingEffect();
  void FlickerAll(Color color, float flickerSpeed, float flickerDuration);
  void SetFormLayers(float mushroom, float flower);
  Routine RecalculateRaysAfter(float delay);

  int _health = 0;
  CharacterBehaviorState _behaviorState;
  TamberController* _controller = nullptr;
  Animator* _animator = nullptr;
  // The volume's record while inside one; the volume is tracked so that its removal cannot leave
  // the character reading a record that no longer exists.
  CharacterBehaviorParameters* _overrideBehaviorParameters = nullptr;
  Weak<ControllerPhysicsVolume2D> _overrideVolume;
  float _originalGravity = 0;
  float _normalizedHorizontalSpeed = 0;
  float _jumpButtonPressTime = 0;
  float _jumpStepTime = -1;  // the fixed-step clock at the last jump
  bool _jumpButtonPressed = false;
  bool _jumpButtonReleased = false;
  float _oneWayPlatformsJumpCollisionOffDuration = 0.3f;
  float _movingPlatformsJumpCollisionOffDuration = 0.05f;
  bool _isFacingRight = true;
  Vector3 _leftOne{-1, 1, 1};
  float _horizontalMove = 0;
  float _verticalMove = 0;
  HiddenObject::TYPE _hiddenType = HiddenObject::TYPE::ENTER;  // the passage marker last entered
  // The fixed step whose landing already got its effect: a landing is seen by every frame until
  // the next step, and two frames may fall between two steps.
  float _landingEffectStepTime = -1;
};

}  // namespace bb
