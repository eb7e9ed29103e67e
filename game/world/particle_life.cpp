/*
 * Asks once, at start, for its object's destruction after the delay set in the template.
 */
#include "game/world/particle_life.h"

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace bb {

void ParticleLIfe::Start() { Destroy(gameObject, timeLife); }

BB_REGISTER_TYPES { TypeRegistry::Component<ParticleLIfe>("ParticleLIfe").Field("timeLife", &ParticleLIfe::timeLife); }

}  // namespace bb
