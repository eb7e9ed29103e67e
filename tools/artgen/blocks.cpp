/*
 * Draws the block, pipe, platform and debris images of a level, taking most colours from the
 * WorldLook passed in so that the same shapes serve different worlds. Each function fills the body
 * pixel by pixel, adds its details, and puts the outline and cut corners on late, because later
 * writes replace earlier ones. Nothing is kept between calls except constant tables, so the images
 * can be made in any order.
 */
#include "tools/artgen/blocks.h"

#include <cmath>
#include <string>
#include <vector>

namespace artgen {

namespace {

void Border(Image& img, Rgba c) {
  for (int i = 0; i < img.Width(); ++i) {
    img.Set(i, 0, c);
    img.Set(i, img.Height() - 1, c);
  }
  for (int j = 0; j < img.Height(); ++j) {
    img.Set(0, j, c);
    img.Set(img.Width() - 1, j, c);
  }
}

// Rounds the four corners of a bordered tile by one pixel.
void RoundCorners(Image& img, Rgba outline) {
  const int w = img.Width() - 1, h = img.Height() - 1;
  // Must run after Border, which would fill the corners again. Clearing a corner opens the outline
  // there, and the pixel diagonally inside closes it.
  for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) img.Set(x, y, {});
  for (auto [x, y] : {std::pair{1, 1}, {w - 1, 1}, {1, h - 1}, {w - 1, h - 1}}) img.Set(x, y, outline);
}

// Lights the top and left and darkens the bottom and right. The default inset of 1 leaves the
// outermost ring for Border. The second loop wins at the shared corners, so bottom left ends up
// light and top right dark.
void Bevel(Image& img, Rgba light, Rgba dark, int inset = 1) {
  const int w = img.Width(), h = img.Height();
  for (int i = inset; i < w - inset; ++i) {
    img.Set(i, inset, light);
    img.Set(i, h - 1 - inset, dark);
  }
  for (int j = inset; j < h - inset; ++j) {
    img.Set(inset, j, light);
    img.Set(w - 1 - inset, j, dark);
  }
}

// The used colours are fixed and not taken from the world, so a spent block differs between worlds
// only in its outline.
Rgba UsedLight() { return Hex("#c09a66"); }
Rgba UsedMid() { return Hex("#94703e"); }
Rgba UsedDark() { return Hex("#634626"); }

}  // namespace

Image Brick(const WorldLook& w) {
  Image img(16, 16, w.brickMid);
  for (int y = 1; y < 15; ++y) {
    for (int x = 1; x < 15; ++x) {
      const int row = (y - 1) / 4;
      const int yy = (y - 1) % 4;
      const int shift = (row % 2) ? 4 : 0;
      // Odd courses move by half a brick. Upright mortar falls at x = 8 in even courses and at x =
      // 4 and 12 in odd ones: x = 4 gives (4 + 4) % 8 = 0.
      const int xx = (x + shift) % 8;
      Rgba c = w.brickMid;
      // The order of tests settles overlaps: mortar beats shading, and the lit top row beats the
      // dark right end.
      if (yy == 3 || xx == 0) c = w.mortar;
      else if (yy == 0) c = w.brickLight;
      else if (yy == 2 || xx == 7) c = w.brickDark;
      else if (xx == 1) c = w.brickLight;
      img.Set(x, y, c);
    }
  }
  Border(img, w.outline);
  return img;
}

Image AltBrick(const WorldLook& w) {
  Image img(16, 16, w.altMid);
  for (int y = 1; y < 15; ++y) {
    for (int x = 1; x < 15; ++x) {
      // The 14 rows inside the border split exactly into two courses of 7, each ending in a dark
      // joint row.
      const int row = (y - 1) / 7;
      const int yy = (y - 1) % 7;
      const int shift = (row % 2) ? 4 : 0;
      const int xx = (x - 1 + shift) % 8;
      Rgba c = w.altMid;
      if (yy == 6 || xx == 7) c = w.altDark;
      else if (yy == 0 || xx == 0) c = w.altLight;
      else if ((xx + yy) % 5 == 0) c = Mix(w.altMid, w.altLight, 0.4f);
      img.Set(x, y, c);
    }
  }
  Border(img, w.outline);
  return img;
}

Image UsedBlock(const WorldLook& w) {
  Image img(16, 16, UsedMid());
  Bevel(img, UsedLight(), UsedDark());
  for (auto [x, y] : {std::pair{3, 3}, {12, 3}, {3, 12}, {12, 12}}) {
    img.Set(x, y, UsedDark());
    // A light pixel up and to the left of each dark one makes it look like a raised rivet.
    img.Set(x - 1, y - 1, UsedLight());
  }
  Border(img, w.outline);
  RoundCorners(img, w.outline);
  return img;
}

Image BonusBlock(const WorldLook& w, int frame) {
  // The glow cycles brighter and back so a row of bonus blocks pulses together.
  const float glow[4] = {0.0f, 0.35f, 0.7f, 0.35f};
  // The mask wraps the frame number, so a running counter can be passed: frame 5 looks like frame
  // 1.
  const float g = glow[frame & 3];
  const Rgba light = Mix(ink::GoldLight(), ink::GoldShine(), g * 0.6f);
  const Rgba mid = Mix(ink::GoldMid(), ink::GoldLight(), g * 0.5f);
  const Rgba dark = ink::GoldDark();
  Image img(16, 16, mid);
  Bevel(img, light, dark);
  for (auto [x, y] : {std::pair{3, 3}, {12, 3}, {3, 12}, {12, 12}}) img.Set(x, y, dark);
  static const std::vector<std::string> mark = {
      ".wwww.", "ww..ww", "....ww", "...ww.", "..ww..", "..ww..", "......", "..ww..",
  };
  // This weight moves against the glow, from 0.5 at rest to 0.15 at the brightest frame, so the
  // mark holds more of its white while the gold around it lightens.
  const Rgba glyph = Mix(ink::White(), ink::GoldShine(), 0.5f - g * 0.5f);
  // The dark copy goes first, one pixel right and down, and remains visible as a drop shadow
  // beside the second stamp.
  StampAscii(img, mark, {{'w', ink::GoldDeep()}}, 6, 4);
  StampAscii(img, mark, {{'w', glyph}}, 5, 3);
  Border(img, w.outline);
  RoundCorners(img, w.outline);
  return img;
}

Image HardBlock(const WorldLook& w) {
  Image img(16, 16, w.hardMid);
  for (int y = 1; y < 15; ++y)
    for (int x = 1; x < 15; ++x) {
      const int dt = y - 1, db = 14 - y, dl = x - 1, dr = 14 - x;
      // Distance to the nearest inner edge; values below 3 form the bevelled ring.
      const int m = std::min(std::min(dt, db), std::min(dl, dr));
      if (m < 3) {
        // Top and left are lit, the rest is dark, and ties on the diagonal between a lit and a
        // dark side get the middle tone. At (14, 1) both dt and dr are 0, so the pixel is mid; at
        // (1, 1) it is light.
        if (m == dt || m == dl) img.Set(x, y, (m == dt && m == dr) || (m == dl && m == db) ? w.hardMid : w.hardLight);
        else img.Set(x, y, w.hardDark);
      }
    }
  img.Set(5, 5, w.hardLight);
  img.Set(10, 10, w.hardDark);
  Border(img, w.outline);
  return img;
}

Image CrumbleBlock(const WorldLook& w, int stage) {
  Image img(16, 16, w.hardMid);
  Bevel(img, w.hardLight, w.hardDark);
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x)
      if (Hash(x, y, 41) % 9 == 0) img.Set(x, y, Mix(w.hardMid, w.hardDark, 0.5f));
  // Cracks accumulate: each stage keeps the previous ones.
  static const std::vector<std::vector<std::pair<int, int>>> cracks = {
      {{7, 1}, {7, 2}, {8, 3}, {8, 4}, {7, 5}, {6, 6}, {6, 7}},
      {{6, 7}, {5, 8}, {4, 9}, {3, 10}, {2, 10}, {8, 4}, {9, 5}, {10, 6}, {11, 6}, {12, 7}, {13, 7}, {9, 9}, {9, 10}, {10, 11}, {10, 12}, {11, 13}, {10, 8}, {9, 8}},
      {{4, 2}, {4, 3}, {3, 4}, {2, 5}, {12, 9}, {13, 10}, {11, 9}, {6, 10}, {6, 11}, {5, 12}, {5, 13}, {7, 7}, {8, 8}},
  };
  // Stage 0 already shows the first set of cracks. The s < 3 limit keeps larger stages inside the
  // table, where they look like stage 2.
  for (int s = 0; s <= stage && s < 3; ++s)
    for (auto [x, y] : cracks[static_cast<std::size_t>(s)]) img.Set(x, y, w.outline);
  Border(img, w.outline);
  if (stage >= 2) {
    // Chips pixels out of three corners, leaving the bottom left whole. This has to follow Border,
    // and the pixels set next close the outline around the gaps.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {15, 15}, {14, 15}, {15, 14}, {15, 0}}) img.Set(x, y, {});
    img.Set(1, 1, w.outline);
    img.Set(14, 14, w.outline);
    img.Set(14, 1, w.outline);
  }
  return img;
}

// Returns one 16x16 quarter of a 32-pixel-wide pipe. Shading is worked out from the column in the
// full pipe, so the left and right halves meet without a seam.
Image PipePart(const WorldLook& w, bool top, bool left) {
  // Shading runs across the full two-tile width, lit from the left.
  auto shade = [&](int col, int width) {
    // Turns a column into 0..1 so that the wider lip and the narrower body share the same bands.
    // The limits must stay in rising order because the first match wins.
    const float t = static_cast<float>(col) / static_cast<float>(width - 1);
    if (t < 0.07f) return w.pipeMid;
    if (t < 0.13f) return w.pipeLight;
    if (t < 0.19f) return w.pipeShine;
    if (t < 0.32f) return w.pipeLight;
    if (t < 0.70f) return w.pipeMid;
    // Alternating columns soften the step into shadow: on the 30-wide lip, columns 21, 22 and 23
    // come out dark, mid, dark.
    if (t < 0.80f) return (col % 2) ? w.pipeDark : w.pipeMid;
    return w.pipeDark;
  };
  Image img(16, 16);
  const int off = left ? 0 : 16;
  if (top) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const int gx = x + off;
        Rgba c;
        if (y < 8) {
          c = shade(gx - 1, 30);
          if (y == 0 || y == 7 || gx == 0 || gx == 31) c = w.outline;
          else if (y == 1) c = Mix(c, w.pipeShine, 0.35f);
          else if (y == 6) c = Mix(c, w.pipeDark, 0.4f);
        } else {
          // The body is two pixels narrower on each side than the lip; skipped pixels keep the new
          // image's blank value.
          if (gx < 2 || gx > 29) continue;
          c = shade(gx - 3, 26);
          if (gx == 2 || gx == 29) c = w.outline;
          else if (y == 8) c = w.pipeDark;  // shadow under the lip
        }
        img.Set(x, y, c);
      }
  } else {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const int gx = x + off;
        if (gx < 2 || gx > 29) continue;
        // The same offset and width as the body under the lip, so stacked pieces line up.
        Rgba c = shade(gx - 3, 26);
        if (gx == 2 || gx == 29) c = w.outline;
        img.Set(x, y, c);
      }
  }
  return img;
}

// Kind 0 is the girder, 1 the thin plank, and other values the falling slab, with cracks added
// only for 3.
Image Platform(const WorldLook& w, int kind) {
  Image img(48, 16);
  if (kind == 0) {
    // A girder of wood between metal caps: solid on every side.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 48; ++x) {
        Rgba c = w.woodMid;
        const bool cap = x < 6 || x > 41;
        if (cap) c = (y < 3) ? w.metalLight : (y > 12 ? w.metalDark : w.metalMid);
        else if (y < 3) c = w.woodLight;
        else if (y > 12) c = w.woodDark;
        else if (y == 7 || y == 8) c = (x % 8 == 3) ? w.woodDark : w.woodMid;
        else if (x % 12 == 0) c = w.woodDark;
        // Placed after the row shading so that the dark seam between cap and wood runs the full
        // height.
        if ((x == 6 || x == 41)) c = w.metalDark;
        img.Set(x, y, c);
      }
    for (auto x : {2, 44})
      for (auto y : {4, 11}) {
        img.Set(x, y, w.metalDark);
        img.Set(x + 1, y, w.metalLight);
      }
    Border(img, w.outline);
    RoundCorners(img, w.outline);
  } else if (kind == 1) {
    // Thin plank that can be jumped through; two brackets hang under it.
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 48; ++x) {
        Rgba c = y < 2 ? w.woodLight : (y > 4 ? w.woodDark : w.woodMid);
        // Board joints start below the two light rows, so the walking edge stays unbroken.
        if (x % 16 == 0 && y > 1) c = w.woodDark;
        img.Set(x, y, c);
      }
    for (int x = 0; x < 48; ++x) {
      img.Set(x, 0, w.outline);
      img.Set(x, 6, w.outline);
    }
    for (int y = 0; y < 7; ++y) {
      img.Set(0, y, w.outline);
      img.Set(47, y, w.outline);
    }
    for (int bx : {8, 36})
      for (int y = 7; y < 12; ++y) {
        // Narrows the bracket as it goes down: half runs from 5 to 1, and whole-number division
        // gives widths of 8, 8, 6, 6 and 4.
        const int half = 12 - y;
        for (int x = bx - half / 2; x <= bx + 3 + half / 2; ++x)
          img.Set(x, y, (x == bx - half / 2 || x == bx + 3 + half / 2 || y == 11) ? w.outline : w.metalMid);
      }
    img.Set(0, 0, {});
    img.Set(47, 0, {});
  } else {
    // Falling platform: a stone slab with warning notches; the shaking look is cracked.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 48; ++x) {
        Rgba c = w.hardMid;
        if (y < 2) c = w.hardLight;
        else if (y > 9) c = w.hardDark;
        else if ((x / 4 + y / 4) % 4 == 0 && y > 3 && y < 9) c = Mix(w.hardMid, ink::GoldMid(), 0.45f);
        img.Set(x, y, c);
      }
    for (int x = 0; x < 48; ++x) {
      img.Set(x, 0, w.outline);
      img.Set(x, 11, w.outline);
    }
    for (int y = 0; y < 12; ++y) {
      img.Set(0, y, w.outline);
      img.Set(47, y, w.outline);
    }
    // The notches hang below the slab in rows 12 and 13; the space around them stays blank.
    for (int x = 4; x < 44; x += 8) {
      img.Set(x, 12, w.outline);
      img.Set(x + 1, 12, w.outline);
      img.Set(x, 13, w.hardDark);
    }
    // Done by hand because the slab is 12 rows tall, while RoundCorners works on the corners of
    // the whole 16-row image.
    img.Set(0, 0, {});
    img.Set(47, 0, {});
    img.Set(0, 11, {});
    img.Set(47, 11, {});
    if (kind == 3) {
      for (auto [x, y] : {std::pair{11, 1}, {12, 2}, {12, 3}, {13, 4}, {14, 5}, {30, 10}, {31, 9}, {31, 8}, {32, 7},
                          {33, 6}, {22, 1}, {22, 2}, {21, 3}, {40, 10}, {39, 9}})
        img.Set(x, y, w.outline);
    }
  }
  return img;
}

// Piece 0 is the left end and 2 the right end, each with a bracket; other values give the plain
// middle, which has no side outline and so can repeat.
Image OneWay(const WorldLook& w, int piece) {
  Image img(16, 16);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 16; ++x) {
      Rgba c = y == 1 ? w.woodLight : (y == 4 ? w.woodDark : w.woodMid);
      if (y == 0 || y == 5) c = w.outline;
      if (x == 8 && y > 0 && y < 5) c = w.woodDark;
      img.Set(x, y, c);
    }
  if (piece == 0 || piece == 2) {
    const int edge = piece == 0 ? 0 : 15;
    for (int y = 0; y < 6; ++y) img.Set(edge, y, w.outline);
    img.Set(edge, 0, {});
    img.Set(edge, 5, {});
    // Angled bracket that ties the plank to the wall behind it.
    for (int i = 0; i < 7; ++i) {
      // Steps one column inward every two rows: the left end uses x = 3, 3, 4, 4, 5, 5, 6 and the
      // right end mirrors it from 12. The outline follows on the outer side.
      const int x = piece == 0 ? 3 + i / 2 : 12 - i / 2;
      img.Set(x, 6 + i, w.metalMid);
      img.Set(x + (piece == 0 ? -1 : 1), 6 + i, w.outline);
    }
  }
  return img;
}

Image Piece(const WorldLook& w, int kind, int rotation) {
  static const std::vector<std::string> shape = {
      "..kkkk..", ".kllllk.", "kllmmmdk", "klmmmmdk", "kmmomodk", ".kmmmddk", "..kdddk.", "...kkk..",
  };
  Palette p;
  p['k'] = w.outline;
  if (kind == 0) {
    p['l'] = w.brickLight; p['m'] = w.brickMid; p['d'] = w.brickDark; p['o'] = w.mortar;
  } else if (kind == 1) {
    p['l'] = ink::GoldLight(); p['m'] = ink::GoldMid(); p['d'] = ink::GoldDark(); p['o'] = ink::GoldDeep();
  } else {
    p['l'] = w.altLight; p['m'] = w.altMid; p['d'] = w.altDark; p['o'] = w.altDark;
  }
  Image img = FromAscii(shape, p);
  // The mask limits this to three quarter turns, so rotation 5 equals 1. The baked-in light turns
  // with the piece.
  for (int r = 0; r < (rotation & 3); ++r) {
    Image rot(8, 8);
    // Moves (x, y) to (7 - y, x), a clockwise quarter turn: the top left pixel lands at the top
    // right. A second image is needed because writing in place would destroy pixels not yet read.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) rot.Set(7 - y, x, img.Get(x, y));
    img = rot;
  }
  return img;
}

}  // namespace artgen
