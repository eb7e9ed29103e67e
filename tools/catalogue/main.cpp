// Writes the world catalogue templates, content/Resources/World<N>/Map<N>_<k>.json, and the empty
// filler template from the art tool's catalogue table (content/Tilesets/catalogue.json): the
// picture of each entry comes from that table, its layer, drawing order and collider from kinds.cpp.
//   catalogue [--force] [content-dir]      (default: content)
// The output is committed. Later work completes entries by hand (behaviours, animations), so a
// template that already exists and differs from what the rules give is kept and listed; --force
// writes it anew.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/catalogue/kinds.h"

namespace fs = std::filesystem;

namespace {

// "ground_top_left" -> "GroundTopLeft"
std::string PascalCase(const std::string& key) {
  std::string out;
  bool up = true;
  for (char c : key) {
    if (c == '_') {
      up = true;
      continue;
    }
    out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    up = false;
  }
  return out;
}

// Indented JSON with short lists of plain values (sizes, points, positions) kept on one line.
bool Flat(const nlohmann::ordered_json& j) {
  if (j.is_array()) {
    for (const auto& e : j)
      if (e.is_structured() && !(e.is_array() && Flat(e))) return false;
    return true;
  }
  return !j.is_object();
}

std::string FlatText(const nlohmann::ordered_json& j) {
  if (!j.is_array()) return j.dump();
  std::string s = "[";
  for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + FlatText(j[i]);
  return s + "]";
}

void Dump(const nlohmann::ordered_json& j, int indent, std::string& out) {
  std::string pad(static_cast<size_t>(indent), ' '), inner(static_cast<size_t>(indent + 2), ' ');
  if (Flat(j)) {
    out += FlatText(j);
    return;
  }
  bool object = j.is_object();
  out += object ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    out += inner;
    if (object) out += nlohmann::ordered_json(it.key()).dump() + ": ";
    Dump(*it, indent + 2, out);
    out += i + 1 < j.size() ? ",\n" : "\n";
  }
  out += pad + (object ? "}" : "]");
}

enum class Outcome { Written, Same, Kept, Failed };

Outcome Write(const fs::path& file, const nlohmann::ordered_json& j, bool force) {
  std::string text;
  Dump(j, 0, text);
  text += "\n";
  if (fs::exists(file)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    if (old.str() == text) return Outcome::Same;
    if (!force) return Outcome::Kept;
  }
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return out ? Outcome::Written : Outcome::Failed;
}

// Entries 0..67 are loaded in Worlds 1 and 2, 0..68 in Worlds 3 and 4.
int LoadedEntries(int world) { return world <= 2 ? 68 : 69; }

}  // namespace

int main(int argc, char** argv) {
  bool force = false;
  fs::path content = "content";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--force") force = true;
    else content = a;
  }
  fs::path tablePath = content / "Tilesets" / "catalogue.json";
  std::ifstream in(tablePath);
  if (!in) {
    std::fprintf(stderr, "catalogue: cannot read %s\n", tablePath.string().c_str());
    return 1;
  }
  nlohmann::json table;
  try {
    in >> table;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "catalogue: %s: %s\n", tablePath.string().c_str(), e.what());
    return 1;
  }
  int written = 0, same = 0, failures = 0;
  auto count = [&](Outcome o, const fs::path& file) {
    if (o == Outcome::Written) ++written;
    if (o == Outcome::Same) ++same;
    if (o == Outcome::Kept) std::printf("catalogue: kept %s (changed by hand; --force rewrites it)\n", file.string().c_str());
    if (o == Outcome::Failed) {
      std::fprintf(stderr, "catalogue: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  };
  for (const auto& entry : table.at("entries")) {
    int k = entry.at("index").get<int>();
    std::string key = entry.at("key").get<std::string>();
    const auto& sprites = entry.at("sprites");
    for (int world = 1; world <= 4; ++world) {
      if (k >= LoadedEntries(world)) continue;
      std::string sprite = sprites.at(static_cast<size_t>(world - 1)).get<std::string>();
      catalogue::Kind kind;
      if (sprite.empty() || !catalogue::KindFor(key, kind)) {
        std::fprintf(stderr, "catalogue: entry %d (%s) of world %d has no %s\n", k, key.c_str(), world,
                     sprite.empty() ? "sprite" : "rules in kinds.cpp");
        ++failures;
        continue;
      }
      if (sprite.rfind("Sprites/", 0) == 0) sprite = sprite.substr(8);
      std::string w = std::to_string(world);
      fs::path file = content / "Resources" / ("World" + w) / ("Map" + w + "_" + std::to_string(k) + ".json");
      count(Write(file, catalogue::TemplateJson(PascalCase(key), sprite, kind, world), force), file);
    }
  }
  // What gids 69 to 72 place: an empty object.
  nlohmann::ordered_json empty;
  empty["name"] = "EmptyTile";
  fs::path emptyFile = content / "Resources" / "Common" / "EmptyTile.json";
  count(Write(emptyFile, empty, force), emptyFile);
  std::printf("catalogue: %d templates written, %d unchanged under %s\n", written, same,
              (content / "Resources").string().c_str());
  return failures ? 1 : 0;
}
