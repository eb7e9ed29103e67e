// Sprites/index.json: every sprite and sheet with its cell size, pivot and frame names, so that
// templates and animation clips can be written against names rather than guessed cells.
#include <sstream>
#include <string>

#include "tools/artgen/sections.h"

namespace artgen {

namespace {
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}
}  // namespace

void WriteIndex(Output& out) {
  std::ostringstream json;
  json << "{\n  \"pixelsPerUnit\": 16,\n  \"sprites\": [\n";
  bool first = true;
  for (const auto& [path, rec] : out.Records()) {
    if (path.rfind("Sprites/Editor/World", 0) == 0) continue;  // editor pictures are listed by the tilesets
    json << (first ? "" : ",\n") << "    {\"path\": \"" << path << "\", \"width\": " << rec.cellWidth
         << ", \"height\": " << rec.cellHeight;
    if (rec.sheet) {
      json << ", \"sheet\": true, \"pivot\": [" << rec.pivotX << ", " << rec.pivotY << "], \"frames\": [";
      for (std::size_t i = 0; i < rec.frames.size(); ++i) json << (i ? ", " : "") << "\"" << Escape(rec.frames[i].name) << "\"";
      json << "]";
    }
    json << ", \"note\": \"" << Escape(rec.note) << "\"}";
    first = false;
  }
  json << "\n  ]\n}\n";
  out.Text("Sprites/index.json", json.str());
}

}  // namespace artgen
