/*
 * Asks, when the component starts, for its own object to be destroyed after kDelay.
 */
#include "game/world/auto_destroy.h"

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace bb {

void AutoDestroy::Start() { Destroy(gameObject, kDelay); }

BB_REGISTER_TYPES { TypeRegistry::Component<AutoDestroy>("AutoDestroy"); }

}  // namespace bb
