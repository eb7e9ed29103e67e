#pragma once
// The level's camera: it follows the object tagged "Player" to the right only, with a critically
// damped smoothing of its x, and never changes its height. Its view box is taken once, when it
// wakes up, and tells the player's bounds, respawns and enemies what is on screen.
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/level_flow.h"

namespace bb {

class CameraController : public LevelCamera {
 public:
  float CameraSpeed = 0.3f;  // smoothing time of the follow, seconds

  static CameraController* Instance() { return _instance.get(); }

  // The camera follows only while this is true (off while the player dies and after the flag).
  bool FollowsPlayer() const { return _followsPlayer; }
  void FollowsPlayer(bool value) override { _followsPlayer = value; }
  // The view box in world units as it was when the camera woke up.
  const Bounds& CameraBounds() const override { return _cameraBounds; }
  // The world x the view's right edge never passes: the map's right edge (cells cover x - 0.5 to
  // x + 0.5), taken from the level once it is built. Unset, the camera follows without a stop.
  std::optional<float> rightEdge;
  // Places the camera at once, without smoothing (respawns, passages).
  void JumpCamera(Vector3 _tartgetPos) override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // The follow's state, for checks and the run summary.
  Vector3 currentVelocity() const { return _currentVelocity; }
  Transform* target() const { return _target.get(); }

 private:
  static inline Weak<CameraController> _instance;
  bool _followsPlayer = false;
  Bounds _cameraBounds;
  Weak<Transform> _target;
  float _offsetZ = 0;
  Vector3 _currentVelocity;
};

// One critically damped smoothing step without a speed cap (the common engines' SmoothDamp).
Vector3 SmoothDampStep(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt);

}  // namespace bb
