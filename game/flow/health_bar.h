#pragma once
// The player's health beside the hearts: `fill` (a child box anchored at its left) is as wide as
// the health's share of the most the form allows, `width` pixels when whole. Green while there
// is plenty, red once a hit more could end the heart.
#include "engine/core/behaviour.h"

namespace bb {

class Image;
class RectTransform;

class HealthBar : public Behaviour {
 public:
  RectTransform* fill = nullptr;
  float width = 24;          // canvas pixels of a whole bar
  float lowShare = 0.35f;    // at or below this share the bar turns red

  void Update() override;
};

}  // namespace bb
