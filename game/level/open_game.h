#pragma once
// The level intro on the ready panel: "LEVEL <n> READY!!!" on a banner whose two halves slide
// apart after 2 s, gone 0.5 s later.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace bb {

class RectTransform;
class Text;

class OpenGame : public Behaviour {
 public:
  RectTransform* _top = nullptr;
  RectTransform* _bottom = nullptr;
  Text* levelText = nullptr;
  float _time = 0.5f;  // seconds each half takes to slide away

  // Runs when the intro's object first becomes active (the ready panel is shown).
  void Awake() override;

  Routine Disable();
  // Slides one half; the duration is `_time`, whatever `time` says.
  Routine MoveObject(RectTransform* thisTransform, Vector2 startPos, Vector2 endPos, float time);
};

}  // namespace bb
