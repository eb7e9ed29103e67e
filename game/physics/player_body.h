#pragma once
// Which body counts as the player's for the platforms that react to the player only (falling
// platforms, routes that run while the player stands on them): the one that carries the player's
// CharacterBehavior. The object tagged "Player" is that same object in every scene, so a body
// with the tag counts as well (bodies built without the behaviour, in tests, rely on it).
namespace bb {

class GameObject;

bool IsPlayerBody(const GameObject* body);

}  // namespace bb
