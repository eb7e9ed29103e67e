#pragma once
// A sprite is a rectangle of a PNG in the content folder. "Sprites/Player/small" is the whole of
// Sprites/Player/small.png; "Sprites/Player/small#3" is cell 3 (row-major) of that sheet, whose cell
// size and pivot come from the sidecar Sprites/Player/small.json
// ({"cellWidth":16,"cellHeight":32,"pivot":[0.5,0.5]}).
#include <string>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace bb {

class Sprite : public Asset {
 public:
  std::string file;        // PNG path relative to the content root
  Rect rect;               // pixels, origin at the image's top-left
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from its bottom-left
  float pixelsPerUnit = 16;
  int textureWidth = 0, textureHeight = 0;

  Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  // Null, with a log line, when the picture or the cell does not exist.
  static std::unique_ptr<Asset> LoadFromContent(const std::string& path);
};

// Width and height from a PNG's header, without decoding it.
bool ReadPngSize(const std::string& file, int& width, int& height);

}  // namespace bb
