#pragma once
// Makes the tiles of one pool of water (or one conveyor belt) a single trigger volume. A level
// places such things tile by tile, but a volume is entered and left as a whole: crossing from one
// water tile into the next must neither splash nor kick the player out, and a body over two belt
// tiles must not be pushed twice.
//
// Before the first frame, the first tile of each group of touching tiles (same Group, next to each
// other in the grid) stretches its trigger collider over the whole group; the others switch theirs
// off, so only the first tile's components hear the trigger events.
#include <string>

#include "engine/core/behaviour.h"

namespace bb {

class BoxCollider2D;

class TileJoin : public Behaviour {
 public:
  std::string Group;  // tiles join only with tiles of the same group

  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  // The trigger collider this tile joins with (the first trigger box on the object).
  BoxCollider2D* Trigger() const;

 private:
  bool _joined = false;
};

}  // namespace bb
