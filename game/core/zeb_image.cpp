#include "game/core/zeb_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace bb {
namespace {

// Renderers and images both tint through a public `color`.
// Waits end on frame boundaries, so after whole periods the clock often stands exactly on the stop
// time; a few float steps of slack keep rounding from adding a period.
bool Reached(float stop) { return Time::time + std::max(1e-4f, std::fabs(stop) * 4e-7f) >= stop; }

template <class T>
Routine Blink(T* target, Color flickerColor, float flickerSpeed, float flickerDuration) {
  Weak<T> ref(target);
  if (!ref) co_return;
  const Color initialColor = ref->color;
  const float flickerStop = Time::time + flickerDuration;
  while (true) {
    if (!ref) co_return;
    ref->color = initialColor;
    if (Reached(flickerStop)) co_return;
    co_await WaitForSeconds(flickerSpeed);
    if (!ref) co_return;
    ref->color = flickerColor;
    co_await WaitForSeconds(flickerSpeed);
  }
}

}  // namespace

Routine ZebImage::Flicker(SpriteRenderer* renderer, Color flickerColor, float flickerSpeed, float flickerDuration) {
  return Blink(renderer, flickerColor, flickerSpeed, flickerDuration);
}

Routine ZebImage::FlickerImage(Image* image, Color flickerColor, float flickerSpeed, float flickerDuration) {
  return Blink(image, flickerColor, flickerSpeed, flickerDuration);
}

BB_REGISTER_TYPES { TypeRegistry::Component<ZebImage>("ZebImage"); }

}  // namespace bb
