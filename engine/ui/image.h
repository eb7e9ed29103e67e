#pragma once
// A picture of the interface: a sprite stretched over its box (or a plain rectangle without
// one), tinted by `color`. With `preserveAspect` the sprite keeps its shape, centred in the box.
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

  // The colour actually drawn: `color` times a button's state tint.
  Color drawnColor() const {
    return {color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b, color.a * _stateTint.a};
  }

  Color _stateTint = Color::white();  // set by a Button on the same or a parent object
};

}  // namespace bb
