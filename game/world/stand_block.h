#pragma once
// A block that crumbles once the player touches it: after `_timeToBreak` it shows the first
// crumbling look, after another the second, after a third it is gone (deactivated). Every touch
// starts such a sequence; the first one to end takes the block away.
//
// Set-up: a SpriteRenderer showing the intact look, and a solid collider the player's trigger
// touches when it stands on the block or walks into it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace bb {

class Sprite;

class StandBlock : public Behaviour {
 public:
  std::vector<Sprite*> frame;  // [0] intact (the tile's own sprite, never set here), [1] and [2] crumbling
  float _timeToBreak = 0;      // seconds of each of the three steps; the template supplies it

  void OnTriggerEnter2D(Collider2D* other) override;
  Routine Break();

 private:
  void Show(int index);
};

}  // namespace bb
