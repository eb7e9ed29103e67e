#pragma once
// A row of icons that closes up: the shown ones stand `spacing` canvas pixels apart, centred on
// the row's own x, in the order listed, so hiding one (the rate button once it has paid) leaves
// no gap. Each icon keeps its own y.
#include <vector>

#include "engine/core/behaviour.h"

namespace bb {

class GameObject;

class IconRow : public Behaviour {
 public:
  std::vector<GameObject*> icons;
  float spacing = 32;   // canvas pixels between the centres of neighbours
  float centerX = 0;    // anchored x of the row's middle

  void Start() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace bb
