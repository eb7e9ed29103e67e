#pragma once
// The per-level record of fixed positions: where the player's passage move sends the player down
// into the bonus area (`fallPosition`) and where it brings the player back (`spawnPosition`).
//
// The scene's values are the defaults. A level file may place its own bonus area: a map object
// of gid `fallMarkerGid` overrides `fallPosition` with its position, one of gid `spawnMarkerGid`
// overrides `spawnPosition`, for that level only. The marker gids are filler entries of every
// world catalogue, so they place nothing visible.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class LevelLoad : public Behaviour {
 public:
  Vector3 fallPosition;
  Vector3 spawnPosition;
  int fallMarkerGid = 71;   // arrival in the bonus area (catalogue entry 70)
  int spawnMarkerGid = 72;  // the point the player comes back to (catalogue entry 71)

  void Awake() override;
  // Takes the level file's markers once the level is built.
  void Update() override;

  bool markersRead() const { return _markersRead; }

 private:
  bool _markersRead = false;
};

}  // namespace bb
