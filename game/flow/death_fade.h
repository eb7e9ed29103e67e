#pragma once
// A death the player can see even where the body cannot be (down a pit): while the character is
// dead the view under the HUD darkens to `darkest` over `seconds`, and lightens again once it is
// back. Game time, so a dialog that stops play holds the fade where it is.
#include "engine/core/behaviour.h"

namespace bb {

class Image;

class DeathFade : public Behaviour {
 public:
  float darkest = 0.7f;   // alpha of the cover at its darkest
  float seconds = 0.4f;   // from clear to darkest, and back

  void Awake() override;
  void Update() override;
  float alpha() const { return _alpha; }

 private:
  Image* _image = nullptr;
  float _alpha = 0;
};

}  // namespace bb
