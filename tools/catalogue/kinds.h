#pragma once
// What each catalogue index is made of besides its picture: physics layer, drawing order and
// collider. The pictures come from the art tool's catalogue table; this table decides how the
// entries take part in play, the same for all four worlds.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace catalogue {

struct Shape {
  enum class Kind { None, Box, Polygon, Circle } kind = Kind::None;
  float w = 1, h = 1, ox = 0, oy = 0;       // boxes: size and offset
  std::vector<std::pair<float, float>> points;  // polygons, in the tile's own space
  float radius = 0.5f;
  bool trigger = false;
};

// A picture that stands next to the entry's own (the flag's cloth, the castle's door).
struct Part {
  std::string name;
  std::string sprite;  // in the world's own folder, Sprites/World<N>/
  float x = 0, y = 0;
  int sortingOrder = 0;
};

struct Kind {
  std::string layer = "Default";
  int sortingOrder = 0;
  Shape shape;
  bool hiddenInPlay = false;  // markers that only the editor shows
  std::vector<Part> parts;
};

// The rules for one catalogue key; false for a key this table does not know.
bool KindFor(const std::string& key, Kind& kind);

// The template of one entry in its JSON form.
nlohmann::ordered_json TemplateJson(const std::string& name, const std::string& sprite, const Kind& kind, int world);

}  // namespace catalogue
