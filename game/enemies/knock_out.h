#pragma once
// The knock-out fall shared by the contact damage's Die() and the snail: the enemy turns upside
// down, loses every platform layer and its collider, hops up and falls through the level doing
// nothing else. Any enemy that ends up below the level has left play: it is switched off.
namespace bb {

class Behaviour;
class GameObject;
class TamberController;
class Transform;

// Flip, "Nothing" for the platform mask, collider off, a hop of 15 units/s; every behaviour on the
// object but the controller, its FallDown and `watcher` (which switches it off below the level)
// stops, and a boss knocked out wins the level.
void KnockOut(GameObject* enemy, TamberController* controller, Behaviour* watcher);

// Without a camera, a body this low has left the level for good.
constexpr float kBelowTheLevel = -25;
// Wholly under the bottom of the camera's bounds (the player's own kill line), give or take a
// body of two units.
bool BelowTheLevel(const Transform* t);

// The enemy has gone below the level: switched off, and a boss that falls out wins the level.
void LeaveTheLevel(GameObject* enemy);

}  // namespace bb
