/*
 * Runs a walker through three states: a stomp sends it to sleep, a stomp or a touch during sleep
 * sets it dashing, and a sleep left alone ends in walking again. It does not move itself but
 * writes speed and direction into its SimpleWalk. Stomps are found by rays in Update; touches
 * arrive through the trigger, which also weighs the player's shield and form before it hurts.
 * FixedUpdate keeps the velocity that the push needs.
 */
#include "game/enemies/snail.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_audio.h"
#include "game/core/zeb_animator.h"
#include "game/enemies/enemy_contact.h"
#include "game/enemies/give_damage_to_player.h"
#include "game/enemies/hurt_blink.h"
#include "game/enemies/knock_out.h"
#include "game/enemies/simple_walk.h"
#include "game/enemies/stomp_rays.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {

void Snail::Start() {
  _currentHealth = InitialHealth;
  _boxCollider = GetComponent<BoxCollider2D>();
  if (auto* renderer = GetComponent<SpriteRenderer>()) _initialColor = renderer->color;
  _animator = GetComponent<Animator>();
  _simpleWalk = GetComponent<SimpleWalk>();
  // The walker's currentSpeed keeps what it took from its own Speed at wake-up until the first
  // sleep or wake-up.
  if (_simpleWalk) _simpleWalk->Speed = normalSpeed;
  currentState = STATE::WALKING;
  sleepTimer = 0;
  if (GameObject* player = GameObject::FindWithTag("Player")) {
    _player = player->transform;
    _playerRef = _player;
  }
}

void Snail::Update() {
  CastRaysAbove();
  if (currentState == STATE::SLEEPING) {
    sleepTimer += Time::deltaTime;
    // The timer grows only during sleep and a trigger contact sets it back to 0, so waking takes
    // sleepTimeHanle seconds without a new contact.
    if (sleepTimer >= sleepTimeHanle) {
      WakeUp();
      sleepTimer = 0;
    }
  }
}

void Snail::FixedUpdate() {
  const Vector2 here = transform->position();
  // Going left from x = 3.0 to 2.9 in a 0.02 s step gives +5, the reversed sign that
  // KnockBackAndHurt expects.
  _velocity = (_lastPosition - here) / Time::fixedDeltaTime;
  _lastPosition = here;
  if (_dead && BelowTheLevel(transform)) gameObject->SetActive(false);
}

void Snail::CastRaysAbove() {
  // A body already falling must not bounce the player or change state again.
  if (_dead) return;
  if (!StompFromAbove(_boxCollider, NumberOfRays, PlayerMask, KnockbackForce)) return;
  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterStomp();
  // A stomp during a dash matches neither branch: the sound plays and the dash goes on.
  if (currentState == STATE::SLEEPING) Dash();
  else if (currentState == STATE::WALKING) Sleep();
}

void Snail::Sleep() {
  currentState = STATE::SLEEPING;
  // Only the speed is cleared; the walker stays enabled, so WakeUp and Dash need no more than a
  // new speed to set it moving.
  if (_simpleWalk) _simpleWalk->currentSpeed = 0;
  if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Idle", true);
}

void Snail::WakeUp() {
  currentState = STATE::WALKING;
  if (_simpleWalk) _simpleWalk->currentSpeed = normalSpeed;
  if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Idle", false);
}

void Snail::Dash() {
  if (_simpleWalk) {
    _simpleWalk->currentSpeed = dashSpeed;
    // From here on the shell runs over platform edges instead of turning at them, and only walls
    // turn it.
    _simpleWalk->AvoidFalling = false;
  }
  currentState = STATE::DASHING;
  // Away from the player; the sprite keeps its facing until the shell bounces off a wall.
  Transform* player = _playerRef.get();
  // A missing player counts as being on the left, and so does an equal x: a shell at 5 with the
  // player at 3 or at 5 runs right.
  const bool playerOnTheLeft = !player || transform->position().x >= player->position().x;
  // The walker uses only x for its force and its checks, so the y of 1 has no effect there.
  if (_simpleWalk) _simpleWalk->_direction = playerOnTheLeft ? Vector2(1, 1) : Vector2(-1, 1);
}

void Snail::OnTriggerEnter2D(Collider2D* other) {
  if (!other || _dead) return;
  sleepTimer = 0;
  // The shell knocks other enemies out through Die(), whatever hit points they have left.
  if (currentState == STATE::DASHING)
    if (auto* enemy = other->GetComponent<GiveDamageToPlayer>()) enemy->Die();
  CharacterBehavior* player = PlayerOf(other);
  // The form change is tested before the shield here, so a player in the middle of one does no
  // more to the snail than reset its timer.
  if (!player || player->hidenState) return;
  if (player->hasShield) {
    Die();
    return;
  }
  // Comes before the form and damage checks, so touching a sleeping shell costs the player nothing
  // and sends it off.
  if (currentState == STATE::SLEEPING) {
    Dash();
    return;
  }
  if (player->currentState != CharacterBehavior::STATE::NORMAL) {
    player->RevertToNormal();
    return;
  }
  // Reached only by a player in the normal form without a shield, while the snail walks or dashes.
  KnockBackAndHurt(player, _velocity, DamageToGive, gameObject);
}

void Snail::TakeDamage(int damage, Object* /*instigator*/) {
  _currentHealth -= damage;
  if (_currentHealth <= 0) {
    Die();
    return;
  }
  // Ten periods of two waits at 0.02 s make a blink of 0.4 s.
  StartCoroutine(Flicker(_initialColor, HurtColor(), 0.02f));
}

Routine Snail::Flicker(Color initialColor, Color flickerColor, float flickerSpeed) {
  if (auto* renderer = GetComponent<SpriteRenderer>()) {
    co_await BlinkTenTimes(renderer, initialColor, flickerColor, flickerSpeed);
    co_return;
  }
  // Without a renderer there is no blink to wait for, but the hazard collisions still have to be
  // switched on again.
  RestoreHazardCollisions();
}

void Snail::Die() {
  _dead = true;
  if (auto* controller = GetComponent<TamberController>()) KnockOut(gameObject, controller);
  if (_simpleWalk) _simpleWalk->SetEnabled(false);
  // The bool that shows the sleeping pose also serves as the death pose.
  if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Idle", true);
  if (GameAudio* audio = GameAudio::Current()) audio->PlayCharacterKill();
}

BB_REGISTER_TYPES {
  TypeRegistry::Enum<Snail::STATE>(
      {{"WALKING", Snail::STATE::WALKING}, {"SLEEPING", Snail::STATE::SLEEPING}, {"DASHING", Snail::STATE::DASHING}});
  TypeRegistry::Component<Snail>("Snail")
      .Field("NumberOfRays", &Snail::NumberOfRays)
      .Field("KnockbackForce", &Snail::KnockbackForce)
      .Field("PlayerMask", &Snail::PlayerMask)
      .Field("DamageToGive", &Snail::DamageToGive)
      .Field("sleepTimeHanle", &Snail::sleepTimeHanle)
      .Field("normalSpeed", &Snail::normalSpeed)
      .Field("dashSpeed", &Snail::dashSpeed)
      .Field("InitialHealth", &Snail::InitialHealth);
}

}  // namespace bb
