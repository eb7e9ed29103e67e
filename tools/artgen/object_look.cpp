/*
 * Builds four colour tables, one per world, and hands them out through a single lookup. The
 * grassland function fills in a complete table; the other three start from a copy of it and
 * overwrite what differs, so a colour they leave out silently stays the grassland one. The lookup
 * builds all four on its first call, keeps them for the rest of the run and returns references, so
 * callers share the same read-only tables. Nothing is drawn here: a table holds only colours, the
 * water's opacity and the snow-on-roofs flag.
 */
#include "tools/artgen/object_look.h"

#include <array>

namespace artgen {

namespace {

// The arguments run light, mid, dark, the order in which Shades declares its fields. All three are
// plain strings, so a swapped pair still compiles and merely turns the shading round.
Shades S(const char* light, const char* mid, const char* dark) { return {Hex(light), Hex(mid), Hex(dark)}; }

// The grassland is the look the game was first drawn in: clear pond water, steel spikes, a red
// trampoline and a brown stone keep with red roofs.
ObjectLook Grassland() {
  // Set every colour here, including any field added later, because the other worlds inherit from
  // this table. Only snowOnRoofs is left to its default of false.
  ObjectLook o;
  o.outline = Hex("#20141e");
  o.water = S("#bff0ff", "#3aa0e8", "#2466c0");
  // An alpha out of 255, so 190 lets about a quarter of the background through. The range goes
  // from 185 in the snow to 215 in the castle.
  o.waterAlpha = 190;
  o.lava = S("#ffe070", "#ff7a1e", "#c8301e");
  o.spikes = S("#f0f4ff", "#a8b0c8", "#5c6480");
  o.ice = S("#f0fcff", "#a8e4f8", "#5ab0e0");
  o.iceEdge = Hex("#3a7cc0");
  o.iceGlint = Hex("#ffffff");
  o.belt = Hex("#4a4e62");
  o.beltLight = Hex("#7c8098");
  o.roller = Hex("#b4bccc");
  o.rollerDark = Hex("#6c7488");
  o.beltArrow = Hex("#ffcc3a");
  o.pad = S("#ffb0b8", "#ff5a6e", "#b0283c");
  o.springLight = Hex("#c8ccd8");
  o.springDark = Hex("#6c7088");
  o.checkpointPole = Hex("#d8dce8");
  o.checkpointPoleDark = Hex("#8a90a8");
  o.checkpointFoot = Hex("#6c7088");
  o.flagDown = S("#c0c4d4", "#9aa0b4", "#5c627a");
  o.flagUp = S("#ffffff", "#48d070", "#23884a");
  o.goalPole = Hex("#e8ecf4");
  o.goalPoleDark = Hex("#9aa0b8");
  o.goalFlag = S("#a8f0b8", "#48d070", "#23884a");
  o.goalEmblem = Hex("#ffffff");
  o.plinth = S("#c0ae98", "#8a7a6a", "#5a4c40");
  o.stoneLight = Hex("#d8ccc0");
  o.stoneMid = Hex("#b0a090");
  o.stoneDark = Hex("#7a6a5e");
  o.stoneDeep = Hex("#4a3e38");
  o.roof = Hex("#c8402e");
  o.roofLight = Hex("#ff8a6a");
  o.windowLight = Hex("#ffd070");
  o.doorwayDark = Hex("#20161a");
  o.portcullis = Hex("#3a2c28");
  o.door = Hex("#8a5a34");
  o.doorDark = Hex("#5c3a22");
  // The same green as the middle shade of the goal flag and of the raised checkpoint cloth. They
  // are separate literals, so a new flag colour has to be entered in each.
  o.pennant = Hex("#48d070");
  return o;
}

// Snow: pale icy water, icicle spikes, blue steel and a frosted keep with snow on its roofs.
ObjectLook Snow() {
  // Keeps the grassland's lava, ice glint and goal emblem, which are not set below.
  ObjectLook o = Grassland();
  o.outline = Hex("#1c1a34");
  o.water = S("#eefcff", "#6cc8f0", "#3a88d0");
  o.waterAlpha = 185;
  o.spikes = S("#ffffff", "#d0e6fc", "#7e9ed2");
  o.ice = S("#ffffff", "#c8eefc", "#84c8ec");
  o.iceEdge = Hex("#4a86c8");
  o.belt = Hex("#3a4664");
  o.beltLight = Hex("#6878a0");
  o.roller = Hex("#dce6f4");
  o.rollerDark = Hex("#7686a8");
  o.beltArrow = Hex("#86e6ff");
  o.pad = S("#c4e8ff", "#4aa4e8", "#2a62a8");
  o.springLight = Hex("#e4ecf8");
  o.springDark = Hex("#6a7a9c");
  o.checkpointPole = Hex("#eef2fa");
  o.checkpointPoleDark = Hex("#8a98b8");
  o.checkpointFoot = Hex("#5a6a90");
  o.flagDown = S("#d8e2f4", "#a8b6d4", "#66749a");
  o.flagUp = S("#ffffff", "#4ab4f0", "#1e6aae");
  o.goalPole = Hex("#f4f8ff");
  o.goalPoleDark = Hex("#98a6c8");
  o.goalFlag = S("#c0ecff", "#3a9ae0", "#1e5a9e");
  o.plinth = S("#dce6f4", "#a8b6d2", "#687696");
  o.stoneLight = Hex("#eef4fc");
  o.stoneMid = Hex("#c2cee2");
  o.stoneDark = Hex("#8896b6");
  o.stoneDeep = Hex("#4c5678");
  o.roof = Hex("#3a64b4");
  o.roofLight = Hex("#8ab4f0");
  // This is the one table that turns the flag on. Setting it in Grassland instead would pass it to
  // every world that copies from there.
  o.snowOnRoofs = true;
  o.windowLight = Hex("#ffe49a");
  o.doorwayDark = Hex("#161a2e");
  o.portcullis = Hex("#2c3450");
  o.door = Hex("#7a5a44");
  o.doorDark = Hex("#4e3a30");
  o.pennant = Hex("#4ab4f0");
  return o;
}

// Desert: turquoise oasis water, bone-pale spikes, salt for ice, a sandstone trampoline on brass
// springs and a sandstone keep with turquoise roofs.
ObjectLook Desert() {
  // Lava, ice glint and the false snowOnRoofs come through unchanged from the grassland.
  ObjectLook o = Grassland();
  o.outline = Hex("#3a1c12");
  o.water = S("#c8fff4", "#2cc6b6", "#12868e");
  o.waterAlpha = 200;
  o.spikes = S("#fff4dc", "#dcc49c", "#9a7c58");
  o.ice = S("#ffffff", "#f2ecee", "#d4c6ce");
  o.iceEdge = Hex("#a08894");
  o.belt = Hex("#5c4030");
  o.beltLight = Hex("#8c6a4c");
  o.roller = Hex("#f0e4c8");
  o.rollerDark = Hex("#9a8460");
  o.beltArrow = Hex("#5ae0d0");
  o.pad = S("#fbe4b4", "#e0ae6c", "#a8743e");
  o.springLight = Hex("#f4d88a");
  o.springDark = Hex("#8a6a30");
  o.checkpointPole = Hex("#f0e4c8");
  o.checkpointPoleDark = Hex("#a08a64");
  o.checkpointFoot = Hex("#8a6440");
  o.flagDown = S("#b4d4cc", "#7aa49a", "#4a6a62");
  o.flagUp = S("#ffffff", "#3ab4a4", "#1e7470");
  o.goalPole = Hex("#fff4dc");
  o.goalPoleDark = Hex("#b8a07c");
  o.goalFlag = S("#a8f4e8", "#3ab4a4", "#1e7470");
  o.goalEmblem = Hex("#fff0b4");
  o.plinth = S("#f4d4a0", "#c89c64", "#8a6440");
  o.stoneLight = Hex("#f8e0b0");
  o.stoneMid = Hex("#dcb47c");
  o.stoneDark = Hex("#a87c4c");
  o.stoneDeep = Hex("#6a4428");
  o.roof = Hex("#2a9c94");
  o.roofLight = Hex("#7ee0d4");
  o.windowLight = Hex("#fff0a0");
  o.doorwayDark = Hex("#2a140e");
  o.portcullis = Hex("#4a2a1a");
  o.door = Hex("#9a6a3a");
  o.doorDark = Hex("#6a4424");
  // Unlike in the other worlds, the pennant does not repeat a flag colour: it is orange-red, while
  // both raised flags are turquoise like the roofs.
  o.pennant = Hex("#e0603c");
  return o;
}

// Castle: dark moat water, deep red lava, iron spikes and springs, the banner's red on the
// trampoline, checkpoint and goal flag, and a grey-stone keep with slate roofs.
ObjectLook Castle() {
  // The only world with its own lava. Of the colours, just the ice glint is inherited.
  ObjectLook o = Grassland();
  o.outline = Hex("#120e18");
  o.water = S("#7aa4a8", "#2c5058", "#182c36");
  o.waterAlpha = 215;
  o.lava = S("#ffc060", "#e8481e", "#9a1a12");
  o.spikes = S("#d4d8e4", "#8c90a4", "#4a4e62");
  o.ice = S("#e4eeff", "#9cb8dc", "#6484b4");
  o.iceEdge = Hex("#3a4c78");
  o.belt = Hex("#2e2a38");
  o.beltLight = Hex("#56506a");
  o.roller = Hex("#9096ac");
  o.rollerDark = Hex("#545a70");
  o.beltArrow = Hex("#ffd84a");
  o.pad = S("#e86a78", "#b02a3a", "#6e1424");
  o.springLight = Hex("#9096ac");
  o.springDark = Hex("#454a5e");
  o.checkpointPole = Hex("#b8bccc");
  o.checkpointPoleDark = Hex("#5c6278");
  o.checkpointFoot = Hex("#3c384e");
  // These are the same three reds as the goal flag. The raised cloth below is red as well, so the
  // two checkpoint states differ by its gold light shade and its brighter middle red, #e04a5a
  // against #b02a3a.
  o.flagDown = S("#e04a5a", "#b02a3a", "#6e1424");
  o.flagUp = S("#ffd84a", "#e04a5a", "#8e2434");
  o.goalPole = Hex("#d8dce8");
  o.goalPoleDark = Hex("#7a8098");
  o.goalFlag = S("#e04a5a", "#b02a3a", "#6e1424");
  o.goalEmblem = Hex("#ffd84a");
  o.plinth = S("#a8a8bc", "#7e7a94", "#4c4862");
  o.stoneLight = Hex("#b8b8c8");
  o.stoneMid = Hex("#8a8aa0");
  o.stoneDark = Hex("#5c5c74");
  o.stoneDeep = Hex("#34344a");
  o.roof = Hex("#4a3c6a");
  o.roofLight = Hex("#7a68a0");
  o.windowLight = Hex("#ffc850");
  o.doorwayDark = Hex("#0e0a12");
  o.portcullis = Hex("#2a2630");
  o.door = Hex("#6a4a34");
  o.doorDark = Hex("#402c20");
  o.pennant = Hex("#b02a3a");
  return o;
}

}  // namespace

// Worlds count from 1 and the order of the array fixes which is which, so 1 gives Grassland and 4
// gives Castle.
const ObjectLook& Objects(int world) {
  static const std::array<ObjectLook, 4> looks{Grassland(), Snow(), Desert(), Castle()};
  // The mask wraps instead of failing: world 5 gives (5 - 1) & 3 = 0, the grassland again. It
  // works because four is a power of two; a fifth table would need a different index calculation.
  return looks[static_cast<std::size_t>((world - 1) & 3)];
}

}  // namespace artgen
