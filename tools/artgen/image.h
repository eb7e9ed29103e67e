#pragma once
// The RGBA canvas every generator draws on, with the few operations pixel art needs:
// nearest blits, mirroring, outlines and palette-mapped ASCII maps.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// "#rrggbb" or "#rrggbbaa"; anything malformed is a programming error and aborts.
Rgba Hex(const char* text);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, std::uint8_t a);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  Rgba Get(int x, int y) const;
  // Out-of-range writes are dropped so shape code may overhang the canvas freely.
  void Set(int x, int y, Rgba c);
  // Source-over blend of c onto the pixel.
  void Blend(int x, int y, Rgba c);
  void Fill(Rgba c);
  void FillRect(int x, int y, int w, int h, Rgba c);
  // Alpha-composites src with its top-left corner at (x, y).
  void Blit(const Image& src, int x, int y);
  // Copies src (including transparency) over the destination rectangle.
  void Paste(const Image& src, int x, int y);
  Image Crop(int x, int y, int w, int h) const;
  Image FlippedX() const;
  Image FlippedY() const;
  Image Scaled(int factor) const;
  // Swaps exact colours; used for palette variants of one drawing.
  void Recolor(Rgba from, Rgba to);
  const std::vector<Rgba>& Pixels() const { return _pixels; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Rgba> _pixels;
};

using Palette = std::map<char, Rgba>;

// One character per pixel; '.' and ' ' are transparent, every other character must be in the
// palette. Rows may be shorter than the widest row (padded with transparency).
Image FromAscii(const std::vector<std::string>& rows, const Palette& palette);
// Draws an ASCII map onto an image at (x, y), optionally mirrored.
void StampAscii(Image& target, const std::vector<std::string>& rows, const Palette& palette, int x,
                int y, bool mirror = false);

// Adds a one-pixel outline in colour c on transparent pixels that touch an opaque one
// (4-neighbourhood, or 8 when diagonal is true).
void Outline(Image& image, Rgba c, bool diagonal = false);

// Small deterministic generator so every run writes byte-identical files.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next();
  float Unit() { return static_cast<float>(Next() % 1000000u) / 1000000.0f; }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }

 private:
  std::uint32_t _state;
};

// Position hash used for textures that must tile: same (x, y, salt) gives the same value.
std::uint32_t Hash(int x, int y, std::uint32_t salt);

}  // namespace artgen
