#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace bb {

Bounds SpriteRenderer::bounds() const {
  Vector3 p = transform->position();
  if (!sprite) return {p, {}};
  Vector3 s = transform->lossyScale();
  Vector2 size = sprite->worldSize();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  // The pivot sits at the transform; mirroring moves the box to the other side of it.
  float px = s.x < 0 ? 1 - sprite->pivot.x : sprite->pivot.x;
  float py = s.y < 0 ? 1 - sprite->pivot.y : sprite->pivot.y;
  Vector3 c{p.x + (0.5f - px) * w, p.y + (0.5f - py) * h, p.z};
  return {c, {w / 2, h / 2, 0}};
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace bb
