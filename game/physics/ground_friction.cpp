/*
 * Reads Friction from the ground's SurfaceModifier; a null ground and one without that component
 * both give 0.
 */
#include "game/physics/ground_friction.h"

#include "engine/core/game_object.h"
#include "game/physics/surface_modifier.h"

namespace bb {

float GroundFriction(const GameObject* ground) {
  const SurfaceModifier* surface = ground ? ground->GetComponent<SurfaceModifier>() : nullptr;
  return surface ? surface->Friction : 0;
}

}  // namespace bb
