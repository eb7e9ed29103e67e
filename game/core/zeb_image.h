#pragma once
// Blinking between an object's own colour and a flicker colour. Declared as a component like the
// other helpers of its kind, but only its static routines are used; the caller starts them on one
// of its own behaviours. Every period shows the initial colour first and the flicker colour
// second, and the blink always ends on the initial colour.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace bb {

class SpriteRenderer;
class Image;

class ZebImage : public Behaviour {
 public:
  // `flickerSpeed` is seconds per half period; waits count scaled time.
  static Routine Flicker(SpriteRenderer* renderer, Color flickerColor, float flickerSpeed, float flickerDuration);
  static Routine FlickerImage(Image* image, Color flickerColor, float flickerSpeed, float flickerDuration);
};

}  // namespace bb
