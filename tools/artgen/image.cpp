/*
 * Holds the pixel canvas and the colour and noise helpers the painters share. Pixels lie row by
 * row in one vector; Get and Set check the bounds, and Blend, Blit, Paste and Crop go through
 * them, so shapes may overhang the canvas. Set, Fill and Paste replace a pixel together with its
 * alpha, while Blend, FillRect, Blit and StampAscii composite. Malformed colours and unknown map
 * characters stop the run with a message on stderr.
 */
#include "tools/artgen/image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace artgen {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  std::fprintf(stderr, "artgen: bad hex digit '%c'\n", c);
  std::abort();
}
// The high digit comes first: "3c" is 3 * 16 + 12 = 60.
std::uint8_t Byte(const char* p) { return static_cast<std::uint8_t>(HexDigit(p[0]) * 16 + HexDigit(p[1])); }
}  // namespace

Rgba Hex(const char* text) {
  const std::size_t n = std::strlen(text);
  if (text[0] != '#' || (n != 7 && n != 9)) {
    std::fprintf(stderr, "artgen: bad colour '%s'\n", text);
    std::abort();
  }
  Rgba c{Byte(text + 1), Byte(text + 3), Byte(text + 5), 255};
  if (n == 9) c.a = Byte(text + 7);
  return c;
}

Rgba Mix(Rgba a, Rgba b, float t) {
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    // The difference is taken as int, so falling channels work, and 0.5 turns the cast's
    // truncation into rounding: halfway from 0 to 255 gives 128. The clamp covers t outside 0 to
    // 1.
    return static_cast<std::uint8_t>(std::clamp(x + (y - x) * t + 0.5f, 0.0f, 255.0f));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

Rgba WithAlpha(Rgba c, std::uint8_t a) {
  c.a = a;
  return c;
}

Image::Image(int width, int height, Rgba fill)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), fill) {}

Rgba Image::Get(int x, int y) const {
  // Outside counts as transparent, which Outline relies on at the canvas edge.
  if (!Inside(x, y)) return {};
  return _pixels[static_cast<std::size_t>(y * _width + x)];
}

void Image::Set(int x, int y, Rgba c) {
  if (Inside(x, y)) _pixels[static_cast<std::size_t>(y * _width + x)] = c;
}

void Image::Blend(int x, int y, Rgba c) {
  // Leaving on alpha 0 also keeps oa above zero for the division below.
  if (!Inside(x, y) || c.a == 0) return;
  if (c.a == 255) {
    Set(x, y, c);
    return;
  }
  const Rgba d = Get(x, y);
  const float sa = c.a / 255.0f;
  const float da = d.a / 255.0f;
  // Over a transparent pixel da is 0 and oa equals sa, so c is stored unchanged rather than
  // darkened by the hidden black.
  const float oa = sa + da * (1 - sa);
  auto ch = [&](std::uint8_t s, std::uint8_t t) {
    return static_cast<std::uint8_t>(std::clamp((s * sa + t * da * (1 - sa)) / oa + 0.5f, 0.0f, 255.0f));
  };
  Set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<std::uint8_t>(oa * 255.0f + 0.5f)});
}

void Image::Fill(Rgba c) { std::fill(_pixels.begin(), _pixels.end(), c); }

void Image::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

void Image::Blit(const Image& src, int x, int y) {
  for (int j = 0; j < src.Height(); ++j)
    for (int i = 0; i < src.Width(); ++i) Blend(x + i, y + j, src.Get(i, j));
}

void Image::Paste(const Image& src, int x, int y) {
  for (int j = 0; j < src.Height(); ++j)
    for (int i = 0; i < src.Width(); ++i) Set(x + i, y + j, src.Get(i, j));
}

Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Set(i, j, Get(x + i, y + j));
  return out;
}

Image Image::FlippedX() const {
  Image out(_width, _height);
  for (int j = 0; j < _height; ++j)
    for (int i = 0; i < _width; ++i) out.Set(_width - 1 - i, j, Get(i, j));
  return out;
}

Image Image::FlippedY() const {
  Image out(_width, _height);
  for (int j = 0; j < _height; ++j)
    for (int i = 0; i < _width; ++i) out.Set(i, _height - 1 - j, Get(i, j));
  return out;
}

Image Image::Scaled(int factor) const {
  Image out(_width * factor, _height * factor);
  for (int j = 0; j < out.Height(); ++j)
    for (int i = 0; i < out.Width(); ++i) out.Set(i, j, Get(i / factor, j / factor));
  return out;
}

void Image::Recolor(Rgba from, Rgba to) {
  // Alpha is part of the comparison. Calls chain: A to B and then B to C also turns the former A
  // into C.
  for (auto& p : _pixels)
    if (p == from) p = to;
}

Image FromAscii(const std::vector<std::string>& rows, const Palette& palette) {
  std::size_t width = 0;
  for (const auto& r : rows) width = std::max(width, r.size());
  Image out(static_cast<int>(width), static_cast<int>(rows.size()));
  StampAscii(out, rows, palette, 0, 0);
  return out;
}

void StampAscii(Image& target, const std::vector<std::string>& rows, const Palette& palette, int x, int y,
                bool mirror) {
  std::size_t width = 0;
  for (const auto& r : rows) width = std::max(width, r.size());
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (std::size_t i = 0; i < rows[j].size(); ++i) {
      const char ch = rows[j][i];
      if (ch == '.' || ch == ' ') continue;
      const auto it = palette.find(ch);
      if (it == palette.end()) {
        std::fprintf(stderr, "artgen: no palette entry for '%c' (row %zu: %s)\n", ch, j, rows[j].c_str());
        std::abort();
      }
      // Mirrors against the widest row, not the row's own length, so short rows stay aligned: in a
      // 12-wide map column 0 lands on 11.
      const int col = mirror ? static_cast<int>(width - 1 - i) : static_cast<int>(i);
      target.Blend(x + col, y + static_cast<int>(j), it->second);
    }
  }
}

void Outline(Image& image, Rgba c, bool diagonal) {
  // The tests read a copy; otherwise fresh outline pixels would count as neighbours and the line
  // would spread.
  const Image src = image;
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      if (src.Get(x, y).a != 0) continue;
      bool touch = false;
      for (int dy = -1; dy <= 1 && !touch; ++dy)
        for (int dx = -1; dx <= 1 && !touch; ++dx) {
          if (dx == 0 && dy == 0) continue;
          if (!diagonal && dx != 0 && dy != 0) continue;
          // Pixels below half alpha cause no outline, and they are not painted over either, since
          // only alpha 0 is.
          touch = src.Get(x + dx, y + dy).a >= 128;
        }
      if (touch) image.Set(x, y, c);
    }
  }
}

std::uint32_t Rng::Next() {
  // Xorshift with 13, 17 and 5 visits every nonzero 32-bit value before it repeats. Zero would
  // stay zero, which is why the constructor replaces a zero seed.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  return _state;
}

std::uint32_t Hash(int x, int y, std::uint32_t salt) {
  // Unsigned arithmetic wraps, so negative coordinates work. The hash has no 16-pixel period of
  // its own; for tiling, fold x and y first, as FillColor does.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace artgen
