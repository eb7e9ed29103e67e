#pragma once
// The colours of the objects every world has (water, lava, spikes, ice, conveyors, the
// trampoline and the level markers), one table per world. The shapes are the same everywhere, so
// each object reads as the same thing in every world; only its materials follow the world:
// grassland pond water, icy snow-world water, a turquoise oasis, a dark castle moat.
#include "tools/artgen/image.h"

namespace artgen {

struct Shades {
  Rgba light, mid, dark;
};

struct ObjectLook {
  Rgba outline;  // the line around spikes, trampolines and markers

  Shades water;
  std::uint8_t waterAlpha = 190;
  Shades lava;

  Shades spikes;  // the blades; the base strip uses mid and dark

  Shades ice;
  Rgba iceEdge;   // the frame around the block
  Rgba iceGlint;  // the two-pixel shine in its top-left corner

  Rgba belt, beltLight, roller, rollerDark, beltArrow;

  Shades pad;                    // the trampoline's bouncing pad
  Rgba springLight, springDark;  // its coils and foot

  Rgba checkpointPole, checkpointPoleDark, checkpointFoot;
  Shades flagDown;  // checkpoint cloth not yet reached
  Shades flagUp;    // checkpoint cloth once reached (light is its glint)
  Rgba goalPole, goalPoleDark;
  Shades goalFlag;
  Rgba goalEmblem;
  Shades plinth;  // the goal pole's base block

  Rgba stoneLight, stoneMid, stoneDark, stoneDeep;  // the castle's walls
  Rgba roof, roofLight;
  bool snowOnRoofs = false;
  Rgba windowLight;
  Rgba doorwayDark, portcullis;
  Rgba door, doorDark;
  Rgba pennant;
};

const ObjectLook& Objects(int world);  // 1..4

}  // namespace artgen
