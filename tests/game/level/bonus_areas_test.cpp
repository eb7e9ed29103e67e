// Every shipped bonus area is a round trip that costs nothing: in each file with a hidden passage
// the player goes down the entry pipe, arrives in the area, goes down its exit pipe and is back in
// the level with every heart it had. The trip is driven inside the game (the player put on each
// marker and sent down, as "Down" would), so it needs no route through the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/boot/game_app.h"
#include "game/core/boot_hooks.h"
#include "game/core/game_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_numbers.h"
#include "game/player/character_behavior.h"
#include "game/player/hidden_object.h"
#include "game/player/input_manager.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

// Frames the trip gives each step: landing on a marker, the 2 s descent and the arrival.
constexpr int kLand = 40, kDescent = 150, kSettle = 60;

struct Trip {
  bool markers = false;   // the level has an entry and an exit marker
  bool arrived = false;   // the entry led into the area (right of the exit's pipe's left wall)
  bool back = false;      // the exit led back into the level, left of the entry
  int heartsBefore = -1, heartsAfter = -1;
  bool died = false;
  float lowest = 1e9f;    // the lowest the player went
  std::string what;
};

class BonusTrip : public EngineSystem {
 public:
  Trip trip;
  void BeginFrame() override {
    LevelLoader* loader = LevelLoader::_instance.get();
    CharacterBehavior* player = InputManager::_player.get();
    if (!loader || !loader->loadLevelDone || !player) return;
    if (_step == 0 && (++_frame < kSettle || !Find())) return;
    const Vector3 at = player->transform->position();
    trip.lowest = std::min(trip.lowest, at.y);
    trip.died = trip.died || player->BehaviorState().IsDead;
    ++_frame;
    if (_step == 1 || _step == 4) {  // on a marker's pipe, standing
      const Vector3 marker = _step == 1 ? _enter : _exit;
      if (_frame == 1) player->transform->SetPosition(Vector3(marker.x, marker.y + 0.5f, 0));
      if (_frame == kLand) {
        if (!player->canGoThrough) trip.what += "not on the marker at step " + std::to_string(_step) + "; ";
        player->GoEnter();
        Next();
      }
    } else if (_step == 2 || _step == 5) {
      if (_frame == kDescent + kSettle) {
        if (_step == 2) trip.arrived = at.x > _enter.x + 10;
        if (_step == 5) {
          trip.back = at.x < _exit.x - 10 && at.y > -1;
          trip.heartsAfter = GameManager::_heart;
        }
        Next();
      }
    } else if (_step == 3) {
      Next();
    }
  }

 private:
  bool Find() {
    bool enter = false, exit = false;
    for (const auto& go : Runtime::Get().objects()) {
      if (!go || go->_destroyed) continue;
      const HiddenObject* h = go->GetComponent<HiddenObject>();
      if (!h) continue;
      (h->currentType == HiddenObject::TYPE::ENTER ? _enter : _exit) = go->transform->position();
      (h->currentType == HiddenObject::TYPE::ENTER ? enter : exit) = true;
    }
    trip.markers = enter && exit;
    trip.heartsBefore = GameManager::_heart;
    _step = trip.markers ? 1 : 100;
    _frame = 0;
    return trip.markers;
  }
  void Next() {
    ++_step;
    _frame = 0;
  }
  int _step = 0, _frame = 0;
  Vector3 _enter, _exit;
};

BonusTrip* gTrip = nullptr;
void AddTrip(const LaunchOptions&) {
  if (gTrip) Runtime::Get().AddSystem(gTrip);
}

// The files with a passage; every level number up to 55 plays its own file.
std::vector<int> FilesWithPassages() {
  std::vector<int> out;
  for (int file = 1; file <= 55; ++file) {
    std::ifstream in(BB_CONTENT_DIR "/StreamingAssets/" + LevelFileName(file));
    std::stringstream text;
    text << in.rdbuf();
    // gid 56: the exit marker, the same entry in every world's catalogue.
    const std::string t = text.str();
    if (t.find(",56,") != std::string::npos || t.find("\n56,") != std::string::npos) out.push_back(file);
  }
  return out;
}

class BonusAreas : public ::testing::TestWithParam<int> {};

TEST_P(BonusAreas, GoDownAndOutWithoutLosingAHeart) {
  static const bool installed = (AddBootHook(&AddTrip), true);
  (void)installed;
  TempDir dir;
  BonusTrip system;
  gTrip = &system;
  Log::SetQuiet(true);
  const int status = RunGame({"--headless", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"), "--level",
                              std::to_string(GetParam()), "--frames", "800", "--seed", "1"});
  Log::SetQuiet(false);
  Runtime::Get().RemoveSystem(&system);
  gTrip = nullptr;
  ASSERT_EQ(status, 0);
  const Trip& t = system.trip;
  ASSERT_TRUE(t.markers) << "no entry and exit marker found";
  EXPECT_TRUE(t.what.empty()) << t.what;
  EXPECT_TRUE(t.arrived) << "the entry did not lead into the bonus area";
  EXPECT_TRUE(t.back) << "the exit did not lead back into the level";
  EXPECT_FALSE(t.died) << "the player died on the trip (lowest y " << t.lowest << ")";
  EXPECT_EQ(t.heartsAfter, t.heartsBefore) << "lowest y " << t.lowest;
}

INSTANTIATE_TEST_SUITE_P(Shipped, BonusAreas, ::testing::ValuesIn(FilesWithPassages()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace bb::test
