/*
 * Carries an object along a list of offsets, with PathEnumerator choosing the target and
 * PathMovement doing the moving. Start() fixes the origin and takes the first point; FixedUpdate()
 * then waits out any pause, moves, asks for the next point once close enough and derives the
 * velocity from the distance covered. The two classes share state: the enumerator reads and turns
 * the route's _direction and writes its _currentIndex, which selects the delay. The trigger
 * callbacks set the flag that gates routes moving only while the player touches them.
 */
#include "game/physics/path_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/physics/player_body.h"

namespace bb {

// ---- the point sequence -------------------------------------------------------------------------

bool PathEnumerator::MoveNext() {
  if (!_path || _path->Path.empty()) return false;
  const int last = static_cast<int>(_path->Path.size()) - 1;
  if (!_started) {
    _started = true;
    _index = 0;
  } else if (last > 0) {
    if (_path->LoopPath) {
      // With points 0 to 3, going up from 3 reaches 4 and wraps to 0; going down from 0 reaches -1
      // and wraps to 3.
      _index += _path->_direction;
      if (_index < 0) _index = last;
      else if (_index > last) _index = 0;
    } else {
      // The direction is turned before the step, so three points run 0, 1, 2, 1, 0. This also
      // overrides a Descending start: from point 0 the next is 1.
      if (_index <= 0) _path->_direction = 1;
      else if (_index >= last) _path->_direction = -1;
      _index += _path->_direction;
    }
  } else {
    _index = 0;
  }
  // The list may have shrunk since the last point.
  _index = Mathf::Clamp(_index, 0, last);
  _path->_currentIndex = _index;
  _current = _path->Path[static_cast<size_t>(_index)];
  return true;
}

// ---- the route ----------------------------------------------------------------------------------

void PathMovement::Start() {
  if (Path.empty()) return;
  _direction = InitialMovementDirection == MovementDirection::Ascending ? 1 : -1;
  _currentPoint = GetPathEnumerator();
  // The first call produces point 0 whichever direction is set.
  _currentPoint.MoveNext();
  // The origin must be stored before the shift to point 0, or that offset would count twice in
  // later goals. An object at x = 10 with a first offset of 2 keeps origin 10 and starts at 12.
  _OriginalTransformPosition = transform->position();
  transform->SetPosition(_OriginalTransformPosition + _currentPoint.Current());
  iniScale = transform->localScale().x;
}

// On the way to point 2 of 0 to 3 while ascending, this turns back to point 1. On a route without
// looping, an end point sets the direction itself and overrides the reversal.
void PathMovement::ChangeDirection() {
  _direction = -_direction;
  _currentPoint.MoveNext();
}

void PathMovement::MoveAlongThePath() {
  const Vector3 goal = _OriginalTransformPosition + _currentPoint.Current();
  // For ConstantSpeed this is a distance, and MoveTowards stops at the goal. For EaseOut it is a
  // fraction: Speed 2 and a step of 0.02 s cover 4 % of the remaining way, so the moves shrink as
  // the goal nears.
  const float step = Speed * Time::deltaTime;
  if (MovementType == PossibleMovementType::ConstantSpeed)
    transform->SetPosition(Vector3::MoveTowards(transform->position(), goal, step));
  else
    transform->SetPosition(Vector3::Lerp(transform->position(), goal, step));
}

void PathMovement::FixedUpdate() {
  if (Path.empty()) return;
  if (OnlyMovesWhenPlayerIsColliding && !_collidingWithPlayer) return;
  if (!_currentPoint.Started()) return;  // the route was empty at start: the object stays put
  const float dt = Time::deltaTime;

  // The pause runs down only past the checks above, so it stands still while a route that needs
  // the player is without one. During travel the value drops below zero, which holds nothing back.
  _waiting -= dt;
  if (_waiting > 0) {
    // Cleared so that whatever reads CurrentSpeed() is not carried on during the pause.
    _currentSpeed = Vector3::zero();
    return;
  }

  _initialPosition = transform->position();
  MoveAlongThePath();
  const Vector3 goal = _OriginalTransformPosition + _currentPoint.Current();
  const Vector3 toGoal = transform->position() - goal;
  // Compares squared lengths, which avoids a square root. The test is strict, so MinDistanceToGoal
  // has to be above 0 for a point to count as reached.
  if (toGoal.x * toGoal.x + toGoal.y * toGoal.y + toGoal.z * toGoal.z < MinDistanceToGoal * MinDistanceToGoal) {
    // The delay must be read before MoveNext(), which moves _currentIndex on to the next target.
    // Points beyond the end of Delays add no pause.
    if (_currentIndex < static_cast<int>(Delays.size())) _waiting = Delays[static_cast<size_t>(_currentIndex)];
    _currentPoint.MoveNext();
  }
  _finalPosition = transform->position();
  // A step of no duration moves nothing and has no velocity.
  _currentSpeed = dt > 0 ? (_finalPosition - _initialPosition) / dt : Vector3::zero();

  // Purely vertical travel counts as not leftward and shows the starting scale. A pause returns
  // earlier, so the facing is kept until the object moves again.
  if (_flip) transform->SetLocalScale({_currentSpeed.x < 0 ? -iniScale : iniScale, iniScale, 1});
}

void PathMovement::OnTriggerEnter2D(Collider2D* collider) {
  if (IsPlayerBody(collider->gameObject)) _collidingWithPlayer = true;
}

void PathMovement::OnTriggerExit2D(Collider2D* collider) {
  if (IsPlayerBody(collider->gameObject)) _collidingWithPlayer = false;
}

BB_REGISTER_TYPES {
  TypeRegistry::Enum<PathMovement::PossibleMovementType>(
      {{"ConstantSpeed", PathMovement::PossibleMovementType::ConstantSpeed},
       {"EaseOut", PathMovement::PossibleMovementType::EaseOut}});
  TypeRegistry::Enum<PathMovement::MovementDirection>(
      {{"Ascending", PathMovement::MovementDirection::Ascending},
       {"Descending", PathMovement::MovementDirection::Descending}});
  TypeRegistry::Component<PathMovement>("PathMovement")
      .Field("LoopPath", &PathMovement::LoopPath)
      .Field("Path", &PathMovement::Path)
      .Field("InitialMovementDirection", &PathMovement::InitialMovementDirection)
      .Field("Speed", &PathMovement::Speed)
      .Field("MovementType", &PathMovement::MovementType)
      .Field("OnlyMovesWhenPlayerIsColliding", &PathMovement::OnlyMovesWhenPlayerIsColliding)
      .Field("Delays", &PathMovement::Delays)
      .Field("MinDistanceToGoal", &PathMovement::MinDistanceToGoal)
      .Field("_flip", &PathMovement::_flip);
}

}  // namespace bb
