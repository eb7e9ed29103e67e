// Interface art: font, icons, buttons (with pressed looks), panels, level tiles, star ratings,
// on-screen touch controls and the title.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"
#include "tools/artgen/font.h"
#include "tools/artgen/sections.h"
#include "tools/artgen/ui_parts.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

const Rgba kInk = Hex("#20141e");

}  // namespace

// One drawing serves both states and just the palette is swapped, so the full and the empty heart
// have the same silhouette. The shape is 13 by 11 and stamped at (1, 2), covering x 1 to 13 and y
// 2 to 12. The k cells are its outline, which is why Outline is not called here.
Image Heart(bool full) {
  static const std::vector<std::string> shape = {
      "..kkk...kkk..", ".kRRRk.kRRRk.", "kRWWRRkRRRRRk", "kRWRRRRRRRRRk", "kRRRRRRRRRRDk", ".kRRRRRRRRDk.",
      "..kRRRRRRDk..", "...kRRRRDk...", "....kRRDk....", ".....kDk.....", "......k......",
  };
  Palette p = {{'k', kInk}, {'R', Hex("#ff4a5a")}, {'W', Hex("#ffc8d0")}, {'D', Hex("#b01c3a")}};
  if (!full) p = {{'k', kInk}, {'R', Hex("#5a4a5e")}, {'W', Hex("#7a6a7e")}, {'D', Hex("#3a2e3e")}};
  Image img(16, 16);
  StampAscii(img, shape, p, 1, 2);
  return img;
}

Image CoinIcon() {
  Image img(16, 16);
  ShadedEllipse(img, 8, 8, 6, 6.5f, ink::GoldShine(), ink::GoldLight(), ink::GoldDark());
  FillEllipse(img, 8, 8, 3.5f, 4.5f, ink::GoldMid());
  FillRect(img, 7, 5, 2, 6, ink::GoldShine());
  Outline(img, kInk);
  return img;
}

Image Clock() {
  Image img(16, 16);
  FillEllipse(img, 8, 8.5f, 6.5f, 6.5f, Hex("#e8eef8"));
  FillEllipse(img, 8, 8.5f, 5.2f, 5.2f, ink::White());
  FillRect(img, 6, 0, 4, 2, Hex("#c8302e"));
  Line(img, 8, 9, 8, 5, kInk);
  Line(img, 8, 9, 11, 9, kInk);
  for (auto [x, y] : {std::pair{8, 4}, {12, 8}, {8, 13}, {4, 8}}) img.Set(x, y, Hex("#8a90a8"));
  Outline(img, kInk);
  return img;
}

// Builds a five-pointed star from ten points that alternate between the outer radius and 45 % of
// it. For size 16 the centre is 8 and the radius 7.36, so the notches lie 3.31 from the centre and
// the first tip is at (8, 1.14). The measures derive from size, so larger stars keep these
// proportions.
Image StarIcon(bool full, int size) {
  Image img(size, size);
  const float c = size / 2.0f, r = size * 0.46f;
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is straight up because y grows downwards, and steps by 36.
    const float a = -1.5708f + i * 0.6283f;
    const float rr = (i % 2) ? r * 0.45f : r;
    pts.push_back({c + rr * std::cos(a), c + 0.5f + rr * std::sin(a)});
  }
  FillPolygon(img, pts, full ? ink::GoldLight() : Hex("#5a5468"));
  std::vector<std::pair<float, float>> inner;
  // The highlight is the same star at half size, moved half a pixel up and left: the tip at (8,
  // 1.14) goes to (7.5, 4.32).
  for (auto [x, y] : pts) inner.push_back({c + (x - c) * 0.5f - 0.5f, c + 0.5f + (y - c - 0.5f) * 0.5f - 0.5f});
  FillPolygon(img, inner, full ? ink::GoldShine() : Hex("#7a7488"));
  Outline(img, kInk);
  return img;
}

namespace {

Image Lock() {
  Image img(16, 16);
  FillRect(img, 3, 7, 10, 8, Hex("#f0b030"));
  FillRect(img, 3, 7, 10, 1, Hex("#ffe080"));
  FillRect(img, 3, 14, 10, 1, Hex("#a86a14"));
  // The shackle comes after the body and runs down to y 7, the body's top row, so the two parts
  // join without a gap.
  for (int y = 2; y < 8; ++y) {
    img.Set(5, y, Hex("#b8bccc"));
    img.Set(10, y, Hex("#b8bccc"));
  }
  for (int x = 5; x <= 10; ++x) img.Set(x, 2, Hex("#b8bccc"));
  img.Set(6, 1, Hex("#b8bccc"));
  img.Set(9, 1, Hex("#b8bccc"));
  FillRect(img, 7, 9, 2, 3, kInk);
  Outline(img, kInk);
  return img;
}

// 12x12 white glyphs for buttons.
const std::vector<std::string>& ButtonGlyph(int i) {
  // The position in this table is the glyph number, and names and tints in WriteUi follow the same
  // order, so a new glyph has to go into all three. The index is not checked and must be 0 to 11.
  // Row counts differ (play has 11, pause 10, back 9), which RoundButton allows for when centring.
  static const std::vector<std::vector<std::string>> g = {
      {"..#.........", "..###.......", "..#####.....", "..#######...", "..#########.", "..##########",
       "..#########.", "..#######...", "..#####.....", "..###.......", "..#........."},  // play
      {"............", ".###....###.", ".###....###.", ".###....###.", ".###....###.", ".###....###.",
       ".###....###.", ".###....###.", ".###....###.", ".###....###."},  // pause
      {"....#.......", "...##.......", "..###.......", ".##########.", "###########.", ".##########.",
       "..###.......", "...##.......", "....#......."},  // back
      {"...#####....", "..#######.#.", ".###...#####", ".##.....####", "##.....#####", "##..........",
       "##........##", ".##......##.", ".###....###.", "..########..", "...######..."},  // retry
      {"#.....#.....", "##....##....", "###...###...", "####..####..", "#####.#####.", "####..####..",
       "###...###...", "##....##....", "#.....#....."},  // next
      {".....#......", "....##...#..", "...###....#.", "#####..#..#.", "#####...#..#", "#####...#..#",
       "#####...#..#", "#####..#..#.", "...###....#.", "....##...#..", ".....#......"},  // sound on
      {".....#......", "....##......", "...###......", "#####.#...#.", "#####..#.#..", "#####...#...",
       "#####..#.#..", "#####.#...#.", "...###......", "....##......", ".....#......"},  // sound off
      {"............", "##..........", ".##########.", ".#########..", ".#########..", ".########...",
       ".#######....", ".#..........", ".#########..", "..##....##..", "..##....##.."},  // shop (cart)
      {".....##.....", ".....##.....", "....####....", "############", ".##########.", "..########..",
       "...######...", "..###..###..", "..##....##..", ".##......##."},  // rate
      {"####..####..", "####..####..", "####..####..", "####..####..", "............", "............",
       "####..####..", "####..####..", "####..####..", "####..####.."},  // more games
      {"##......##", "###....###", ".###..###.", "..######..", "...####...", "...####...", "..######..",
       ".###..###.", "###....###", "##......##"},  // close
      {".....##.....", "....####....", "...######...", "..########..", ".##########.", "############",
       "..###..###..", "..###..###..", "..###..###..", "..###..###.."},  // home
  };
  return g[static_cast<std::size_t>(i)];
}

}  // namespace

// Stacks a dark ellipse for the side, a shaded face, an inner disc and the glyph. Pressing moves
// all but the side down by 2: the face's lower edge goes from 28.5 to 30.5 while the side ends at
// 31, so the visible side shrinks from 2.5 px to 0.5.
Image RoundButton(const std::vector<std::string>& g, Rgba light, Rgba mid, Rgba dark, bool pressed) {
  Image img(32, 32);
  const int drop = pressed ? 2 : 0;
  FillEllipse(img, 16, 17.5f, 14.5f, 13.5f, dark);  // the button's side
  ShadedEllipse(img, 16, 15.0f + drop, 14.5f, 13.5f, Mix(light, ink::White(), 0.3f), pressed ? dark : light, mid);
  FillEllipse(img, 16, 15.5f + drop, 11.5f, 10.5f, pressed ? Mix(mid, dark, 0.4f) : mid);
  int gw = 0;
  for (const auto& r : g) gw = std::max(gw, static_cast<int>(r.size()));
  // Centres by the widest row and the row count, then lifts by one pixel. The play glyph, 12 wide
  // and 11 tall, starts at (10, 10), or at (10, 12) when pressed.
  const int gx = 16 - gw / 2, gy = 16 - static_cast<int>(g.size()) / 2 + drop - 1;
  // The dark copy must go first, so that the white glyph covers it except for a thin shadow at the
  // right and below.
  StampAscii(img, g, {{'#', dark}}, gx + 1, gy + 1);
  StampAscii(img, g, {{'#', ink::White()}}, gx, gy);
  Outline(img, kInk);
  return img;
}

namespace {

Image Button(int glyph, Rgba light, Rgba mid, Rgba dark, bool pressed) {
  return RoundButton(ButtonGlyph(glyph), light, mid, dark, pressed);
}

// Colours each pixel by its distance d from the nearest edge. With size 48 and border 16, d 0 is
// ink, 1 to 7 the coloured frame, 8 a dark line, and from 9 inwards the striped face, so nearly
// half of the border already shows face.
Image Panel(Rgba edge, Rgba face, Rgba faceDark, int size, int border) {
  // Nine-slice frame: the corners are border x border, the edges stretch, the middle tiles.
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int d = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
      Rgba c = face;
      // The left and top parts of the frame get the lighter edge, as if lit from the top left. The
      // face's stripes repeat when x + y grows by 4, so the middle must be a multiple of 4 in size
      // to tile without a seam; WriteUi's panels have 16 (48 - 32) and 8 (24 - 16).
      if (d == 0) c = kInk;
      else if (d < border / 2) c = (x < y && x + y < size) || (x + y < size && y < x && d == y) ? Mix(edge, ink::White(), 0.25f) : edge;
      else if (d == border / 2) c = Mix(edge, kInk, 0.45f);
      else if (((x + y) / 2) % 2 == 0 && d > border / 2) c = Mix(face, faceDark, 0.15f);
      img.Set(x, y, c);
    }
  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) img.Set(x, y, {});
  // Brightens the top-left mitre, where x equals y and the loop above left the plain edge colour.
  for (int i = 1; i < border / 2; ++i) {
    img.Set(i, i, Mix(edge, ink::White(), 0.5f));
  }
  return img;
}

// The keyboard and controller focus around a round 32 px button: a bright ring with an ink rim.
Image FocusRing() {
  Image img(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // The centre of a 40 px image lies between pixels 19 and 20, so 19.5 keeps the ring
      // symmetrical. The inner rim starts at radius 16 while the button's ellipses reach 14.5 at
      // most, which leaves a gap between button and ring.
      const float dx = x - 19.5f, dy = y - 19.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= 17 && d < 19) img.Set(x, y, Hex("#ffe066"));
      else if ((d >= 16 && d < 17) || (d >= 19 && d < 20)) img.Set(x, y, kInk);
    }
  return img;
}

// Layers go from back to front: the dark slab reaches y 30 and the face stops at y 27, so the
// three rows between them read as the tile's thickness. A closed tile swaps blue for grey and gets
// the padlock, 8 px in from either side.
Image LevelTile(bool open) {
  Image img(32, 32);
  const Rgba light = open ? Hex("#7ad0ff") : Hex("#9a98a8"), mid = open ? Hex("#3a90e0") : Hex("#6e6c7e");
  const Rgba dark = open ? Hex("#1e5aa8") : Hex("#48465a");
  FillRect(img, 1, 2, 30, 29, dark);
  FillRect(img, 1, 1, 30, 27, mid);
  FillRect(img, 1, 1, 30, 2, light);
  FillRect(img, 1, 1, 2, 27, light);
  FillRect(img, 4, 4, 24, 21, Mix(mid, dark, 0.25f));
  if (!open) img.Blit(Lock(), 8, 6);
  Outline(img, kInk);
  // Sets the whole border to ink whatever Outline did there. The corners are cleared afterwards,
  // because these two loops paint them as well.
  for (int x = 0; x < 32; ++x) {
    img.Set(x, 0, kInk);
    img.Set(x, 31, kInk);
  }
  for (int y = 0; y < 32; ++y) {
    img.Set(0, y, kInk);
    img.Set(31, y, kInk);
  }
  img.Set(0, 0, {});
  img.Set(31, 0, {});
  img.Set(0, 31, {});
  img.Set(31, 31, {});
  return img;
}

// Fills stars from the left: Rating(2) gives full, full, empty at x 0, 16 and 32. The middle one
// sits a pixel higher than its neighbours.
Image Rating(int stars) {
  Image img(48, 16);
  for (int i = 0; i < 3; ++i) img.Blit(StarIcon(i < stars), i * 16, i == 1 ? 0 : 1);
  return img;
}

Image Touch(int kind) {
  // 0 left, 1 right, 2 jump, 3 fire, 4 down: translucent discs with a bold glyph.
  Image img(32, 32);
  // The last two hex digits of these colours are alpha, which lets the picture behind a control
  // show through.
  FillEllipse(img, 16, 16, 15, 15, Hex("#ffffff50"));
  FillEllipse(img, 16, 16, 13, 13, Hex("#20141e40"));
  const Rgba g = Hex("#ffffffd8");
  switch (kind) {
    case 0: FillPolygon(img, {{8, 16}, {19, 8}, {19, 24}}, g); break;
    case 1: FillPolygon(img, {{24, 16}, {13, 8}, {13, 24}}, g); break;
    case 4: FillPolygon(img, {{16, 24}, {8, 13}, {24, 13}}, g); break;
    case 2: {
      FillPolygon(img, {{16, 7}, {7, 17}, {25, 17}}, g);
      FillRect(img, 13, 17, 6, 8, g);
      break;
    }
    // Any kind other than 0, 1, 2 and 4 ends up here and draws the flame, not just 3.
    default: {
      FillEllipse(img, 16, 18, 6, 6, Hex("#ff8a2ae0"));
      FillPolygon(img, {{10, 17}, {16, 5}, {22, 17}}, Hex("#ff8a2ae0"));
      FillEllipse(img, 16, 19, 3, 3.5f, Hex("#ffe070f0"));
      break;
    }
  }
  // Recolours painted pixels whose centres lie beyond radius 14.2 as a stronger rim. The glyphs
  // stay within about 11 of the centre, so they are not touched.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (img.Get(x, y).a && !InEllipse(x + 0.5f, y + 0.5f, 16, 16, 14.2f, 14.2f)) img.Set(x, y, Hex("#ffffff90"));
  return img;
}

// Paints the same rendered text twice, first as a flat shadow at (2, 5), then as the coloured face
// at (2, 2); the other order would put the shadow over the letters. The extra 4 px of width and 6
// of height hold the margins and the 3 px drop.
Image Logo() {
  const Image text = RenderText("BRICKBOUND", 2, ink::White(), kInk);
  Image img(text.Width() + 4, text.Height() + 6);
  // Warm gradient inside the letters, dark drop below.
  Image shadow = text;
  for (int y = 0; y < shadow.Height(); ++y)
    for (int x = 0; x < shadow.Width(); ++x)
      if (shadow.Get(x, y).a) shadow.Set(x, y, Hex("#5a1e18"));
  img.Blit(shadow, 2, 5);
  Image face = text;
  // Tests for exact white so that the ink outline keeps its colour. The gradient goes by image
  // row: 0 to 7 shine, 8 to 12 light, from 13 on mid.
  for (int y = 0; y < face.Height(); ++y)
    for (int x = 0; x < face.Width(); ++x)
      if (face.Get(x, y) == ink::White())
        face.Set(x, y, y < 8 ? ink::GoldShine() : y < 13 ? ink::GoldLight() : ink::GoldMid());
  img.Blit(face, 2, 2);
  return img;
}

}  // namespace

void WriteUi(Output& out) {
  std::vector<Frame> font;
  for (int c = 32; c <= 126; ++c) font.push_back({std::string(1, static_cast<char>(c)), FontCell(static_cast<char>(c), ink::White())});
  // Proportional pen steps: the glyph and a pixel of space.
  std::string widths = "\"advance\":6,\"lineHeight\":" + std::to_string(kFontLineHeight) + ",\"widths\":[";
  // Has to run over the same codes in the same order as the cells, because a width is found by its
  // cell number: 'A' is entry 33 of 95.
  for (int c = 32; c <= 126; ++c) widths += (c > 32 ? "," : "") + std::to_string(GlyphAdvance(static_cast<char>(c)));
  widths += "]";
  out.Sheet("Sprites/UI/font", kFontCellWidth, kFontCellHeight, 0.5f, 0.5f, font, 16,
            "bitmap font: ASCII 32..126, cell = code - 32, 16 a row; white glyph (tintable), ink only (a Text "
            "draws its own shadow); sidecar gives line height 10 and per-character widths",
            widths);
  // The order sets the cell numbers used elsewhere; MockScene in preview.cpp takes the heart as
  // icons#0 and the coin as icons#2.
  out.Sheet("Sprites/UI/icons", 16, 16, 0.5f, 0.5f,
            {{"heart", Heart(true)},
             {"heart_empty", Heart(false)},
             {"coin", CoinIcon()},
             {"clock", Clock()},
             {"star", StarIcon(true)},
             {"star_empty", StarIcon(false)},
             {"lock", Lock()}},
            7, "icons: 0 heart, 1 heart empty, 2 coin, 3 clock, 4 star, 5 star empty, 6 lock");
  const char* names[12] = {"play", "pause", "back", "retry", "next", "sound_on", "sound_off", "shop", "rate", "more_games", "close", "home"};
  struct Tint {
    Rgba l, m, d;
  };
  const Tint green{Hex("#9af07a"), Hex("#3cb44c"), Hex("#1e6a34")};
  const Tint blue{Hex("#8ad8ff"), Hex("#3a90e0"), Hex("#1e4a98")};
  const Tint orange{Hex("#ffd07a"), Hex("#f08a2a"), Hex("#a44a14")};
  const Tint red{Hex("#ff9a9a"), Hex("#e03a3a"), Hex("#8a1a24")};
  const Tint tints[12] = {green, blue, blue, orange, green, blue, blue, orange, orange, blue, red, blue};
  std::vector<Frame> buttons;
  // With the pressed state as the outer loop, a pressed button comes 12 cells after its normal one
  // (close is 10 and 22), and at 12 to a row the pressed ones form the second row.
  for (int pressed = 0; pressed < 2; ++pressed)
    for (int i = 0; i < 12; ++i)
      buttons.push_back({std::string(names[i]) + (pressed ? "_pressed" : ""),
                         Button(i, tints[i].l, tints[i].m, tints[i].d, pressed != 0)});
  out.Sheet("Sprites/UI/buttons", 32, 32, 0.5f, 0.5f, buttons, 12,
            "round buttons: 0 play, 1 pause, 2 back, 3 retry, 4 next, 5 sound on, 6 sound off, 7 shop, 8 rate, "
            "9 more games, 10 close, 11 home; cells 12-23 are the same pressed");
  out.Sprite("Sprites/UI/focus", FocusRing(), "focus ring around a round button (keyboard and controller), 40x40");
  out.Sprite("Sprites/UI/panel", Panel(Hex("#c8844a"), Hex("#fff0d0"), Hex("#e8c898"), 48, 16),
             "dialog panel, nine-slice with 16 px borders");
  out.Sprite("Sprites/UI/panel_small", Panel(Hex("#3a90e0"), Hex("#e8f4ff"), Hex("#b8d8f4"), 24, 8),
             "small frame (HUD boxes), nine-slice with 8 px borders");
  out.Sheet("Sprites/UI/level_tile", 32, 32, 0.5f, 0.5f, {{"open", LevelTile(true)}, {"locked", LevelTile(false)}}, 2,
            "level button: 0 open, 1 locked");
  // The cell is the number of stars minus one; there is no picture for zero stars.
  out.Sheet("Sprites/UI/stars", 48, 16, 0.5f, 0.5f, {{"one", Rating(1)}, {"two", Rating(2)}, {"three", Rating(3)}}, 3,
            "star rating: 0 one star, 1 two stars, 2 three stars");
  out.Sheet("Sprites/UI/touch", 32, 32, 0.5f, 0.5f,
            {{"left", Touch(0)}, {"right", Touch(1)}, {"jump", Touch(2)}, {"fire", Touch(3)}, {"down", Touch(4)}}, 5,
            "on-screen controls: 0 left, 1 right, 2 jump, 3 fire, 4 down");
  out.Sprite("Sprites/UI/logo", Logo(), "title");
  // The window's icon: the bonus block the game is named for, at twice its size.
}

}  // namespace artgen
