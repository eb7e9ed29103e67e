#include "game/core/zeb_move_object.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"

namespace bb {
namespace {

// Progress i grows by frame time x rate (rate = 1 / time); a zero time jumps straight to the end.
float Advance(float i, float time) { return time > 0 ? i + Time::deltaTime * (1.f / time) : 1.f; }

void Place(Transform* t, Vector3 from, Vector3 to, float i) {
  t->SetPosition(Vector3::Lerp(from, to, i));
}

}  // namespace

// The legs are written out rather than awaited as child routines: a child's end is only noticed a
// frame later, which would stretch every move by a frame.
Routine ZebMoveObject::MoveObject(Transform* movingObject, Vector3 origin, Vector3 destination, float time) {
  Weak<Transform> mover(movingObject);
  float i = 0;
  do {
    if (!mover) co_return;
    i = Advance(i, time);
    Place(mover.get(), origin, destination, i);
    co_await NextFrame{};
  } while (i < 1);
  if (!mover) co_return;
  if (auto* collider = mover->gameObject->GetComponent<Collider2D>()) collider->SetEnabled(true);
}

Routine ZebMoveObject::BounceObject(Transform* movingObject, Vector3 origin, Vector3 destination, float time) {
  Weak<Transform> mover(movingObject);
  float i = 0;
  do {
    if (!mover) co_return;
    i = Advance(i, time);
    Place(mover.get(), origin, destination, i);
    co_await NextFrame{};
  } while (i < 1);
  i = 0;
  do {
    if (!mover) co_return;
    i = Advance(i, time);
    Place(mover.get(), destination, origin, i);
    co_await NextFrame{};
  } while (i < 1);
}

}  // namespace bb
