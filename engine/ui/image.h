#pragma once
// A picture of the interface: a sprite (or a plain rectangle) tinted by `color`.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace bb {

class Image : public Component {
 public:
  Sprite* sprite = nullptr;
  Color color = Color::white();
  bool raycastTarget = true;
};

}  // namespace bb
