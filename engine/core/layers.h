#pragma once
// The 32 named layers and the tags are project data (content/ProjectSettings.json); code asks by name.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has this name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  static void ResetDefaults();  // "Default" at 0, the rest unnamed
};

struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t v) : value(v) {}  // NOLINT: masks convert from bits, as in the engines
  constexpr operator uint32_t() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  // "Nothing" and unknown names contribute no bit.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static LayerMask GetMask(const std::vector<std::string>& names);
  static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
  static const std::string& LayerToName(int layer) { return Layers::LayerToName(layer); }
};

class Tags {
 public:
  static bool IsDefined(std::string_view tag);
  static void Define(std::string tag);
  static void ResetDefaults();  // "Untagged", "Player", "MainCamera", "EditorOnly"
};

}  // namespace bb
