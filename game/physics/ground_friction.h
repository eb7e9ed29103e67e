#pragma once
// The friction a walking body finds on the ground it stands on: the Friction of the ground's
// SurfaceModifier (ice, conveyors), 0 for plain ground.
namespace bb {

class GameObject;

float GroundFriction(const GameObject* ground);

}  // namespace bb
