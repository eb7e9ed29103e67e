#pragma once
// A fingerprint of the running simulation, for proving that a run is a pure function of its
// inputs. The world part covers every live object (name, active flag, layer, world position,
// rotation, scale) in creation order; subsystems add what transforms do not show (speeds, forms,
// counters, stored values) through contributors. Floats are hashed by their bits, with -0 as 0.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace bb {

class StateHasher {
 public:
  void Add(std::uint64_t v);
  void Add(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
  void Add(int v) { Add(static_cast<std::int64_t>(v)); }
  void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
  void Add(float v);
  void Add(double v) { Add(static_cast<float>(v)); }  // the simulation runs in float
  void Add(Vector2 v) { Add(v.x), Add(v.y); }
  void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(std::string_view s);
  std::uint64_t value() const { return _h; }

 private:
  std::uint64_t _h = 1469598103934665603ull;  // FNV-1a, 64 bits
};

class StateHash {
 public:
  using Contributor = std::function<void(StateHasher&)>;
  // A contributor added under a name already used replaces the older one.
  static void AddContributor(const std::string& name, Contributor contributor);
  // The hash of the world as it stands now.
  static std::uint64_t Now();
  // Sixteen hex digits, as the run summary prints it.
  static std::string Hex(std::uint64_t value);
};

}  // namespace bb
