/*
 * Holds the fixed colour tables of the four worlds and hands them out by number. Each world has a
 * builder that fills a WorldLook and returns it by value; World() runs the four builders once, on
 * its first call, and from then on returns references into that array. Drawing code reads the look
 * it is given, so a colour changed here shows wherever that field is used. The ink colours stand
 * apart: they take no world and are the same in all of them.
 */
#include "tools/artgen/world.h"

#include <array>

namespace artgen {

namespace ink {
// These are functions, so each call goes through Hex again and nobody depends on the order in
// which static objects of different source files are set up.
Rgba Outline() { return Hex("#20141e"); }
Rgba White() { return Hex("#ffffff"); }
// The gold shades run from brightest to darkest: Shine, Light, Mid, Dark, Deep. Shading code
// relies on that order to make a surface look rounded.
Rgba GoldShine() { return Hex("#fff6c4"); }
Rgba GoldLight() { return Hex("#ffd84a"); }
Rgba GoldMid() { return Hex("#f0a523"); }
Rgba GoldDark() { return Hex("#b86a12"); }
Rgba GoldDeep() { return Hex("#7a3f0e"); }
}  // namespace ink

namespace {

// The number has to equal this builder's place in World()'s array, counted from 1, because drawing
// code also picks materials by it. Within a group the shades step down from Light to Dark, with
// Shine above and Deep below where they exist; swapping two would light shapes from the wrong
// side.
WorldLook Grassland() {
  WorldLook w;
  w.number = 1;
  w.name = "grassland";
  w.outline = Hex("#2a1a14");
  w.cap = CapStyle::Grass;
  w.capLight = Hex("#9be85a");
  w.capMid = Hex("#5cc23e");
  w.capDark = Hex("#2f8a34");
  w.fill = FillStyle::Dirt;
  w.fillLight = Hex("#e0a464");
  w.fillMid = Hex("#c07a40");
  w.fillDark = Hex("#94552e");
  w.fillDeep = Hex("#6a3a22");
  w.brickLight = Hex("#f08a5a");
  w.brickMid = Hex("#cc5434");
  w.brickDark = Hex("#8e3022");
  w.mortar = Hex("#5a1e18");
  w.altLight = Hex("#d9b07a");
  w.altMid = Hex("#b0804a");
  w.altDark = Hex("#7a5230");
  w.hardLight = Hex("#d8c8b0");
  w.hardMid = Hex("#a8927a");
  w.hardDark = Hex("#6e5c4c");
  w.pipeShine = Hex("#d8ffb0");
  w.pipeLight = Hex("#7fe05a");
  w.pipeMid = Hex("#3aa83a");
  w.pipeDark = Hex("#1e6a2e");
  w.woodLight = Hex("#e8b878");
  w.woodMid = Hex("#b47a44");
  w.woodDark = Hex("#7a4a2a");
  w.metalLight = Hex("#e4e8f0");
  w.metalMid = Hex("#a4acbc");
  w.metalDark = Hex("#646c80");
  return w;
}

// The cap starts at pure white and the rock below it is a mid blue-grey, so the snow line stays
// readable against the fill.
WorldLook Snow() {
  WorldLook w;
  w.number = 2;
  w.name = "snow";
  w.outline = Hex("#1c1a34");
  w.cap = CapStyle::Snow;
  w.capLight = Hex("#ffffff");
  w.capMid = Hex("#dceaff");
  w.capDark = Hex("#9fb8e0");
  w.fill = FillStyle::Rock;
  w.fillLight = Hex("#8ea6d2");
  w.fillMid = Hex("#6a80b4");
  w.fillDark = Hex("#4c5c8e");
  w.fillDeep = Hex("#36406a");
  w.brickLight = Hex("#9cc8f0");
  w.brickMid = Hex("#6a98d4");
  w.brickDark = Hex("#3e62a0");
  w.mortar = Hex("#253a6a");
  w.altLight = Hex("#e6f4ff");
  w.altMid = Hex("#b4dcf4");
  w.altDark = Hex("#6aa8d4");
  w.hardLight = Hex("#c4cce0");
  w.hardMid = Hex("#8e98b4");
  w.hardDark = Hex("#5a6284");
  w.pipeShine = Hex("#e8f8ff");
  w.pipeLight = Hex("#8ad4f0");
  w.pipeMid = Hex("#3a94cc");
  w.pipeDark = Hex("#1e5a8e");
  w.woodLight = Hex("#c8a27c");
  w.woodMid = Hex("#946c4e");
  w.woodDark = Hex("#5e4234");
  w.metalLight = Hex("#eef2fa");
  w.metalMid = Hex("#aab4cc");
  w.metalDark = Hex("#68728e");
  return w;
}

// The second block look is teal while the bricks are orange-red, so the two differ in hue and not
// just in brightness.
WorldLook Desert() {
  WorldLook w;
  w.number = 3;
  w.name = "desert";
  w.outline = Hex("#3a1c12");
  w.cap = CapStyle::Sand;
  w.capLight = Hex("#fff0b4");
  w.capMid = Hex("#f6d27e");
  w.capDark = Hex("#d8a450");
  w.fill = FillStyle::Strata;
  w.fillLight = Hex("#f0b46c");
  w.fillMid = Hex("#d88c4a");
  w.fillDark = Hex("#b0643a");
  w.fillDeep = Hex("#84442c");
  w.brickLight = Hex("#f4a478");
  w.brickMid = Hex("#cc6440");
  w.brickDark = Hex("#8c3c2a");
  w.mortar = Hex("#5a2418");
  w.altLight = Hex("#8ee0d0");
  w.altMid = Hex("#3ab4a4");
  w.altDark = Hex("#1e7470");
  w.hardLight = Hex("#f4d4a0");
  w.hardMid = Hex("#c89c64");
  w.hardDark = Hex("#8a6440");
  w.pipeShine = Hex("#fff4d8");
  w.pipeLight = Hex("#f0b060");
  w.pipeMid = Hex("#c8742c");
  w.pipeDark = Hex("#86441e");
  w.woodLight = Hex("#dcae78");
  w.woodMid = Hex("#a87448");
  w.woodDark = Hex("#704a30");
  w.metalLight = Hex("#f0e4c8");
  w.metalMid = Hex("#bca680");
  w.metalDark = Hex("#7e6a50");
  return w;
}

// The bricks are a warm sand colour against the cool violet-grey masonry, which keeps single
// blocks distinct from the wall fill.
WorldLook Castle() {
  WorldLook w;
  w.number = 4;
  w.name = "castle";
  w.outline = Hex("#120e18");
  w.cap = CapStyle::Stone;
  w.capLight = Hex("#c4c4d4");
  w.capMid = Hex("#9494aa");
  w.capDark = Hex("#62627a");
  w.fill = FillStyle::Masonry;
  w.fillLight = Hex("#6e6a84");
  w.fillMid = Hex("#54506a");
  w.fillDark = Hex("#3c384e");
  w.fillDeep = Hex("#28243a");
  w.brickLight = Hex("#e8cc94");
  w.brickMid = Hex("#b8945c");
  w.brickDark = Hex("#7a5e3a");
  w.mortar = Hex("#3e2e22");
  w.altLight = Hex("#d88a6a");
  w.altMid = Hex("#a8523e");
  w.altDark = Hex("#6c2e28");
  w.hardLight = Hex("#b0acc0");
  w.hardMid = Hex("#7e7a94");
  w.hardDark = Hex("#4c4862");
  w.pipeShine = Hex("#f4eaff");
  w.pipeLight = Hex("#b494d8");
  w.pipeMid = Hex("#7c58a8");
  w.pipeDark = Hex("#4a306e");
  w.woodLight = Hex("#b08a68");
  w.woodMid = Hex("#7c5a42");
  w.woodDark = Hex("#4e3628");
  w.metalLight = Hex("#d8dce8");
  w.metalMid = Hex("#9096ac");
  w.metalDark = Hex("#545a70");
  return w;
}

}  // namespace

// The returned reference stays valid until the program ends, since the array is a function-local
// static.
const WorldLook& World(int number) {
  static const std::array<WorldLook, 4> worlds{Grassland(), Snow(), Desert(), Castle()};
  // The mask wraps any number into 0..3 instead of reading outside the array: 1 gives index 0, 4
  // gives 3, 5 gives 0 again, and 0 becomes -1 & 3 = 3, the castle.
  return worlds[static_cast<std::size_t>((number - 1) & 3)];
}

}  // namespace artgen
