#pragma once
// Per-world block, pipe, platform and debris pictures.
#include "tools/artgen/image.h"
#include "tools/artgen/world.h"

namespace artgen {

Image Brick(const WorldLook& w);
Image AltBrick(const WorldLook& w);
Image UsedBlock(const WorldLook& w);
Image BonusBlock(const WorldLook& w, int frame);  // 0..3, a shine cycle
Image HardBlock(const WorldLook& w);
Image CrumbleBlock(const WorldLook& w, int stage);  // 0 intact, 1 cracked, 2 about to go
Image PipePart(const WorldLook& w, bool top, bool left);
// 48x16 platforms: 0 moving solid, 1 moving one-way, 2 falling, 3 falling (shaking look).
Image Platform(const WorldLook& w, int kind);
// 16x16 one-way pieces: 0 left end, 1 middle, 2 right end.
Image OneWay(const WorldLook& w, int piece);
// 8x8 debris: kind 0 brick, 1 used block, 2 alternative brick; rotation 0..3.
Image Piece(const WorldLook& w, int kind, int rotation);

}  // namespace artgen
