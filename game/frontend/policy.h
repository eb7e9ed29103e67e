#pragma once
// The privacy-policy panel (this component's own object): it stays up on every start of the home
// screen until the player accepts it once ("PolicyAccepted" = 1).
#include "engine/core/behaviour.h"

namespace bb {

class Policy : public Behaviour {
 public:
  void Start() override;
  void AcceptPolicy();
  static bool Accepted();
};

}  // namespace bb
