#pragma once
// The red blink of a hurt enemy (its Health or the snail): ten periods of its own colour and the
// hurt colour, then its own colour again and the player's layer may touch the hazard layers again.
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace bb {

class SpriteRenderer;

// (255, 20, 20, 255) out of 255.
Color HurtColor();

// 10 x (initialColor, wait flickerSpeed, flickerColor, wait flickerSpeed), initialColor, then
// RestoreHazardCollisions(). The renderer must not be null.
Routine BlinkTenTimes(SpriteRenderer* renderer, Color initialColor, Color flickerColor, float flickerSpeed);

// Layer 9 (the player) meets layers 12 and 13 (what hurts it) again.
void RestoreHazardCollisions();

}  // namespace bb
