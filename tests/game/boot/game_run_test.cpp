// However a run in this process ends, it leaves nothing of its own behind: no engine system that
// lived on its stack still registered, no preferences or settings file still open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/animation/animation_system.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "game/boot/game_app.h"
#include "tests/support/run_app.h"
#include "tests/support/scoped_env.h"

namespace bb::test {
namespace {

struct EndCase {
  const char* name;
  std::vector<std::string> args;  // besides the preferences file
  int status;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RunEnd : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    std::ofstream(dir.File("bad-input.txt")) << "0 Jump 1\n5 Jump 2\n";
    std::filesystem::create_directories(dir.File("content"));
    std::ofstream(dir.File("content/ProjectSettings.json")) << "{ not json";
    // What outlives every run: the systems a whole run leaves (physics, the hooks' own).
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--data", BB_CONTENT_DIR}), 0);
    _lasting = Runtime::Get().systems();
  }
  void TearDown() override { Log::SetQuiet(false); }

  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--prefs", dir.File("prefs.json")});
    return RunGame(args);
  }

  TempDir dir;
  std::vector<EngineSystem*> _lasting;
};

TEST_P(RunEnd, LeavesNothingOpenOrRegistered) {
  std::vector<std::string> args = GetParam().args;
  for (std::string& a : args)
    if (a.rfind("DIR/", 0) == 0) a = dir.File(a.substr(4));
  // No display for a window: the window cannot open, whatever this machine has.
  ScopedEnv video("SDL_VIDEODRIVER", "nowhere");
  EXPECT_EQ(Run(args), GetParam().status);
  EXPECT_EQ(Runtime::Get().systems(), _lasting);
  for (EngineSystem* s : std::initializer_list<EngineSystem*>{&RenderSystem::Get(), &EventSystem::Get(),
                                                               &AnimationSystem::Get()})
    EXPECT_EQ(std::count(_lasting.begin(), _lasting.end(), s), 0) << "a system of the run outlived it";
  EXPECT_EQ(PlayerPrefs::filePath(), "");
  EXPECT_EQ(SettingsStore::filePath(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEnd,
    ::testing::Values(EndCase{"Played", {"--headless", "--frames", "3", "--data", BB_CONTENT_DIR}, 0},
                      EndCase{"SceneMissing", {"--headless", "--data", BB_CONTENT_DIR, "--scene", "Nowhere"}, 1},
                      EndCase{"NoContent", {"--headless", "--data", "/nonexistent"}, 1},
                      EndCase{"ProjectSettingsUnreadable", {"--headless", "--data", "DIR/content"}, 1},
                      EndCase{"BadInputScript", {"--headless", "--data", BB_CONTENT_DIR, "--input", "DIR/bad-input.txt"}, 2},
                      EndCase{"RecordingUnwritable",
                              {"--headless", "--data", BB_CONTENT_DIR, "--record", "/nonexistent/run.txt"}, 1},
                      EndCase{"NoWindow", {"--data", BB_CONTENT_DIR, "--frames", "3"}, 1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
