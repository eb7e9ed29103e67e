#pragma once
// A zone in which the jump button acts on the zone instead of jumping (a lever, a door). The
// character's state names the zone it stands in; nothing in the levels places one yet.
#include "engine/core/behaviour.h"

namespace bb {

class ButtonActivated : public Behaviour {
 public:
  virtual void TriggerButtonAction() {}
};

}  // namespace bb
