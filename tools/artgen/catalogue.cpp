// The world tile catalogue shared by the four worlds: what each index is, which sprite it uses
// in each world, and the editor picture Tiled shows for it. From this one table come the
// editor pictures, the four Tiled tilesets and catalogue.json.
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/font.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// The trailing slash lets a caller append a sprite name with or without a "#n" suffix: W(2) +
// "blocks#0" gives "Sprites/World2/blocks#0".
std::string W(int world) { return "Sprites/World" + std::to_string(world) + "/"; }

using SpriteFn = std::function<std::string(int)>;

// The returned function holds its own copy of the name, because it is stored in the static table
// and called long after the argument is gone. The world is filled in only at the call, so one
// entry serves all four worlds.
SpriteFn InWorld(const std::string& name) {
  return [name](int world) { return W(world) + name; };
}
SpriteFn EnemyInWorld(const std::string& name) {
  return [name](int world) { return "Sprites/Enemies/World" + std::to_string(world) + "/" + name; };
}
// The world argument is ignored, which lets pictures that look the same everywhere sit in the same
// table as the per-world ones.
SpriteFn Shared(const std::string& path) {
  return [path](int) { return path; };
}

const Rgba kInk = Hex("#20141e");

// Overlay marks that tell apart entries which share a sprite.
enum class Mark { None, Coin, Mushroom, Flower, Star, Horizontal, Vertical };

// Each output pixel is one whole source pixel, not an average, so no new blended colours appear.
// The integer halving drops the last column or row of an odd size: a width of 17 becomes 8.
Image Shrink(const Image& img) {
  Image out(img.Width() / 2, img.Height() / 2);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      // Keep the most opaque of each 2x2 so thin outlines survive the halving.
      Rgba best;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          const Rgba c = img.Get(x * 2 + i, y * 2 + j);
          // Opacity decides first and brightness breaks a tie. One opaque pixel among three clear
          // ones fills the output pixel; of two equally opaque pixels the lighter one is kept.
          if (c.a > best.a || (c.a == best.a && c.r + c.g + c.b > best.r + best.g + best.b)) best = c;
        }
      out.Set(x, y, best);
    }
  return out;
}

// The picture arrives by value, so the mark goes onto a copy and the sprite held by the output
// stays unmarked. Badges are read from the output too, so the item sprites have to be in it before
// this runs.
Image WithMark(const Output& out, Image img, Mark mark) {
  auto badge = [&](const std::string& ref) {
    const Image small = Shrink(out.Lookup(ref));
    // The half-size badge sits flush in the lower right corner: an 8x8 badge on a 16x16 block
    // starts at (8, 8).
    img.Blit(small, img.Width() - small.Width(), img.Height() - small.Height());
  };
  auto arrow = [&](bool vertical) {
    static const std::vector<std::string> h = {"..k.....k..", ".kwk...kwk.", "kwwwkkkwwwk", ".kwk...kwk.", "..k.....k.."};
    std::vector<std::string> g = h;
    // Only the horizontal arrow is written out. Swapping rows and columns turns its 11x5 grid into
    // the 5x11 vertical one, so both stay in step when the art changes.
    if (vertical) {
      g.assign(h[0].size(), std::string(h.size(), '.'));
      for (std::size_t y = 0; y < h.size(); ++y)
        for (std::size_t x = 0; x < h[y].size(); ++x) g[x][y] = h[y][x];
    }
    const int gw = static_cast<int>(g[0].size()), gh = static_cast<int>(g.size());
    // Centred across the whole width but only within the top 16 rows. On a 48x16 platform the
    // horizontal arrow starts at (18, 5) and the vertical one at (21, 2).
    StampAscii(img, g, {{'k', kInk}, {'w', ink::White()}}, (img.Width() - gw) / 2, (std::min(img.Height(), 16) - gh) / 2);
  };
  switch (mark) {
    case Mark::None: break;
    case Mark::Coin: badge("Sprites/Items/coin#0"); break;
    case Mark::Mushroom: badge("Sprites/Items/mushroom"); break;
    case Mark::Flower: badge("Sprites/Items/flower#0"); break;
    case Mark::Star: badge("Sprites/Items/star#0"); break;
    case Mark::Horizontal: arrow(false); break;
    case Mark::Vertical: arrow(true); break;
  }
  return img;
}

// The editor's pictures of the goal and the castle show them as a level starts: the parts the
// templates (World<N>/Map<N>_52 and _53) add as children stand where those children stand.
Image GoalPicture(const Output& out, int world) {
  const Image& pole = out.Lookup(W(world) + "goal_pole");
  Image img(32, pole.Height());
  img.Blit(pole, 0, 0);
  // The cloth's centre is 7 tiles above the pole's pivot (8 px up from the picture's bottom).
  const int clothTop = pole.Height() - 8 - 7 * 16 - 8;
  // Counting up from the picture's bottom: 8 to the pivot, 112 to the cloth's centre and 8 more to
  // its top edge, 128 in all. A pole 144 px high would put the cloth at y = 16, just right of the
  // pole's 16 px column.
  img.Blit(out.Lookup(W(world) + "goal_flag#0"), 16, clothTop);
  return img;
}

Image CastlePicture(const Output& out, int world) {
  // A copy, so the gate is not painted into the stored castle sprite.
  Image img = out.Lookup(W(world) + "castle");
  // The closed gate (16 x 32, pivot a quarter up) stands 2 tiles right of the castle's pivot,
  // the middle of its bottom-left tile.
  const int pivotX = 8 + 2 * 16, pivotY = img.Height() - 8;
  // The gate's pivot is 8 px from its left and 24 px below its top, so its corner lands at x = 32
  // and at the castle's height minus 32. Its bottom edge is then level with the castle's.
  img.Blit(out.Lookup(W(world) + "gate#0"), pivotX - 8, pivotY - 24);
  return img;
}

}  // namespace

// Built once, on the first call, and shared by reference afterwards. The order of the add calls is
// the data format: an entry's position is its index, its tile id and, plus one, its gid. Inserting
// or moving an entry renumbers everything behind it, including the numbers in template names, so
// existing levels would point at other tiles.
const std::vector<CatalogueEntry>& Catalogue() {
  static const std::vector<CatalogueEntry> entries = [] {
    std::vector<CatalogueEntry> e;
    auto add = [&](const char* key, const char* kind, SpriteFn sprite, Mark mark = Mark::None) {
      CatalogueEntry c;
      // The size before the push is the position the entry is about to take, so indices run from 0
      // without gaps. Loaded and WriteCatalogue rely on this.
      c.index = static_cast<int>(e.size());
      c.key = key;
      c.kind = kind;
      c.sprite = std::move(sprite);
      // Stored as a plain int because Mark is private to this source file while the struct is in
      // the header; WriteCatalogue casts it back.
      c.mark = static_cast<int>(mark);
      e.push_back(std::move(c));
    };
    const char* ground[12][2] = {
        {"ground_top_left", "ground: surface, top-left corner (air above and left)"},
        {"ground_top", "ground: surface (air above)"},
        {"ground_top_right", "ground: surface, top-right corner"},
        {"ground_left", "ground: left edge (air left)"},
        {"ground_fill", "ground: inner fill (also under slopes)"},
        {"ground_right", "ground: right edge"},
        {"ground_bottom_left", "ground: bottom-left corner (air below and left)"},
        {"ground_bottom", "ground: bottom edge"},
        {"ground_bottom_right", "ground: bottom-right corner"},
        {"ground_inner_top_left", "ground: inner corner, air only up-left (foot of a wall rising on the right)"},
        {"ground_inner_top_right", "ground: inner corner, air only up-right (foot of a wall rising on the left)"},
        {"ground_single", "ground: single floating block (air on all sides)"},
    };
    // Takes indices 0 to 11, with the row number doubling as the frame number in the ground sheet.
    // The six slopes below follow the same pattern at 12 to 17.
    for (int i = 0; i < 12; ++i) add(ground[i][0], ground[i][1], InWorld("ground#" + std::to_string(i)));
    const char* slopes[6][2] = {
        {"slope45_up", "slope 45 degrees, rising to the right (fill below)"},
        {"slope45_down", "slope 45 degrees, falling to the right (fill below)"},
        {"slope22_up_low", "slope 22.5 degrees rising, lower half (left of slope22_up_high)"},
        {"slope22_up_high", "slope 22.5 degrees rising, upper half"},
        {"slope22_down_high", "slope 22.5 degrees falling, upper half (left of slope22_down_low)"},
        {"slope22_down_low", "slope 22.5 degrees falling, lower half"},
    };
    for (int i = 0; i < 6; ++i) add(slopes[i][0], slopes[i][1], InWorld("slopes#" + std::to_string(i)));
    add("brick", "destroyable block, holds nothing: breaks when bumped", InWorld("blocks#0"));
    // The brick variants share one sprite, as the bonus blocks after them do, so the mark is all
    // that tells them apart in the editor.
    add("brick_coins", "destroyable block that releases coins (several bumps)", InWorld("blocks#0"), Mark::Coin);
    add("brick_star", "destroyable block that releases a star", InWorld("blocks#0"), Mark::Star);
    add("bonus_coin", "bonus block: coin", InWorld("blocks#2"), Mark::Coin);
    add("bonus_mushroom", "bonus block: mushroom", InWorld("blocks#2"), Mark::Mushroom);
    add("bonus_flower", "bonus block: flower", InWorld("blocks#2"), Mark::Flower);
    add("bonus_star", "bonus block: star", InWorld("blocks#2"), Mark::Star);
    add("bonus_empty", "bonus block holding nothing: only bounces (used look)", InWorld("blocks#1"));
    add("hard_block", "solid block, never breaks", InWorld("blocks#6"));
    add("crumble_block", "crumbling block: breaks in three steps after the player touches it", InWorld("blocks#7"));
    add("pipe_top_left", "pipe mouth, left half", InWorld("pipes#0"));
    add("pipe_top_right", "pipe mouth, right half", InWorld("pipes#1"));
    add("pipe_body_left", "pipe body, left half", InWorld("pipes#2"));
    add("pipe_body_right", "pipe body, right half", InWorld("pipes#3"));
    add("platform_moving_h", "moving platform, solid, horizontal route", InWorld("platforms#0"), Mark::Horizontal);
    add("platform_moving_v", "moving platform, solid, vertical route", InWorld("platforms#0"), Mark::Vertical);
    add("platform_moving_oneway", "moving one-way platform, horizontal route", InWorld("platforms#1"), Mark::Horizontal);
    add("platform_falling", "falling platform: drops once stood on", InWorld("platforms#2"));
    add("oneway_left", "one-way platform, left end", InWorld("oneway#0"));
    add("oneway_middle", "one-way platform, middle", InWorld("oneway#1"));
    add("oneway_right", "one-way platform, right end", InWorld("oneway#2"));
    add("coin", "coin", Shared("Sprites/Items/coin#0"));
    add("water_surface", "water, surface", InWorld("water#0"));
    add("water_body", "water, body", InWorld("water#4"));
    add("ice", "ice surface (low friction)", InWorld("ice"));
    // Both directions come from one sheet: left starts at frame 4, right at frame 0.
    add("conveyor_left", "conveyor running left", InWorld("conveyor#4"));
    add("conveyor_right", "conveyor running right", InWorld("conveyor#0"));
    add("trampoline", "trampoline", InWorld("trampoline#0"));
    add("spikes_up", "trap: spikes on the floor", InWorld("spikes#0"));
    add("spikes_down", "trap: spikes on the ceiling", InWorld("spikes#1"));
    add("lava_surface", "trap: lava, surface", InWorld("lava#0"));
    add("lava_body", "trap: lava, body", InWorld("lava#4"));
    add("start", "marker: player start (invisible in play)", Shared("Sprites/Editor/start"));
    add("checkpoint", "marker: checkpoint", InWorld("checkpoint#0"));
    add("goal_flag", "marker: goal flag and pole (stops the camera)", InWorld("goal_pole"));
    add("castle_gate", "marker: castle with its gate (clears the level)", InWorld("castle"));
    add("passage_enter", "passage marker, entry: leads into the bonus area (invisible)", Shared("Sprites/Editor/passage_enter"));
    add("passage_exit", "passage marker, exit: leads out of the bonus area (invisible)", Shared("Sprites/Editor/passage_exit"));
    add("boss_spawn", "boss placeholder: creates the level's boss (invisible)", Shared("Sprites/Editor/boss_spawn"));
    add("enemy_walker", "enemy: walker (stompable)", EnemyInWorld("walker#0"));
    add("enemy_snail", "enemy: snail (shell)", EnemyInWorld("snail#0"));
    add("enemy_flyer", "enemy: flyer (glides at the player)", EnemyInWorld("flyer#0"));
    add("enemy_hopper", "enemy: hopper (jumps)", EnemyInWorld("hopper#0"));
    add("enemy_thrower", "enemy: thrower (throws seeds)", EnemyInWorld("thrower#0"));
    const char* decoKinds[6] = {"decoration: small ground plant or clutter", "decoration: tall feature",
                                "decoration: fence", "decoration: sign", "decoration: sky piece",
                                "decoration: background mound"};
    for (int d = 0; d < 6; ++d) {
      // The key is copied into a std::string inside add, so the temporary behind c_str() lives
      // long enough. The number d is captured by value and picks a slot in DecorationNames:
      // decoration_2 is "tree" in World 1 and "cactus" in World 3.
      add(("decoration_" + std::to_string(d + 1)).c_str(), decoKinds[d],
          [d](int world) { return W(world) + DecorationNames(world)[static_cast<std::size_t>(d)]; });
    }
    // Index 68: loaded only for Worlds 3 and 4; for Worlds 1 and 2 it is a filler.
    add("spike_ball", "trap: spiked ball moving along a route (Worlds 3 and 4 only)",
        [](int world) { return world >= 3 ? W(world) + "spikeball#0" : std::string("Sprites/Editor/empty"); });
    // Index 69, the first entry that is a filler in all four worlds.
    add("empty", "filler: empty entry", Shared("Sprites/Editor/empty"));
    // Two fillers that a level uses as map objects to place its bonus area (read by LevelLoad).
    add("bonus_area_arrival", "filler; marks the bonus area's arrival point (see Bonus areas)",
        Shared("Sprites/Editor/bonus_arrival"));
    add("bonus_area_return", "filler; marks the point the bonus area returns to (see Bonus areas)",
        Shared("Sprites/Editor/bonus_return"));
    return e;
  }();
  return entries;
}

// The loaded entries form an unbroken run from 0, so one limit is enough: index 68 is loaded in
// World 3 but not in World 2, and 69 to 71 never are. A new loaded entry must go before the
// fillers, and both limits must move with it.
bool Loaded(int world, int index) { return index < (world >= 3 ? 69 : 68); }

// A filler that the game reads by its gid, so the editor shows what it marks.
bool MarkerFiller(const std::string& key) { return key.rfind("bonus_area_", 0) == 0; }

// The single source of these paths: the writer, the tileset and the preview all use it. The index
// is padded to two digits, so World 1, index 5 gives "Sprites/Editor/World1/05".
std::string EditorPicture(int world, int index) {
  char name[64];
  std::snprintf(name, sizeof name, "Sprites/Editor/World%d/%02d", world, index);
  return name;
}

void WriteCatalogue(Output& out) {
  const auto& entries = Catalogue();
  // Each world takes two passes over the entries. The first makes and stores the pictures, because
  // the tileset header needs the largest width and height before any tile is written.
  for (int world = 1; world <= 4; ++world) {
    std::ostringstream tsx;
    int maxW = 16, maxH = 16;
    std::vector<Image> pictures;
    for (const auto& e : entries) {
      Image pic;
      // This test has to come first. The two marker entries are not loaded in any world, so the
      // next branch would give them the empty picture.
      if (MarkerFiller(e.key)) pic = out.Lookup(e.sprite(world));
      else if (!Loaded(world, e.index)) pic = out.Lookup("Sprites/Editor/empty");
      else if (e.key == "goal_flag") pic = GoalPicture(out, world);
      else if (e.key == "castle_gate") pic = CastlePicture(out, world);
      else pic = WithMark(out, out.Lookup(e.sprite(world)), static_cast<Mark>(e.mark));
      // Slope sprites hang their surface band into the tile below; Tiled shows just the tile.
      if (e.key.rfind("slope", 0) == 0) pic = pic.Crop(0, 0, 16, 16);
      maxW = std::max(maxW, pic.Width());
      maxH = std::max(maxH, pic.Height());
      out.Sprite(EditorPicture(world, e.index), pic, "editor picture");
      pictures.push_back(pic);
    }
    // The tile count is a fixed 72 and has to match the number of entries. Zero columns marks a
    // tileset made of separate images instead of one sheet.
    tsx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"World" << world << "\" tilewidth=\"" << maxW
        << "\" tileheight=\"" << maxH << "\" tilecount=\"72\" columns=\"0\">\n"
        << " <grid orientation=\"orthogonal\" width=\"16\" height=\"16\"/>\n";
    for (const auto& e : entries) {
      const bool loaded = Loaded(world, e.index);
      const Image& pic = pictures[static_cast<std::size_t>(e.index)];
      // A filler is written with kind "empty" and no template, so spike_ball is "empty" in World 1
      // but names "World3/Map3_68" in World 3. The two markers keep their key yet have no
      // template. The image path climbs out of the Tilesets folder first.
      tsx << " <tile id=\"" << e.index << "\">\n  <properties>\n"
          << "   <property name=\"kind\" value=\"" << (loaded || MarkerFiller(e.key) ? e.key : "empty") << "\"/>\n"
          << "   <property name=\"template\" value=\""
          << (loaded ? "World" + std::to_string(world) + "/Map" + std::to_string(world) + "_" + std::to_string(e.index) : "")
          << "\"/>\n  </properties>\n"
          << "  <image width=\"" << pic.Width() << "\" height=\"" << pic.Height() << "\" source=\"../"
          << EditorPicture(world, e.index).substr(0) << ".png\"/>\n </tile>\n";
    }
    tsx << "</tileset>\n";
    out.Text("Tilesets/World" + std::to_string(world) + ".tsx", tsx.str());
  }

  std::ostringstream json;
  json << "{\n  \"entries\": [\n";
  for (const auto& e : entries) {
    // Text is inserted without escaping, so keys, kinds and sprite names must stay free of double
    // quotes and backslashes.
    json << "    {\"index\": " << e.index << ", \"gid\": " << e.index + 1 << ", \"key\": \"" << e.key
         << "\", \"kind\": \"" << e.kind << "\", \"sprites\": [";
    for (int world = 1; world <= 4; ++world)
      json << (world > 1 ? ", " : "") << "\"" << (Loaded(world, e.index) ? e.sprite(world) : "") << "\"";
    // JSON allows no comma after the last element: at index 71 of 72 entries the test is 72 < 72,
    // which leaves it out.
    json << "]}" << (e.index + 1 < static_cast<int>(entries.size()) ? "," : "") << "\n";
  }
  json << "  ]\n}\n";
  out.Text("Tilesets/catalogue.json", json.str());
}

// Reads the editor pictures back from the output, so WriteCatalogue has to run first. The sheet
// has 12 by 6 cells, exactly enough for 72 entries; more would need another row.
Image CataloguePreview(const Output& out, int world) {
  const int cell = 52, cols = 12;
  Image sheet(cols * cell, 6 * cell, Hex("#3a3a4a"));
  for (const auto& e : Catalogue()) {
    // Index 40 goes to column 4, row 3, so its cell starts at (208, 156).
    const int cx = (e.index % cols) * cell, cy = (e.index / cols) * cell;
    sheet.FillRect(cx + 1, cy + 1, cell - 2, cell - 2, Hex("#8cb8e0"));
    Image pic = out.Lookup(EditorPicture(world, e.index));
    while (pic.Width() > cell - 4 || pic.Height() > cell - 12) pic = Shrink(pic);
    // Pictures stand 2 px above the cell's lower edge, and the 40 px height limit keeps the top 10
    // px free for the number. A 32x48 tree is halved once to 16x24 and drawn 18 px in and 26 px
    // down.
    sheet.Blit(pic, cx + (cell - pic.Width()) / 2, cy + cell - 2 - pic.Height());
    sheet.Blit(RenderText(std::to_string(e.index), 1, ink::White(), kInk), cx + 1, cy + 1);
  }
  return sheet.Scaled(2);
}

std::string CatalogueMarkdown() {
  std::ostringstream md;
  md << "| k | gid | key | kind | World 1 | World 2 | World 3 | World 4 |\n|---|---|---|---|---|---|---|---|\n";
  for (const auto& e : Catalogue()) {
    md << "| " << e.index << " | " << e.index + 1 << " | `" << e.key << "` | " << e.kind;
    for (int world = 1; world <= 4; ++world) {
      // Goes by Loaded alone, so the two bonus area markers also read "(filler)" here although
      // they have pictures of their own.
      std::string s = Loaded(world, e.index) ? e.sprite(world) : "(filler)";
      if (s.rfind("Sprites/", 0) == 0) s = s.substr(8);
      md << " | " << s;
    }
    md << " |\n";
  }
  return md.str();
}

}  // namespace artgen
