#pragma once
// Reads a level file (a subset of the TMX tile-map format) element by element in document order
// and reports what it asks to place. Only "map" (width, height), "object" (x, y, gid, name) and the
// layers named "Tile Layer 1" and "Tile Layer 2" matter; everything else is ignored.
//
// A read layer's rows come from the original text of the file between the end of the layer's start
// tag and the start of its end tag: that text is split into lines (line 0 and the last line are
// skipped) and each line into comma-separated pieces; piece j of line i that is a decimal integer
// is the gid of the cell at x = j, y = height - i. The layout Tiled writes thus puts the top map
// row at y = height - 2 and the bottom row at y = -1.
#include <optional>
#include <string>
#include <string_view>

namespace bb {

class LevelFileHandler {
 public:
  virtual ~LevelFileHandler() = default;
  // The "map" element's attributes, each only when it is a decimal integer.
  virtual void MapSize(std::optional<int> width, std::optional<int> height) = 0;
  // One copy to place; `name` is absent for a map object without a "name" attribute and empty for
  // layer cells. `line` is the file line (from 1) the gid stands on.
  virtual void Place(int x, int y, int gid, std::optional<std::string_view> name, int line) = 0;
  // Something in the file that cannot be used; the item is skipped and reading goes on.
  virtual void Problem(int line, const std::string& what) = 0;
  // A map object that stands outside the map: placed anyway, and by default a Problem like any
  // other. A handler that judges positions itself (the level check) hears it apart.
  virtual void PlacedOutsideMap(int line, const std::string& what) { Problem(line, what); }
};

struct LevelReadResult {
  bool wellFormed = true;
  std::string error;  // what the XML reader found, when not well formed
  int errorLine = 0;
};

// A decimal integer with optional surrounding blanks and sign, within 32 bits; anything else
// (empty, a fraction, a tag, a number too large for 32 bits) is not one.
std::optional<int> ParseLevelInt(std::string_view piece);

// Reads the whole text. A text that is not well-formed XML places nothing.
LevelReadResult ReadLevelFile(std::string_view text, LevelFileHandler& handler);

// The rows of one layer's inner markup; `firstLine` is the file line on which the markup starts.
// Cells outside the map (x past `width` when it is positive, y below -1 or above `height` - 1)
// are not placed: each row that holds any reports them in one Problem.
void ReadLayerRows(std::string_view inner, int width, int height, int firstLine, LevelFileHandler& handler);

}  // namespace bb
