#pragma once
// Writes sprites and sheets under the content folder and remembers what it wrote, so the
// catalogue pictures, the index and the previews are built from the very same pixels.
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

struct Frame {
  std::string name;  // what the cell shows, e.g. "walk1"
  Image image;
};

struct SpriteRecord {
  std::string path;  // relative to the content folder, without extension ("Sprites/Player/small")
  bool sheet = false;
  int cellWidth = 0;
  int cellHeight = 0;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
  int columns = 1;
  std::string note;
  std::vector<Frame> frames;  // a single sprite has one frame
};

class Output {
 public:
  explicit Output(std::string contentDir);

  // A single sprite: one PNG, no sidecar; the engine takes its pivot as the centre.
  void Sprite(const std::string& path, const Image& image, const std::string& note);
  // A sheet: PNG of equal cells, row-major, plus the sidecar JSON with the cell size and pivot.
  // Pivot is a fraction of the cell, x from the left, y from the bottom.
  void Sheet(const std::string& path, int cellWidth, int cellHeight, float pivotX, float pivotY,
             const std::vector<Frame>& frames, int columns, const std::string& note,
             const std::string& extraJson = "");
  // Any text file (tilesets, index).
  void Text(const std::string& relativeFile, const std::string& text);

  // "Sprites/World1/ground#3" (or a path without "#") to the pixels written for it.
  const Image& Lookup(const std::string& reference) const;
  const std::map<std::string, SpriteRecord>& Records() const { return _records; }
  const std::string& ContentDir() const { return _contentDir; }

 private:
  void WritePng(const std::string& relativeFile, const Image& image);
  std::string _contentDir;
  std::map<std::string, SpriteRecord> _records;
};

void SavePng(const std::string& file, const Image& image);

}  // namespace artgen
