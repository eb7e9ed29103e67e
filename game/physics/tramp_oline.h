#pragma once
// A trampoline: every frame a fan of short rays looks up from its top edge; a body of PlayerMask
// that is above the top and falling is thrown up with the speed that reaches JumpPlatformBoost
// units under its gravity, and the trampoline plays "Bounce". Walking over it does nothing.
#include "engine/core/behaviour.h"
#include "engine/core/layers.h"

namespace bb {

class BoxCollider2D;

class TrampOline : public Behaviour {
 public:
  BoxCollider2D* _boxCollider = nullptr;  // its own collider, found before the first frame
  int NumberOfRays = 5;                   // at least 2: from the left end to the right end of the top
  LayerMask PlayerMask;
  float JumpPlatformBoost = 40;           // height of the bounce, units

  void Start() override;
  void Update() override;
};

}  // namespace bb
