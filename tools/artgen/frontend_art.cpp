// Front-end art: the extra round buttons of the home screen, wide label buttons, the small star
// strips of the level buttons, and the sample pictures of the local ad stand-in.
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

// Builds four kinds of picture on Image canvases and hands them to Output, which writes them and
// keeps a record of each. Round buttons pair a character-map glyph with a three-shade Tint, while
// wide buttons are computed from the same tints as stacked pill shapes. The star strips and the
// two sample ad pictures are composed from shared icons, rendered text and simple fills.
// WriteFrontend is the one entry point; it has to run before WriteIndex, which lists whatever
// Output has recorded by then.
const Rgba kInk = Hex("#20141e");

// Three shades of one hue: in WideButton l lights the top edge, m fills the face and d forms the
// lip below it.
struct Tint {
  Rgba l, m, d;
};
const Tint kGreen{Hex("#9af07a"), Hex("#3cb44c"), Hex("#1e6a34")};
const Tint kBlue{Hex("#8ad8ff"), Hex("#3a90e0"), Hex("#1e4a98")};
const Tint kOrange{Hex("#ffd07a"), Hex("#f08a2a"), Hex("#a44a14")};
const Tint kRed{Hex("#ff9a9a"), Hex("#e03a3a"), Hex("#8a1a24")};
const Tint kGrey{Hex("#d8d6e0"), Hex("#8e8ca0"), Hex("#55536a")};
const Tint kPurple{Hex("#e0b0ff"), Hex("#9a50d8"), Hex("#52287e")};

// Glyphs are found by position, so their order must match names and tints in WriteFrontend. The
// table is built once, on the first call, and the returned reference stays valid afterwards.
const std::vector<std::vector<std::string>>& Glyphs() {
  static const std::vector<std::vector<std::string>> g = {
      {"###########.", "#.........#.", "#...#.....#.", "#...###...#.", "#...#####.#.", "#...###...#.",
       "#...#.....#.", "#.........#.", "###########.", "..##...##...", ".###...###.."},  // video
      {"..########..", "##.######.##", "#..######..#", "##.######.##", "...######...", "....####....",
       ".....##.....", ".....##.....", "...######...", "..########.."},  // leaderboard: a cup
      {".....##.....", "..#.####.#..", ".##########.", "..###..###..", "####....####", "####....####",
       "..###..###..", ".##########.", "..#.####.#..", ".....##....."},  // settings
      {"############", "##........##", "#.#......#.#", "#..#....#..#", "#...#..#...#", "#....##....#",
       "#..........#", "#..........#", "############"},  // mail
      {".....##.....", "..#..##..#..", ".##..##..##.", "##...##...##", "##........##", "##........##",
       ".##......##.", "..########..", "....####...."},  // quit
      {".......##...", "......###...", ".....###....", "....###.....", "...###......", "...###......",
       "....###.....", ".....###....", "......###...", ".......##..."},  // previous page
      {"...##.......", "...###......", "....###.....", ".....###....", "......###...", "......###...",
       ".....###....", "....###.....", "...###......", "...##......."},  // next page
  };
  return g;
}

// Paints a dark pill, then a shorter face over its upper part. Unpressed, the face covers rows
// 0-16 and leaves a three-row lip; pressed, it moves down to rows 1-17 and leaves two, so the
// button seems to sink while the cell size stays the same.
Image WideButton(const Tint& t, bool pressed) {
  const int w = 64, h = 20, drop = pressed ? 1 : 0;
  Image img(w, h);
  auto pill = [&](int top, int height, Rgba c) {
    for (int y = top; y < top + height; ++y)
      for (int x = 0; x < w; ++x) {
        const float r = height / 2.0f;
        // Clamping the centre to the nearer end cap turns the ellipse test into a pill test. With
        // height 17, r is 8.5: x = 2 is measured from 8.5 and gets rounded, while x = 20 is
        // measured from its own column, so only the vertical distance counts.
        const float cx = x + 0.5f < r ? r : (x + 0.5f > w - r ? w - r : x + 0.5f);
        if (InEllipse(x + 0.5f, y + 0.5f, cx, top + r, r, r)) img.Set(x, y, c);
      }
  };
  pill(2, h - 2, t.d);
  pill(drop, h - 3, pressed ? Mix(t.m, t.d, 0.3f) : t.m);
  // Set does not clip to the pill, so the insets of 5 and then 3 pixels follow the curve and keep
  // the highlights on the face.
  for (int x = 5; x < w - 5; ++x) img.Set(x, drop + 1, Mix(t.l, ink::White(), 0.3f));
  for (int x = 3; x < w - 3; ++x) img.Set(x, drop + 2, t.l);
  Outline(img, kInk);
  return img;
}

// Slots below the count get true: for 2, those at x = 0 and 9 do and the one at 18 does not.
Image SmallStars(int stars) {
  Image img(27, 9);
  for (int i = 0; i < 3; ++i) img.Blit(StarIcon(i < stars, 9), i * 9, 0);
  return img;
}

// A cheerful strip with a "SAMPLE AD" tag: the stand-in never shows anything but the game's own art.
Image AdBanner() {
  const int w = 320, h = 20;
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = Mix(Hex("#2a6ad0"), Hex("#163a80"), y / float(h));
      // Integer division makes diagonal bands six pixels wide, every other one slightly lightened.
      if (((x + y) / 6) % 2 == 0) c = Mix(c, ink::White(), 0.06f);
      img.Set(x, y, c);
    }
  for (int x = 0; x < w; ++x) {
    img.Set(x, 0, Hex("#ffe070"));
    img.Set(x, h - 1, kInk);
  }
  // The outline has the plate's colour, so it blends in and only the dark letters show.
  const Image tag = RenderText("AD", 1, kInk, Hex("#ffe070"));
  FillRect(img, 3, 4, tag.Width() + 4, 12, Hex("#ffe070"));
  img.Blit(tag, 5, 5);
  img.Blit(CoinIcon(), w - 20, 2);
  return img;
}

// The sample poster of the interstitial and the rewarded video: sky, hills, a brick row, a coin.
Image AdPoster() {
  // Painted back to front: the ground strip must come after the hills to cover their lower parts,
  // and the frame comes last.
  const int w = 160, h = 90;
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, Mix(Hex("#7ac8ff"), Hex("#d8f0ff"), y / float(h)));
  // The hills reach past the canvas edge on purpose; Image drops writes outside it.
  FillEllipse(img, 30, 92, 50, 34, Hex("#3cb44c"));
  FillEllipse(img, 120, 96, 60, 30, Hex("#2a9a40"));
  FillEllipse(img, 132, 18, 10, 10, Hex("#fff0a0"));
  for (int x = 40; x < 120; x += 16) {
    FillRect(img, x, 44, 16, 12, Hex("#c8643a"));
    FillRect(img, x, 44, 16, 1, Hex("#f0a070"));
    FillRect(img, x, 55, 16, 1, Hex("#7a3018"));
    FillRect(img, x + 7, 45, 1, 5, Hex("#7a3018"));
    FillRect(img, x, 50, 16, 1, Hex("#7a3018"));
  }
  Image coin = CoinIcon();
  img.Blit(coin, 72, 24);
  FillRect(img, 0, 72, w, 18, Hex("#b86a30"));
  FillRect(img, 0, 72, w, 3, Hex("#5ad060"));
  const Image title = RenderText("BRICKBOUND", 1, ink::White(), kInk);
  // The title is 60 pixels wide, ten glyph advances totalling 58 plus the outline margin, so it
  // starts at x = 50.
  img.Blit(title, (w - title.Width()) / 2, 76);
  for (int x = 0; x < w; ++x) {
    img.Set(x, 0, kInk);
    img.Set(x, h - 1, kInk);
  }
  for (int y = 0; y < h; ++y) {
    img.Set(0, y, kInk);
    img.Set(w - 1, y, kInk);
  }
  return img;
}

}  // namespace

// Cell numbers follow from the order frames are pushed, and the notes passed to Output state them,
// so reordering an array means updating its parallel arrays and the note.
void WriteFrontend(Output& out) {
  const char* names[7] = {"video", "leaderboard", "settings", "mail", "quit", "page_previous", "page_next"};
  // The cup is green: orange is the rate star's, and the two must not read as one.
  const Tint tints[7] = {kPurple, kGreen, kGrey, kBlue, kRed, kBlue, kBlue};
  std::vector<Frame> buttons;
  // The outer loop puts all normal cells before the pressed ones, so a pressed cell is its normal
  // index plus 7: mail is 3 and 10.
  for (int pressed = 0; pressed < 2; ++pressed)
    for (int i = 0; i < 7; ++i)
      buttons.push_back({std::string(names[i]) + (pressed ? "_pressed" : ""),
                         RoundButton(Glyphs()[static_cast<size_t>(i)], tints[i].l, tints[i].m, tints[i].d, pressed != 0)});
  out.Sheet("Sprites/UI/home_buttons", 32, 32, 0.5f, 0.5f, buttons, 7,
            "home screen round buttons: 0 video, 1 leaderboard, 2 settings, 3 mail, 4 quit, 5 previous page, "
            "6 next page; cells 7-13 are the same pressed");
  std::vector<Frame> wide;
  const char* wideNames[4] = {"green", "blue", "orange", "grey"};
  const Tint wideTints[4] = {kGreen, kBlue, kOrange, kGrey};
  for (int pressed = 0; pressed < 2; ++pressed)
    for (int i = 0; i < 4; ++i)
      wide.push_back({std::string(wideNames[i]) + (pressed ? "_pressed" : ""), WideButton(wideTints[i], pressed != 0)});
  out.Sheet("Sprites/UI/wide_button", 64, 20, 0.5f, 0.5f, wide, 4,
            "label buttons (text drawn on top): 0 green, 1 blue, 2 orange, 3 grey; cells 4-7 pressed");
  // There is no cell for zero stars, so the cell index is the star count minus one.
  out.Sheet("Sprites/UI/stars_small", 27, 9, 0.5f, 0.5f,
            {{"one", SmallStars(1)}, {"two", SmallStars(2)}, {"three", SmallStars(3)}}, 3,
            "level button stars: 0 one star, 1 two stars, 2 three stars");
  out.Sprite("Sprites/UI/ad_banner", AdBanner(), "sample banner of the local ad stand-in, 320x20");
  out.Sprite("Sprites/UI/ad_poster", AdPoster(), "sample picture of the local ad stand-in's interstitial and video");
}

}  // namespace artgen
