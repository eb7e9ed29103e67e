/*
 * Folds the world into one 64-bit number through a StateHasher that Now makes afresh on each call.
 * Objects go in first, in the runtime's order, then each contributor's name and data. Order
 * matters: the same values fed in another sequence generally give another hash.
 */
#include "engine/core/state_hash.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace bb {

namespace {
std::vector<std::pair<std::string, StateHash::Contributor>>& Contributors() {
  // Built on first use, so static initialisers elsewhere can already add contributors.
  static std::vector<std::pair<std::string, StateHash::Contributor>> list;
  return list;
}
}  // namespace

void StateHasher::Add(std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    // Low byte first by shifting, whatever the machine's byte order.
    _h ^= (v >> (8 * i)) & 0xffu;
    _h *= 1099511628211ull;
  }
}

void StateHasher::Add(float v) {
  if (v == 0.0f) v = 0.0f;  // -0 and +0 are the same state
  std::uint32_t bits;  // memcpy, not bit_cast: the browser build's library predates it
  std::memcpy(&bits, &v, sizeof bits);
  Add(static_cast<std::uint64_t>(bits));
}

void StateHasher::Add(std::string_view s) {
  // The length keeps "ab", "c" apart from "a", "bc".
  Add(static_cast<std::uint64_t>(s.size()));
  for (unsigned char c : s) {
    _h ^= c;
    _h *= 1099511628211ull;
  }
}

void StateHash::AddContributor(const std::string& name, Contributor contributor) {
  for (auto& [n, c] : Contributors())
    if (n == name) {
      // Replaced in place, so its turn in the hash stays the same.
      c = std::move(contributor);
      return;
    }
  Contributors().emplace_back(name, std::move(contributor));
}


std::uint64_t StateHash::Now() {
  StateHasher h;
  for (const auto& owned : Runtime::Get().objects()) {
    const GameObject* go = owned.get();
    if (!go) continue;
    h.Add(std::string_view(go->name));
    h.Add(go->activeSelf());
    h.Add(go->layer);
    h.Add(go->transform->position());
    h.Add(go->transform->localEulerAngles());
    h.Add(go->transform->localScale());
  }
  for (const auto& [name, contributor] : Contributors()) {
    h.Add(std::string_view(name));
    contributor(h);
  }
  return h.value();
}

std::string StateHash::Hex(std::uint64_t value) {
  // Sixteen digits and the terminator; 255 gives 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace bb
