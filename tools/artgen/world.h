#pragma once
// The four worlds' colour schemes. Tiles, blocks, pipes, platforms and decorations are drawn
// once and coloured per world from these tables, so the worlds share shapes but not moods.
#include <string>

#include "tools/artgen/image.h"

namespace artgen {

enum class FillStyle { Dirt, Rock, Strata, Masonry };
enum class CapStyle { Grass, Snow, Sand, Stone };

struct WorldLook {
  int number = 1;
  std::string name;        // "grassland"
  Rgba outline;            // dark line around every shape of this world
  CapStyle cap = CapStyle::Grass;
  Rgba capLight, capMid, capDark;  // the surface layer (grass, snow, sand, slab)
  FillStyle fill = FillStyle::Dirt;
  Rgba fillLight, fillMid, fillDark, fillDeep;
  Rgba brickLight, brickMid, brickDark, mortar;
  Rgba altLight, altMid, altDark;  // second block look (TYPE_2)
  Rgba hardLight, hardMid, hardDark;
  Rgba pipeShine, pipeLight, pipeMid, pipeDark;
  Rgba woodLight, woodMid, woodDark;  // platforms, fences, signs
  Rgba metalLight, metalMid, metalDark;
};

const WorldLook& World(int number);  // 1..4

// Colours that do not change with the world.
namespace ink {
inline const Rgba clear{0, 0, 0, 0};
Rgba Outline();
Rgba White();
Rgba GoldShine();
Rgba GoldLight();
Rgba GoldMid();
Rgba GoldDark();
Rgba GoldDeep();
}  // namespace ink

}  // namespace artgen
