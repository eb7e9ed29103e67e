#pragma once
// The home screen's outward links: rate the game in the store app, more games by the same
// publisher, and feedback by mail. The addresses come from the content's Links.json.
#include "engine/core/behaviour.h"

namespace bb {

class moreapp : public Behaviour {
 public:
  void Rate();
  void More();
  void Feedback();
};

}  // namespace bb
