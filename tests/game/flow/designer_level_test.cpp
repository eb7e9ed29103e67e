// A designer's level file played directly, and reloaded in place with the player put back.
#include "game/flow/designer_level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/flow/camera_controller.h"
#include "game/level/level_loader.h"
#include "game/flow/level_manager.h"
#include "tests/support/run_app.h"
#include "tests/support/shipped_content_fixture.h"

namespace bb::test {
namespace {

// The world is read from the tileset's source name, with either kind of quotes and the attributes
// in either order. World7, a tileset with another kind of name and a map without a tileset give no
// value instead of a default.
TEST(DesignerLevel, TheWorldComesFromTheTileset) {
  struct Case {
    const char* text;
    std::optional<int> world;
  };
  const Case cases[] = {
      {R"(<map><tileset firstgid="1" source="../Tilesets/World3.tsx"/></map>)", 3},
      {R"(<map><tileset source='World4.tsx' firstgid="1"/></map>)", 4},
      {R"(<map><tileset firstgid="1" source="../Tilesets/World7.tsx"/></map>)", std::nullopt},
      {R"(<map><tileset firstgid="1" source="Grass.tsx"/></map>)", std::nullopt},
      {R"(<map></map>)", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(WorldOfLevelText(c.text), c.world) << c.text;
}

// The number in the name wins over the world, so Level3 in world 4 is still 3. A missing number, a
// 0 or extra characters after the digits fall back to the world's first level: 20 for world 2, 40
// for world 3, 60 for world 4, but 1 for world 1.
TEST(DesignerLevel, TheLevelNumberComesFromTheNameElseTheWorldsFirstLevel) {
  EXPECT_EQ(LevelNumberOfFile("/x/Level12.tmx", 1), 12);
  EXPECT_EQ(LevelNumberOfFile("Level3.tmx", 4), 3);
  EXPECT_EQ(LevelNumberOfFile("castle.tmx", 4), 60);
  EXPECT_EQ(LevelNumberOfFile("Level.tmx", 2), 20);
  EXPECT_EQ(LevelNumberOfFile("Level0.tmx", 1), 1);
  EXPECT_EQ(LevelNumberOfFile("Level5b.tmx", 3), 40);
}

TEST(DesignerLevel, AFileThatCannotBeReadIsNamedByItsFileNotAsLevelOne) {
  TempDir dir;
  const std::string file = dir.File("my_cave.tmx");
  std::ofstream(file) << "<map width=\"3\"";  // cut off
  AppRun run = RunApp({"--headless", "--frames", "90", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"), file});
  EXPECT_NE(run.err.find("LevelLoader: " + file + " cannot be read"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("level 1 cannot be read"), std::string::npos) << run.err;
}

TEST(DesignerLevel, PlayingAFileLeavesTheStoredProgressAlone) {
  TempDir dir;
  // Level 1's content under a name without a number, beside a stored CurrentLevel of 7: a run that
  // saved its own level would overwrite the 7.
  std::filesystem::copy_file(BB_CONTENT_DIR "/StreamingAssets/Level1.tmx", dir.File("Mine.tmx"));
  std::ofstream(dir.File("prefs.json")) << R"({"CurrentLevel": 7, "Coin": 3})";
  AppRun run = RunApp({"--headless", "--frames", "60", "--print-state", "--data", BB_CONTENT_DIR, "--prefs",
                       dir.File("prefs.json"), dir.File("Mine.tmx")});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json state = nlohmann::json::parse(run.lastLine());
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["levelFile"], dir.File("Mine.tmx"));
  EXPECT_EQ(state["world"], 1);
  EXPECT_EQ(state["loadLevelDone"], true);
  std::ifstream in(dir.File("prefs.json"));
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The file is compared byte for byte, so even the same values written back in another layout
  // would fail.
  EXPECT_EQ(bytes.str(), R"({"CurrentLevel": 7, "Coin": 3})");
}

// Plays the game scene in this process on a private copy of Level 1, which a test can edit while
// it is being watched. The watcher and the loader's designer path are global state, so they are
// set up and undone around each test.
class DesignerReloadTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    std::filesystem::copy_file(BB_CONTENT_DIR "/StreamingAssets/Level1.tmx", _file);
    // The path and world are set before the scene loads, so the first load already plays the copy.
    LevelLoader::designerFile = _file;
    LevelLoader::designerWorld = 1;
    PlayerPrefs::SetInt("CurrentLevel", 1);
    Log::BeginCapture();
    DesignerReload::Get().Watch(_file);
    Runtime::Get().AddSystem(&DesignerReload::Get());
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
    ASSERT_TRUE(RunUntilPlaced());
  }
  void TearDown() override {
    Input::Reset();
    // The watcher leaves the runtime and the path is cleared, or a later test would go on with
    // this test's temporary file.
    Runtime::Get().RemoveSystem(&DesignerReload::Get());
    DesignerReload::Get().Stop();
    LevelLoader::designerFile.clear();
    Log::EndCapture();
    ShippedContentTest::TearDown();
  }
  // Runs frames until the loader is done and the level manager, if there is one, has let go of the
  // player; false after 120 frames. Both instances are fetched anew in each round, since a reload
  // can replace them, and a null loader just means not yet.
  static bool RunUntilPlaced() {
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      LevelLoader* l = LevelLoader::_instance.get();
      LevelManager* m = LevelManager::Instance();
      if (l && l->loadLevelDone && (!m || !m->holdsPlayer())) return true;
    }
    return false;
  }
  // Looked up by tag at each call, so no pointer from before a reload is used after it.
  static Transform* Player() { return GameObject::FindWithTag("Player")->transform; }
  static size_t Placed() { return LevelLoader::_instance->placed().size(); }
  // The designer adds a coin (gid 41) in the top row of the second layer and saves.
  void AddACoin() {
    std::ifstream in(_file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    size_t layer2 = s.find("name=\"Tile Layer 2\"");
    // Finds a row that begins with an empty cell. Only that one character is replaced, so "0,0,"
    // becomes "41,0," and the row keeps its number of cells.
    size_t row = s.find("\n0,", s.find("<data", layer2));
    s.replace(row + 1, 1, "41");
    std::ofstream(_file, std::ios::trunc) << s;
    // A time stamp clearly later than the one read, whatever the file system's resolution.
    std::filesystem::last_write_time(_file, std::filesystem::last_write_time(_file) + std::chrono::seconds(2));
  }

  // Must stay declared before _file, whose initializer uses it: members are initialized in order
  // of declaration.
  TempDir _dir;
  std::string _file = _dir.File("Mine.tmx");
};

// F5 is the "Reload" button of the input layer, so a script can press it as well.
TEST_F(DesignerReloadTest, TheReloadButtonReadsTheFileAgainAndPutsThePlayerBack) {
  const size_t before = Placed();
  Player()->SetPosition(Vector3(30, 3, 0));
  CameraController::Instance()->JumpCamera(Vector3(31, 4.125f, -10));
  Frames(1);
  // Read back after a frame and not taken from the values set above, because that frame may
  // already move the player.
  Vector3 there = Player()->position();
  Vector3 view = CameraController::Instance()->transform->position();
  AddACoin();
  // The press is set before BeginFrame and the release after it, so that one frame runs with the
  // button pressed and exactly one reload follows.
  Input::SetButton("Reload", true);
  Input::BeginFrame();
  Input::SetButton("Reload", false);
  Frames(1);
  Input::BeginFrame();
  ASSERT_TRUE(RunUntilPlaced());
  Frames(1);  // the put-back comes at the start of the frame after the placing
  EXPECT_EQ(DesignerReload::Get().reloads(), 1);
  // One more placed object shows that the edited text was read, not that the old level was merely
  // built again.
  EXPECT_EQ(Placed(), before + 1);
  EXPECT_NEAR(Player()->position().x, there.x, 0.1f);
  EXPECT_NEAR(Player()->position().y, there.y, 0.5f);
  EXPECT_NEAR(CameraController::Instance()->transform->position().x, view.x, 0.5f);
  EXPECT_TRUE(Log::Captured("Designer: player put back at (30"));
}

TEST_F(DesignerReloadTest, SavingTheFileReloadsItWithoutF5) {
  const size_t before = Placed();
  Frames(DesignerReload::kWatchEveryFrames);
  EXPECT_EQ(DesignerReload::Get().reloads(), 0);  // an unchanged file is left alone
  AddACoin();
  // One frame more than the watch period, so a check falls after the save wherever in the period
  // the save came.
  Frames(DesignerReload::kWatchEveryFrames + 1);
  ASSERT_TRUE(RunUntilPlaced());
  EXPECT_EQ(DesignerReload::Get().reloads(), 1);
  EXPECT_EQ(Placed(), before + 1);
}

}  // namespace
}  // namespace bb::test
