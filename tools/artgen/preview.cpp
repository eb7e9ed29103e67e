/*
 * Renders PNG sheets from which the generated art can be judged, fetching finished images from the
 * Output by name and frame number. WritePreviews packs the frames of each folder into a sheet,
 * then adds a mock scene and a catalogue picture for worlds 1 to 4 and a sample of the font.
 * ZoomPreview and BackdropPreview are separate entry points with their own target file. The
 * sections that draw the art have to run first, since Lookup reads what they wrote.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/font.h"
#include "tools/artgen/image.h"
#include "tools/artgen/sections.h"

namespace artgen {

namespace {

// A small made-up stretch of level per world, to judge how the tiles join.
Image MockScene(const Output& out, int world) {
  // Twenty columns by eleven rows of 16 px cells, the same 320x176 as the backdrop crop below. A
  // character without an entry in refs, such as the dot, leaves the backdrop showing.
  static const std::vector<std::string> map = {
      "....................",
      "....................",
      "....................",
      "......u..B?BU.......",
      "....................",
      ".qe.............Pp..",
      ".ad....12ww34...Ll..",
      ".ad./wwssssssw\\.Ll..",
      "wiowssssssssssswwwe.",
      "ssssssssssssssssssd.",
      "ssssssssssssssssssd.",
  };
  const std::string w = "Sprites/World" + std::to_string(world) + "/";
  // The number after # is a frame's position in its sheet, so this table depends on the order of
  // the frames in world_tiles.cpp: blocks#2 is the first bonus frame, blocks#6 the hard block.
  const std::map<char, std::string> refs = {
      {'q', w + "ground#0"}, {'w', w + "ground#1"}, {'e', w + "ground#2"}, {'a', w + "ground#3"},
      {'s', w + "ground#4"}, {'d', w + "ground#5"}, {'i', w + "ground#9"}, {'o', w + "ground#10"},
      {'u', w + "ground#11"}, {'/', w + "slopes#0"}, {'\\', w + "slopes#1"}, {'1', w + "slopes#2"},
      {'2', w + "slopes#3"}, {'3', w + "slopes#4"}, {'4', w + "slopes#5"}, {'B', w + "blocks#0"},
      {'?', w + "blocks#2"}, {'U', w + "blocks#1"}, {'H', w + "blocks#6"}, {'P', w + "pipes#0"},
      {'p', w + "pipes#1"}, {'L', w + "pipes#2"}, {'l', w + "pipes#3"},
  };
  const char* backdrops[4] = {"jungle", "snow", "desert", "castle"};
  Image scene = out.Lookup(std::string("Sprites/Backgrounds/") + backdrops[world - 1]).Crop(40, 60, 320, 176);
  // Slopes wait for the second pass because their images are 32 px tall and reach into the row
  // below, whose ground tiles would otherwise be drawn later and cover them.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t r = 0; r < map.size(); ++r)
      for (std::size_t c = 0; c < map[r].size(); ++c) {
        const auto it = refs.find(map[r][c]);
        if (it == refs.end()) continue;
        const bool slope = it->second.find("slopes") != std::string::npos;
        if ((pass == 1) != slope) continue;
        scene.Blit(out.Lookup(it->second), static_cast<int>(c) * 16, static_cast<int>(r) * 16);
      }
  // A few characters and pickups where they would stand (top-left corners in pixels).
  const std::vector<std::pair<std::string, std::pair<int, int>>> actors = {
      {w + DecorationNames(world)[4], {180, 8}},       {w + DecorationNames(world)[1], {0, 32}},
      {w + DecorationNames(world)[0], {96, 96}},       {"Sprites/Player/mushroom#3", {82, 80}},
      {"Sprites/Enemies/World1/walker#0", {160, 80}},          {"Sprites/Enemies/World1/snail#0", {232, 96}},
      {"Sprites/Items/coin#0", {112, 32}},              {"Sprites/Items/coin#1", {128, 32}},
      {"Sprites/Items/mushroom", {176, 32}},            {"Sprites/Enemies/World1/flyer#1", {220, 40}},
      {w + "checkpoint#1", {290, 96}},      {"Sprites/UI/icons#0", {4, 4}},
      {"Sprites/UI/icons#2", {36, 4}},
  };
  for (const auto& [ref, at] : actors) scene.Blit(out.Lookup(ref), at.first, at.second);
  return scene;
}

}  // namespace

// Contact sheets for reviewing the art at 4x: one per top folder under Sprites/.
void WritePreviews(const Output& out, const std::string& dir) {
  std::map<std::string, std::vector<const SpriteRecord*>> groups;
  for (const auto& [path, rec] : out.Records()) {
    // Sprites/World1/ground becomes World1/ground and then World1.
    std::string group = path.substr(std::string("Sprites/").size());
    group = group.substr(0, group.find('/'));
    groups[group].push_back(&rec);
  }
  const int scale = 4, maxWidth = 1200;
  for (const auto& [group, recs] : groups) {
    // Shelf packing of every frame, each on a checker so transparency shows.
    struct Place { const Image* img; int x, y; };
    std::vector<Place> places;
    int x = 4, y = 4, shelf = 0, width = 0;
    for (const auto* rec : recs) {
      for (const auto& f : rec->frames) {
        const int w = f.image.Width() * scale, h = f.image.Height() * scale;
        // A 16 px frame takes 64 + 4, so 17 of one sheet fit on a shelf: the next would start at x
        // 1160 and need 1228. The test x > 4 keeps a frame wider than the sheet on the current
        // shelf instead of leaving an empty one behind.
        if (x + w + 4 > maxWidth && x > 4) {
          x = 4;
          y += shelf + 4;
          shelf = 0;
        }
        places.push_back({&f.image, x, y});
        x += w + 4;
        shelf = std::max(shelf, h);
        width = std::max(width, x);
      }
      x += 12;  // gap between sprites
    }
    // Width follows the widest shelf but stops at 1216, so a 480 px picture, 1920 px at this
    // scale, is cut off at the right. The last shelf's height is not in y yet, hence y + shelf.
    Image sheet(std::min(std::max(width, 8), maxWidth + 16), y + shelf + 4, Hex("#303040"));
    for (const auto& p : places) {
      const Image big = p.img->Scaled(scale);
      for (int j = 0; j < big.Height(); ++j)
        for (int i = 0; i < big.Width(); ++i)
          sheet.Set(p.x + i, p.y + j, ((i / 8 + j / 8) % 2) ? Hex("#8a8a9a") : Hex("#a4a4b4"));
      sheet.Blit(big, p.x, p.y);
    }
    SavePng((std::filesystem::path(dir) / (group + ".png")).string(), sheet);
  }
  for (int w = 1; w <= 4; ++w) {
    const Image scene = MockScene(out, w);
    SavePng((std::filesystem::path(dir) / ("scene" + std::to_string(w) + ".png")).string(), scene.Scaled(3));
    SavePng((std::filesystem::path(dir) / ("catalogue" + std::to_string(w) + ".png")).string(), CataloguePreview(out, w));
  }
  // The font as the game sets it: cells from the sheet at their own pen steps, over a backdrop.
  const std::vector<std::string> lines = {"LEVEL 7 READY!!!", "Coins x12  Time 245", "The quick brown fox jumps",
                                          "over the lazy dog? [0-9] {ok}"};
  Image text = out.Lookup("Sprites/Backgrounds/jungle").Crop(0, 0, 200, 48);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    int pen = 4;
    // The cell is the code minus 32, so 'A' (65) is font#33, and the sample must stay within 32 to
    // 126. GlyphAdvance is also what WriteUi stores as the font's widths.
    for (char c : lines[l]) {
      text.Blit(out.Lookup("Sprites/UI/font#" + std::to_string(c - 32)), pen, 2 + static_cast<int>(l) * kFontLineHeight);
      pen += GlyphAdvance(c);
    }
  }
  SavePng((std::filesystem::path(dir) / "font_sample.png").string(), text.Scaled(4));
}

}  // namespace artgen

namespace artgen {
// Debug helper: a few cells side by side at a large scale.
void ZoomPreview(const Output& out, const std::vector<std::string>& refs, const std::string& file, int scale) {
  int w = 0, h = 0;
  for (const auto& r : refs) {
    // Sums in art pixels and scales later: two 16 px cells at scale 8 give w 36, a sheet 288 px
    // wide and the second cell at x 144.
    w += out.Lookup(r).Width() + 2;
    h = std::max(h, out.Lookup(r).Height());
  }
  Image sheet(w * scale, h * scale, Hex("#9ab0c8"));
  int x = 0;
  for (const auto& r : refs) {
    sheet.Blit(out.Lookup(r).Scaled(scale), x * scale, 0);
    x += out.Lookup(r).Width() + 2;
  }
  SavePng(file, sheet);
}
}  // namespace artgen

namespace artgen {
// Debug helper: the five backdrops in one picture.
void BackdropPreview(const Output& out, const std::string& file) {
  const char* names[5] = {"jungle", "cave", "snow", "desert", "castle"};
  // Two columns and three rows of 480x270 with 4 px gaps. The fifth picture lands at (0, 548) and
  // the sixth place stays black.
  Image sheet(480 * 2 + 4, 270 * 3 + 8, Hex("#000000"));
  for (int i = 0; i < 5; ++i)
    sheet.Blit(out.Lookup(std::string("Sprites/Backgrounds/") + names[i]), (i % 2) * 484, (i / 2) * 274);
  SavePng(file, sheet);
}
}  // namespace artgen
