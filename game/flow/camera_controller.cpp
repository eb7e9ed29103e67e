/*
 * Eases the camera's x toward the player in fixed steps. Awake measures the view box, Start finds
 * the player and switches following on, and FixedUpdate then moves the camera, using the box's
 * half width to stop at the map's edge. The smoothing speed lives in _currentVelocity between
 * steps, so each step continues the motion of the last.
 */
#include "game/flow/camera_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/game_manager.h"
#include "game/level/level_loader.h"

namespace bb {

namespace {
constexpr float kBoundsHeight = 25;  // taller than any level, so height never decides what is in view
}  // namespace

Vector3 SmoothDampStep(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) without calling it. With smoothTime 0.3 and dt 0.02, x is about 0.133 and
  // e about 0.875; from rest, 1 unit away, the step covers only about 0.008 units but leaves a
  // speed of about 0.78. smoothTime must not be 0, as omega divides by it.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * e;
  Vector3 result = target + (change + temp) * e;
  Vector3 toTarget = target - current;
  Vector3 past = result - target;
  // A positive dot product means the result lies beyond the target, so it is set on the target and
  // the speed dropped to prevent swinging past.
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    result = target;
    velocity = Vector3::zero();
  }
  return result;
}

void CameraController::Awake() {
  GameManager::_camera = this;
  _instance = this;
  Camera* cam = GetComponent<Camera>();
  float halfHeight = cam ? cam->orthographicSize : Screen::kViewHeight / (2 * Screen::kPixelsPerUnit);
  float aspect = cam ? cam->aspect() : float(Screen::width()) / float(Screen::height());
  float width = 2 * aspect * halfHeight;
  if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) {
    box->SetSize(Vector2(width, kBoundsHeight));
    // Read after SetSize, so that extents.x is half the view's width.
    _cameraBounds = box->bounds();
  } else {
    _cameraBounds = Bounds{transform->position(), Vector3(width / 2, kBoundsHeight / 2, 0)};
  }
}

void CameraController::Start() {
  if (GameObject* player = GameObject::FindWithTag("Player")) {
    _target = player->transform;
    _offsetZ = transform->position().z - player->transform->position().z;
  }
  _followsPlayer = true;
}

void CameraController::FixedUpdate() {
  if (!_followsPlayer) return;
  Transform* player = _target.get();
  if (!player) return;
  Vector3 target = player->position();
  target.z += _offsetZ;
  Vector3 here = transform->position();
  // Never back: the camera waits until the player is at or right of the view's centre.
  if (target.x < here.x) return;
  // Tried again each step until the level is done, then kept. A map 20 cells wide gives 19.5; with
  // a half width of 8 the camera's centre stops at 11.5.
  if (!rightEdge) {
    LevelLoader* level = LevelLoader::_instance.get();
    if (level && level->loadLevelDone && level->_width > 0) rightEdge = float(level->_width) - 0.5f;
  }
  Vector3 result = SmoothDampStep(here, target, _currentVelocity, CameraSpeed, Time::fixedDeltaTime);
  if (rightEdge) {
    // Stops at the map's edge, but never pulls back a camera that already stands past it.
    float stop = std::max(*rightEdge - _cameraBounds.extents.x, here.x);
    if (result.x >= stop) {
      result.x = stop;
      _currentVelocity = Vector3::zero();
    }
  }
  transform->SetPosition(Vector3(result.x, here.y, result.z));
}

// Sets all three coordinates and, unlike the follow, may move the camera left.
void CameraController::JumpCamera(Vector3 _tartgetPos) { transform->SetPosition(_tartgetPos); }

BB_REGISTER_TYPES {
  LevelCamera::Provide([]() -> LevelCamera* { return CameraController::Instance(); });
  TypeRegistry::Component<CameraController>("CameraController").Field("CameraSpeed", &CameraController::CameraSpeed);
}

}  // namespace bb
