#pragma once
// The fixed set of names on the virtual input layer. Everything that reads or drives input (the
// player's mapping, the menus, the keyboard and pad bindings, scripts and recordings) agrees on
// these strings; the enums give drivers and the layer a cheap index into fixed tables.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bb {

enum class InputAxis : std::uint8_t { Horizontal, Vertical };
// The last four are the window's own: the settings panel from anywhere, the debug view, the
// designer's level reload and fullscreen. Bound like the others, so they can be changed and scripted.
enum class InputButton : std::uint8_t { Run, Jump, Down, Fire, Submit, Cancel, Pause, Settings, DebugView, Reload, Fullscreen };

inline constexpr std::size_t kInputAxisCount = 2;
inline constexpr std::size_t kInputButtonCount = 11;

// Indexed by the enum values above; keep the two in the same order.
inline constexpr std::array<std::string_view, kInputAxisCount> kInputAxisNames = {"Horizontal",
                                                                                  "Vertical"};
inline constexpr std::array<std::string_view, kInputButtonCount> kInputButtonNames = {
    "Run", "Jump", "Down", "Fire", "Submit", "Cancel", "Pause", "Settings", "DebugView", "Reload", "Fullscreen"};

// A handful of names: a linear scan beats any map here.
constexpr std::optional<InputAxis> FindInputAxis(std::string_view name) {
  for (std::size_t i = 0; i < kInputAxisCount; ++i)
    if (kInputAxisNames[i] == name) return static_cast<InputAxis>(i);
  return std::nullopt;
}

constexpr std::optional<InputButton> FindInputButton(std::string_view name) {
  for (std::size_t i = 0; i < kInputButtonCount; ++i)
    if (kInputButtonNames[i] == name) return static_cast<InputButton>(i);
  return std::nullopt;
}

constexpr std::string_view InputAxisName(InputAxis axis) {
  return kInputAxisNames[static_cast<std::size_t>(axis)];
}
constexpr std::string_view InputButtonName(InputButton button) {
  return kInputButtonNames[static_cast<std::size_t>(button)];
}

static_assert(InputAxisName(InputAxis::Vertical) == "Vertical");
static_assert(InputButtonName(InputButton::Fullscreen) == "Fullscreen");

}  // namespace bb
