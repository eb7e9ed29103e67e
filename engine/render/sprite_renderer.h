#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace bb {

// Draws a sprite at its object's transform; mirrored by a negative scale, tinted by `color`.
class SpriteRenderer : public Component {
 public:
  Sprite* sprite = nullptr;
  Color color = Color::white();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  // World-space box of the drawn sprite (empty bounds at the position when there is no sprite).
  Bounds bounds() const;
};

}  // namespace bb
