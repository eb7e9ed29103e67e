#pragma once
// Ground tiles and slopes, drawn from a solidity mask so edges, corners and slopes all get the
// same outline, surface band and tiling fill texture.
#include <functional>

#include "tools/artgen/image.h"
#include "tools/artgen/world.h"

namespace artgen {

// Solidity in cell pixels; the cell is [0,16)x[0,16), y down. Outside the cell the function
// tells what the neighbouring tiles are, which decides where outlines and the surface go.
using SolidFn = std::function<bool(int x, int y)>;

enum class InnerCorner { None, TopLeft, TopRight };

// height 16 for ordinary tiles; 32 for slopes, whose lower half only carries the part of the
// surface band that reaches into the (fill) tile underneath.
Image DrawGround(const WorldLook& w, const SolidFn& solid, int height, bool roundCorners,
                 InnerCorner inner = InnerCorner::None);

// The tiling interior texture of a world at cell pixel (x, y).
Rgba FillColor(const WorldLook& w, int x, int y);

}  // namespace artgen
