#pragma once
// The title screen shown until the home screen with level selection exists: Play (a click, Return
// or Jump) starts the level stored under "CurrentLevel", level 1 on a first start.
#include "engine/core/behaviour.h"

namespace bb {

class StartScreen : public Behaviour {
 public:
  void Update() override;
  void Play();

 private:
  bool _starting = false;
};

}  // namespace bb
