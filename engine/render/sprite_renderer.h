#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace bb {

// Draws a sprite at its object's transform; mirrored by a negative scale or flipX/flipY (about the
// pivot), turned by the z rotation, tinted by `color` (alpha included). Culling follows the
// transform by itself; a sprite of another size set through SetSprite is culled right wherever
// the renderer is (a sprite written straight into the field, once the renderer is near the view).
class SpriteRenderer : public Component {
 public:
  Sprite* sprite = nullptr;
  Color color = Color::white();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  void SetSprite(Sprite* value);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // World-space box of the drawn sprite (empty bounds at the position when there is no sprite).
  // Turned sprites report the box around their turned corners.
  Bounds bounds() const;

  // The render system's slot for this renderer (-1 while not registered).
  int _renderSlot = -1;
};

}  // namespace bb
