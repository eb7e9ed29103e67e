#pragma once
// A picture of the interface: a sprite stretched over its box (or a plain rectangle without
// one), tinted by `color`. With `preserveAspect` the sprite keeps its shape, centred in the box.
// With `sliceBorder` > 0 the sprite is a nine-slice frame: corners of that many sprite pixels are
// drawn at one canvas pixel a sprite pixel, edges stretch along, the middle fills the rest.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace bb {

class Image : public Component {
 public:
  Sprite* sprite = nullptr;
  Color color = Color::white();
  bool raycastTarget = true;
  bool preserveAspect = false;
  int sliceBorder = 0;  // sprite pixels; 0: the sprite is stretched whole

  // The colour actually drawn: `color` times a button's state tint.
  Color drawnColor() const {
    return {color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b, color.a * _stateTint.a};
  }

  Color _stateTint = Color::white();  // set by a Button on the same or a parent object
};

}  // namespace bb
