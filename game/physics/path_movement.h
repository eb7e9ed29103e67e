#pragma once
// Moves its object through a list of points, one move every fixed step, and publishes the
// velocity it moved with (CurrentSpeed), which a TamberController standing on the object is carried
// by. The points are offsets from where the object stood at start; the object starts on point 0.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bb {

class Collider2D;
class PathMovement;

// The endless sequence of target points of a route. It reads the route's list, loop switch and
// direction as they are at each step, and keeps the route's current index on the point it last
// produced.
class PathEnumerator {
 public:
  PathEnumerator() = default;
  explicit PathEnumerator(PathMovement* path) : _path(path) {}

  // False only for an empty route (or an enumerator of no route).
  bool MoveNext();
  Vector3 Current() const { return _current; }
  bool Started() const { return _started; }

 private:
  PathMovement* _path = nullptr;
  bool _started = false;
  int _index = 0;
  Vector3 _current;
};

class PathMovement : public Behaviour {
 public:
  enum class PossibleMovementType { ConstantSpeed = 0, EaseOut = 1 };
  enum class MovementDirection { Ascending = 0, Descending = 1 };

  bool LoopPath = true;  // true: after the last point comes the first; false: back and forth
  std::vector<Vector3> Path;
  MovementDirection InitialMovementDirection = MovementDirection::Ascending;
  // ConstantSpeed: units per second. EaseOut: share of the remaining way covered per second.
  float Speed = 1;
  PossibleMovementType MovementType = PossibleMovementType::ConstantSpeed;
  bool OnlyMovesWhenPlayerIsColliding = false;
  std::vector<float> Delays;  // entry i: seconds of pause on reaching point i
  float MinDistanceToGoal = 0.1f;
  // Turns the sprite to face the way of travel. Named as the level data knows it.
  bool _flip = false;

  // The velocity of the last step's move.
  Vector3 CurrentSpeed() const { return _currentSpeed; }

  PathEnumerator GetPathEnumerator() { return PathEnumerator(this); }
  // Reverses the direction and moves on to the next point in the new direction.
  void ChangeDirection();
  // One step towards the current target.
  void MoveAlongThePath();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* collider) override;
  void OnTriggerExit2D(Collider2D* collider) override;

 private:
  friend class PathEnumerator;

  Vector3 _currentSpeed;
  Vector3 _OriginalTransformPosition;
  PathEnumerator _currentPoint;
  int _direction = 1;
  Vector3 _initialPosition;
  Vector3 _finalPosition;
  bool _collidingWithPlayer = false;
  float _waiting = 0;
  int _currentIndex = 0;
  float iniScale = 1;
  [[maybe_unused]] bool _active = false;  // declared by the original design, never read
};

}  // namespace bb
