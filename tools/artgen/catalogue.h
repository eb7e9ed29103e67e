#pragma once
// The shared layout of the four world catalogues (72 entries, gid = index + 1).
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct CatalogueEntry {
  int index = 0;
  std::string key;   // short stable name of the kind, e.g. "bonus_star"
  std::string kind;  // what the template is
  std::function<std::string(int world)> sprite;  // sprite reference used in that world
  int mark = 0;      // overlay on the editor picture
};

const std::vector<CatalogueEntry>& Catalogue();
// Whether entry index is loaded from a template in that world (else it is a filler).
bool Loaded(int world, int index);
std::string EditorPicture(int world, int index);
std::string CatalogueMarkdown();
class Output;
class Image;
Image CataloguePreview(const Output& out, int world);

}  // namespace artgen
