#pragma once
// The knock-out fall shared by the contact damage's Die() and the snail: the enemy turns upside
// down, loses every platform layer and its collider, hops up and falls through the level.
namespace bb {

class GameObject;
class TamberController;
class Transform;

// Flip, "Nothing" for the platform mask, collider off, a hop of 15 units/s.
void KnockOut(GameObject* enemy, TamberController* controller);

// A knocked-out enemy that has fallen this far has left the level for good.
constexpr float kBelowTheLevel = -25;
bool BelowTheLevel(const Transform* t);

}  // namespace bb
