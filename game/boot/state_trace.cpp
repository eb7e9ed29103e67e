// The run's fingerprint for `--print-state` ("hash") and `--hash-trace`: the world and the game's
// own state are hashed after every 60th frame, and the run's hash chains those samples with the
// state at the end. Two runs of the same content, level, input and seed print the same hash; the
// per-second trace names the first second in which two runs part.
#include <cstdio>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/run_report.h"
#include "engine/core/runtime.h"
#include "engine/core/state_hash.h"
#include "engine/platform/preferences.h"
#include "game/core/boot_hooks.h"
#include "game/core/game_manager.h"
#include "game/flow/ui_manager.h"
#include "game/physics/tamber_controller.h"
#include "game/player/character_behavior.h"

namespace bb {
namespace {

constexpr int kSampleEvery = 60;

// The stored values a run may change, including those it only reads (they steer the level).
const std::vector<std::string>& PrefsKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"Coin", "Life", "MoreTime", "CurrentLevel", "Level",
                                  "Sound", "Rate", "PolicyAccepted", "RemoveAds"};
    for (int n = 1; n <= 100; ++n) k.push_back("Star" + std::to_string(n));
    return k;
  }();
  return keys;
}

void GameState(StateHasher& h) {
  for (const auto& owned : Runtime::Get().objects()) {
    GameObject* go = owned.get();
    if (!go || !go->activeInHierarchy()) continue;
    if (auto* c = go->GetComponent<TamberController>()) h.Add(c->Speed());
    if (auto* p = go->GetComponent<CharacterBehavior>()) {
      h.Add(static_cast<int>(p->currentState));
      h.Add(p->hasShield);
      h.Add(p->hidenState);
      h.Add(p->Health());
    }
  }
  h.Add(GameManager::_gotCoin);
  h.Add(GameManager::_heart);
  h.Add(GameManager::isGameOver);
  if (UIManager* ui = GameManager::_UIManager.get()) h.Add(ui->currentTimer);
  for (const std::string& key : PrefsKeys()) {
    h.Add(PlayerPrefs::HasKey(key));
    h.Add(PlayerPrefs::GetInt(key));
  }
}

class StateTrace : public EngineSystem {
 public:
  void Begin(bool printTrace) {
    _frames = 0;
    _printTrace = printTrace;
    _chain = StateHasher();
  }
  void EndFrame() override {
    if (++_frames % kSampleEvery != 0) return;
    const std::uint64_t sample = StateHash::Now();
    _chain.Add(sample);
    if (_printTrace) std::fprintf(stderr, "hash %d %s\n", _frames, StateHash::Hex(sample).c_str());
  }
  std::string RunHash() const {
    StateHasher h = _chain;
    h.Add(StateHash::Now());
    return StateHash::Hex(h.value());
  }

 private:
  int _frames = 0;
  bool _printTrace = false;
  StateHasher _chain;
};

StateTrace& Trace() {
  static StateTrace trace;
  return trace;
}

void TraceBoot(const LaunchOptions& options) {
  StateHash::AddContributor("game", GameState);
  // A sample costs about as much as a frame of play: taken only for a run that will show it.
  if (!options.printState && !options.hashTrace) return;
  Trace().Begin(options.hashTrace);
  Runtime::Get().AddSystem(&Trace());
  RunReport::Add("hash", [] { return Trace().RunHash(); });
}

[[maybe_unused]] const bool kRegistered = (AddBootHook(&TraceBoot), true);

}  // namespace
}  // namespace bb
