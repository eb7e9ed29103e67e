#pragma once
// The stomp check shared by the beetle and the snail: a fan of short rays straight up from the top
// edge of the enemy's box finds a walking body of the mask that is wholly above the enemy and
// falling, and bounces it up by adding the knock-back to its vertical speed (so the bounce grows
// with the fall).
#include "engine/core/layers.h"

namespace bb {

class BoxCollider2D;
class TamberController;

// `numberOfRays` at least 2, spread evenly from the top-left to the top-right corner, 0.5 units
// long. Returns the bounced body, or null when nothing was stomped.
TamberController* StompFromAbove(const BoxCollider2D* box, int numberOfRays, LayerMask playerMask, float knockbackForce);

}  // namespace bb
