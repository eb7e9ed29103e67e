/*
 * Holds the project's layer names and tags in two process-wide tables, built on first use with
 * their defaults. Layer masks are made by looking names up in the first table; lookups are linear
 * and case-sensitive.
 */
#include "engine/core/layers.h"

#include <algorithm>

namespace bb {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    return n;
  }();
  return names;
}
std::vector<std::string>& TagList() {
  static std::vector<std::string> tags{"Untagged", "Player", "MainCamera", "EditorOnly"};
  return tags;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty query would otherwise match the first of them,
  // layer 1 by default.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static, so the reference returned for an out-of-range layer stays valid.
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

void Layers::ResetDefaults() {
  auto& n = Names();
  for (auto& s : n) s.clear();
  n[0] = "Default";
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t v = 0;
  for (auto name : names) {
    int l = Layers::NameToLayer(name);
    // Names on layers 0 and 3 give 1 | 8 = 9; a repeated name sets the same bit again.
    if (l >= 0) v |= 1u << l;
  }
  return LayerMask(v);
}

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
  uint32_t v = 0;
  for (auto& name : names) {
    int l = Layers::NameToLayer(name);
    if (l >= 0) v |= 1u << l;
  }
  return LayerMask(v);
}

bool Tags::IsDefined(std::string_view tag) {
  auto& t = TagList();
  return std::find(t.begin(), t.end(), tag) != t.end();
}

void Tags::Define(std::string tag) {
  // Defining a tag twice leaves a single entry.
  if (!IsDefined(tag)) TagList().push_back(std::move(tag));
}

void Tags::ResetDefaults() { TagList() = {"Untagged", "Player", "MainCamera", "EditorOnly"}; }

}  // namespace bb
