/*
 * Counts an enemy's hit points down and picks the reaction: a blink while some remain, the death
 * at zero or below. TakeDamage is the entry. Flicker runs on as a coroutine, while DestroyObject
 * works at once and leaves only the delayed switch-off to DeactivateLater. Start has to store the
 * colour and the Animator before the first hit.
 */
#include "game/enemies/health.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/interface_events.h"
#include "game/core/zeb_animator.h"
#include "game/core/zeb_image.h"
#include "game/enemies/hurt_blink.h"
#include "game/physics/fall_down.h"

namespace bb {

void Health::Start() {
  _currentHealth = InitialHealth;
  if (auto* renderer = GetComponent<SpriteRenderer>()) _initialColor = renderer->color;
  _animator = GetComponent<Animator>();
}

// Refills the points, so a value set earlier through CurrentHealth(int) is lost.
void Health::OnEnable() { _currentHealth = InitialHealth; }

void Health::TakeDamage(int damage, Object* /*instigator*/) {
  _currentHealth -= damage;
  // With InitialHealth 20 and hits of 10, the first leaves 10 and blinks, the second leaves 0 and
  // kills.
  if (_currentHealth <= 0) {
    DestroyObject();
    return;
  }
  // Passes the stored colour, not the renderer's present one, which may be the hurt colour when a
  // second hit lands during a blink.
  StartCoroutine(Flicker(_initialColor, HurtColor(), 0.02f));
}

Routine Health::Flicker(Color initialColor, Color flickerColor, float flickerSpeed) {
  if (auto* renderer = GetComponent<SpriteRenderer>()) {
    co_await BlinkTenTimes(renderer, initialColor, flickerColor, flickerSpeed);
    co_return;
  }
  std::vector<SpriteRenderer*> renderers;
  gameObject->GetComponentsInChildren(renderers);
  // Each child blinks in its own coroutine with fixed timings, so flickerSpeed plays no part and
  // the collisions return without waiting for the blinks.
  for (SpriteRenderer* r : renderers) StartCoroutine(ZebImage::Flicker(r, flickerColor, 0.1f, 0.5f));
  RestoreHazardCollisions();
}

void Health::DestroyObject() {
  _dead = true;
  // Switching off this very component too: nothing on the object moves or takes damage any more.
  for (const auto& c : gameObject->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !dynamic_cast<FallDown*>(b)) b->SetEnabled(false);
  if (transform->Find("Net") && transform->childCount() > 0) transform->GetChild(0)->gameObject->SetActive(false);
  if (auto* collider = GetComponent<Collider2D>()) bb::Destroy(collider);
  if (_animator) ZebAnimator::UpdateAnimatorBool(_animator, "Die", true);
  // The loop above spares FallDown so that it can still act on this flag.
  if (auto* fall = GetComponent<FallDown>()) fall->_isFalled = true;
  else StartCoroutine(DeactivateLater());
  if (isBoss)
    if (InterfaceEvents* ui = InterfaceEvents::Current()) ui->LevelClear();
}

Routine Health::DeactivateLater() {
  co_await WaitForSeconds(2);
  gameObject->SetActive(false);
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Health>("Health")
      .Field("InitialHealth", &Health::InitialHealth)
      .Field("isBoss", &Health::isBoss);
}

}  // namespace bb
