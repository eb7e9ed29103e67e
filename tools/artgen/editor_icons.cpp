// The editor-only icons, the same in every world: markers the game does not show (start,
// passages, the boss placeholder, the bonus area's points) and the empty filler.
#include <string>
#include <vector>

#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

const Rgba kInk = Hex("#20141e");

// Editor-only pictures: drawn as a badge so they never pass for level art.
Image Badge(Rgba fill, const std::vector<std::string>& glyph, int size = 16) {
  // The picture is built in layers: fill, border, then the glyph on top.
  Image img(size, size);
  // The fill leaves a one-pixel margin, which the border loop below writes.
  for (int y = 1; y < size - 1; ++y)
    for (int x = 1; x < size - 1; ++x) img.Set(x, y, WithAlpha(fill, 220));
  for (int i = 0; i < size; ++i) {
    img.Set(i, 0, kInk);
    img.Set(i, size - 1, kInk);
    img.Set(0, i, kInk);
    img.Set(size - 1, i, kInk);
  }
  // The longest row sets the glyph's width, so shorter rows do not shift the centring. The halves
  // are whole numbers and an odd leftover pixel goes to the right or the bottom: the 4x7 start
  // glyph in a 16-pixel badge lands at (6, 4).
  int gw = 0;
  for (const auto& r : glyph) gw = std::max(gw, static_cast<int>(r.size()));
  StampAscii(img, glyph, {{'#', ink::White()}, {'k', kInk}}, (size - gw) / 2, (size - static_cast<int>(glyph.size())) / 2);
  return img;
}

}  // namespace

// Each icon is one Badge call, told apart by fill colour and glyph. The path given to Sprite is
// the icon's own, so two entries must not share one.
void WriteEditorIcons(Output& out) {
  out.Sprite("Sprites/Editor/start", Badge(Hex("#30b050"), {"####", "#..#", "#...", "####", "...#", "#..#", "####"}),
             "editor icon: player start");
  out.Sprite("Sprites/Editor/passage_enter",
             Badge(Hex("#2a7ad0"), {"..##..", "..##..", "..##..", "######", ".####.", "..##.."}),
             "editor icon: passage entry (down into the bonus area)");
  // The glyph is the entry arrow turned upside down; a change to one should be made to both.
  out.Sprite("Sprites/Editor/passage_exit",
             Badge(Hex("#d07a2a"), {"..##..", ".####.", "######", "..##..", "..##..", "..##.."}),
             "editor icon: passage exit (back out of the bonus area)");
  out.Sprite("Sprites/Editor/bonus_arrival",
             Badge(Hex("#8a3ad0"), {"#....#", ".#..#.", "..##..", "######", "......", "######"}),
             "editor icon: where the player arrives in the bonus area (map object)");
  // Again a vertical flip, this time of the arrival glyph.
  out.Sprite("Sprites/Editor/bonus_return",
             Badge(Hex("#3aa08a"), {"######", "......", "######", "..##..", ".#..#.", "#....#"}),
             "editor icon: where the bonus area brings the player back (map object)");
  // The only badge at 32 pixels. Its 10x8 glyph is centred at (11, 12).
  out.Sprite("Sprites/Editor/boss_spawn",
             Badge(Hex("#c02a3a"), {"..######..", ".########.", "##..##..##", "##..##..##", "##########",
                                    ".###..###.", "..#.##.#..", "..######.."}, 32),
             "editor icon: boss placeholder");
  out.Sprite("Sprites/Editor/empty", Badge(Hex("#606070"), {"#....#", ".#..#.", "..##..", "..##..", ".#..#.", "#....#"}),
             "editor icon: empty filler entry");
}

}  // namespace artgen
