/*
 * Registers an enabled sprite with the render system and works out the world box its picture
 * covers. SetSprite passes a sprite swap on through the slot in _renderSlot, so between OnEnable
 * and OnDisable it is the call that announces a new sprite. A plain write to the field skips that
 * notice.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/render/render_system.h"

namespace bb {

void SpriteRenderer::SetSprite(Sprite* value) {
  if (value == sprite) return;
  sprite = value;
  if (_renderSlot >= 0) RenderSystem::Get().SpriteChanged(this);
}

void SpriteRenderer::OnEnable() { RenderSystem::Get().Register(this); }
void SpriteRenderer::OnDisable() { RenderSystem::Get().Unregister(this); }
void SpriteRenderer::OnDestroy() { RenderSystem::Get().Unregister(this); }

Bounds SpriteRenderer::bounds() const {
  Affine m = transform->localToWorldMatrix();
  if (!sprite) return {m.t, {}};
  Vector2 size = sprite->worldSize();
  // The sprite's rectangle around the pivot in local units; flipping mirrors it about the pivot.
  float px = flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
  float py = flipY ? 1 - sprite->pivot.y : sprite->pivot.y;
  // A sprite 2 wide with pivot x 0.25 spans -0.5 to 1.5; flipX turns px into 0.75 and the span
  // into -1.5 to 0.5.
  float x0 = -px * size.x, x1 = (1 - px) * size.x;
  float y0 = -py * size.y, y1 = (1 - py) * size.y;
  // Rotation can make any corner the outermost one, so the box is taken over all four.
  Vector3 a = m.Point({x0, y0, 0}), b = m.Point({x1, y0, 0}), c = m.Point({x0, y1, 0}), d = m.Point({x1, y1, 0});
  float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
  float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
  return {{(minX + maxX) / 2, (minY + maxY) / 2, m.t.z}, {(maxX - minX) / 2, (maxY - minY) / 2, 0}};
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
