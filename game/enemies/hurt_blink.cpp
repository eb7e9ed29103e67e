/*
 * Runs the hurt blink as a coroutine that spans many frames, so it holds the renderer weakly and
 * looks at it again after each wait.
 */
#include "game/enemies/hurt_blink.h"

#include "engine/core/object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"

namespace bb {

Color HurtColor() { return Color32{255, 20, 20, 255}.ToColor(); }

Routine BlinkTenTimes(SpriteRenderer* renderer, Color initialColor, Color flickerColor, float flickerSpeed) {
  Weak<SpriteRenderer> ref(renderer);
  // With the snail's flickerSpeed of 0.02 the loop lasts 10 x 2 x 0.02 = 0.4 s.
  for (int i = 0; i < 10; ++i) {
    if (!ref) co_return;
    ref->color = initialColor;
    co_await WaitForSeconds(flickerSpeed);
    if (!ref) co_return;
    ref->color = flickerColor;
    co_await WaitForSeconds(flickerSpeed);
  }
  if (ref) ref->color = initialColor;
  RestoreHazardCollisions();
}

void RestoreHazardCollisions() {
  Physics2D::IgnoreLayerCollision(9, 12, false);
  Physics2D::IgnoreLayerCollision(9, 13, false);
}

}  // namespace bb
