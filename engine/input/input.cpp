/*
 * Turns driver writes that arrive at arbitrary moments into one stable state per frame. Setters
 * store values in per-source slots, and SetButton also merges the sources at once so that it can
 * notice a button leaving and regaining its latched value. BeginFrame then merges the axes, flips
 * the buttons and fills the edge arrays, which the getters read until the next latch. Calls that
 * take a string resolve it to an enum first and share the path of the enum overloads. All of this
 * works on the single State behind S(), without locking.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/platform/log.h"

namespace bb {
namespace {

struct SourceSlot {
  std::string name;
  std::array<float, kInputAxisCount> axes{};
  std::array<bool, kInputButtonCount> held{};
};

// What the drivers have done to a button since the last latch.
struct ButtonTrack {
  bool raw = false;     // held by any source right now
  bool bounce = false;  // raw left the latched value and came back: an edge pair still to show
};

struct State {
  // Slot 0 must exist from the start: a default-constructed InputSource has id 0 and is usable
  // without AddSource.
  std::vector<SourceSlot> sources{SourceSlot{"default"}};
  std::array<ButtonTrack, kInputButtonCount> tracks{};
  InputSnapshot latched{};
  std::array<bool, kInputButtonCount> down{};
  std::array<bool, kInputButtonCount> up{};
  std::vector<std::string> warned;  // grows only with distinct unknown names
};

// Built on the first call, so it is ready even for a driver that registers during static
// initialization.
State& S() {
  static State state;
  return state;
}

// The kind is part of the key, so GetAxis("Jump") is remembered as "axis:Jump", apart from any
// button warning, and its log line adds that Jump is a button.
void WarnOnce(std::string_view kind, std::string_view name) {
  std::string key;
  key.reserve(kind.size() + 1 + name.size());
  key.append(kind).append(":").append(name);
  auto& warned = S().warned;
  if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
  warned.push_back(key);
  std::string line = "Input: unknown " + std::string(kind) + " \"" + std::string(name) + "\"";
  if (kind == "axis" && FindInputButton(name)) line += " (it is a button)";
  if (kind == "button" && FindInputAxis(name)) line += " (it is an axis)";
  Log::Warning(line);
}

// Returns null for an id outside the table. The pointer goes into a vector, so don't keep it
// across AddSource, which may move the slots.
SourceSlot* Slot(InputSource source) {
  auto& sources = S().sources;
  if (source.id < 0 || static_cast<std::size_t>(source.id) >= sources.size()) {
    WarnOnce("source", std::to_string(source.id));
    return nullptr;
  }
  return &sources[static_cast<std::size_t>(source.id)];
}

std::size_t Index(InputAxis axis) { return static_cast<std::size_t>(axis); }
std::size_t Index(InputButton button) { return static_cast<std::size_t>(button); }

std::optional<InputAxis> ReadAxis(std::string_view name) {
  auto axis = FindInputAxis(name);
  if (!axis) WarnOnce("axis", name);
  return axis;
}

std::optional<InputButton> ReadButton(std::string_view name) {
  auto button = FindInputButton(name);
  if (!button) WarnOnce("button", name);
  return button;
}

}  // namespace

float Input::GetAxis(const std::string& name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(const std::string& name) {
  auto axis = ReadAxis(name);
  return axis ? GetAxisRaw(*axis) : 0.0f;
}

bool Input::GetButton(const std::string& name) {
  auto button = ReadButton(name);
  return button && GetButton(*button);
}

bool Input::GetButtonDown(const std::string& name) {
  auto button = ReadButton(name);
  return button && GetButtonDown(*button);
}

bool Input::GetButtonUp(const std::string& name) {
  auto button = ReadButton(name);
  return button && GetButtonUp(*button);
}

float Input::GetAxis(InputAxis axis) { return GetAxisRaw(axis); }
float Input::GetAxisRaw(InputAxis axis) { return S().latched.axes[Index(axis)]; }
bool Input::GetButton(InputButton button) { return S().latched.buttons[Index(button)]; }
bool Input::GetButtonDown(InputButton button) { return S().down[Index(button)]; }
bool Input::GetButtonUp(InputButton button) { return S().up[Index(button)]; }

// Refers to the live state, which the next BeginFrame overwrites; copy it to compare frames.
const InputSnapshot& Input::Latched() { return S().latched; }

InputSource Input::AddSource(std::string_view name) {
  auto& sources = S().sources;
  // The id is the slot's index, so slots must not be removed or reordered while drivers hold
  // handles.
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (sources[i].name == name) return {static_cast<int>(i)};
  sources.push_back(SourceSlot{std::string(name)});
  return {static_cast<int>(sources.size() - 1)};
}

bool Input::SetAxis(InputSource source, std::string_view name, float value) {
  auto axis = ReadAxis(name);
  if (axis) SetAxis(source, *axis, value);
  return axis.has_value();
}

bool Input::SetButton(InputSource source, std::string_view name, bool held) {
  auto button = ReadButton(name);
  if (button) SetButton(source, *button, held);
  return button.has_value();
}

void Input::SetAxis(InputSource source, InputAxis axis, float value) {
  SourceSlot* slot = Slot(source);
  if (!slot) return;
  // NaN needs its own test, because its comparisons are all false and std::clamp would let it
  // through.
  slot->axes[Index(axis)] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void Input::SetButton(InputSource source, InputButton button, bool held) {
  SourceSlot* slot = Slot(source);
  if (!slot) return;
  const std::size_t b = Index(button);
  slot->held[b] = held;

  // Merging has to happen on each write: after a press and release between two latches the slots
  // look untouched, and only the tracks remember. With Jump latched up, true sets raw, then false
  // brings raw back to the latched value and sets bounce.
  State& s = S();
  bool raw = false;
  for (const SourceSlot& other : s.sources) raw = raw || other.held[b];
  ButtonTrack& track = s.tracks[b];
  // The merged state did not move, for example because another source still holds the button, so
  // there is no edge to track.
  if (raw == track.raw) return;
  track.raw = raw;
  // Back where the last latch left it: the press (or release) in between must still be shown.
  if (raw == s.latched.buttons[b]) track.bounce = true;
}

void Input::ReleaseSource(InputSource source) {
  SourceSlot* slot = Slot(source);
  if (!slot) return;
  // Axes have no edges and can be cleared directly. Buttons go through SetButton so that the merge
  // is redone and another source's hold survives.
  for (std::size_t a = 0; a < kInputAxisCount; ++a) slot->axes[a] = 0.0f;
  for (std::size_t b = 0; b < kInputButtonCount; ++b)
    SetButton(source, static_cast<InputButton>(b), false);
}

void Input::BeginFrame() {
  State& s = S();
  for (std::size_t a = 0; a < kInputAxisCount; ++a) {
    float best = 0.0f;
    for (const SourceSlot& slot : s.sources)
      if (std::fabs(slot.axes[a]) > std::fabs(best)) best = slot.axes[a];
    s.latched.axes[a] = best;
  }
  // One edge a frame at most, so a quick tap is held for a frame and released the next; a pending
  // bounce flips now and the mismatch it leaves flips back at the next latch.
  for (std::size_t b = 0; b < kInputButtonCount; ++b) {
    ButtonTrack& track = s.tracks[b];
    bool& held = s.latched.buttons[b];
    s.down[b] = false;
    s.up[b] = false;
    // Both conditions together still flip once: press, release, press before a latch shows one
    // down edge and then a steady hold, since raw and held agree afterwards.
    if (track.raw != held || track.bounce) {
      held = !held;
      (held ? s.down[b] : s.up[b]) = true;
    }
    track.bounce = false;
  }
}

// Unlike ReleaseSource, this drops held buttons without an up edge. A key still physically down
// reads as up until its driver writes again.
void Input::Reset() {
  State& s = S();
  for (SourceSlot& slot : s.sources) {
    slot.axes = {};
    slot.held = {};
  }
  s.tracks = {};
  s.latched = {};
  s.down = {};
  s.up = {};
  s.warned.clear();
}

}  // namespace bb
