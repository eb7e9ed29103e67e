// The application icon: the player on a brick under a sky, drawn from the game's own sprites so it
// changes with them. Written at the sizes desktops ask for (16 to 256 px, integer scales only).
#include <string>

#include "tools/artgen/draw.h"
#include "tools/artgen/sections.h"

namespace artgen {

namespace {

Image Sky(int size) {
  Image img(size, size);
  const Rgba top = Hex("#4aa3df"), bottom = Hex("#9fd8f5");
  const float r = size / 5.0f;  // rounded corners
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float cx = x < r ? r : (x > size - 1 - r ? size - 1 - r : x);
      const float cy = y < r ? r : (y > size - 1 - r ? size - 1 - r : y);
      const float dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > r * r) continue;
      img.Set(x, y, Mix(top, bottom, static_cast<float>(y) / size));
    }
  return img;
}

}  // namespace

void WriteIcons(Output& out) {
  const Image& player = out.Lookup("Sprites/Player/small#0");
  const Image& brick = out.Lookup("Sprites/World1/blocks#0");

  Image small = Sky(16);
  small.Blit(player, 0, 0);

  Image large = Sky(32);
  large.Blit(brick, 8, 20);
  large.Blit(player, 8, 4);

  out.Sprite("Sprites/Icon/brickbound16", small, "application icon, 16 px");
  out.Sprite("Sprites/Icon/brickbound32", large, "application icon, 32 px");
  out.Sprite("Sprites/Icon/brickbound48", small.Scaled(3), "application icon, 48 px");
  out.Sprite("Sprites/Icon/brickbound64", large.Scaled(2), "application icon, 64 px (the window's)");
  out.Sprite("Sprites/Icon/brickbound128", large.Scaled(4), "application icon, 128 px");
  out.Sprite("Sprites/Icon/brickbound256", large.Scaled(8), "application icon, 256 px");
}

}  // namespace artgen
