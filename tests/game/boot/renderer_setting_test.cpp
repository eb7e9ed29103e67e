// The renderer named in the settings file is the one the window is made with, unless the command
// line names one for that run; a name this build does not know is a warning and the automatic
// choice. Windowed runs on a bare X server (skipped without Xvfb).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "game/frontend/settings_panel.h"
#include "tests/support/bare_x_server.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

struct RendererCase {
  const char* name;
  const char* setting;  // "renderer" in settings.json
  std::vector<std::string> flags;
  const char* logged;  // the reason on the log's renderer line
};

std::ostream& operator<<(std::ostream& os, const RendererCase& c) { return os << c.name; }

class RendererSetting : public ::testing::TestWithParam<RendererCase> {};

TEST_P(RendererSetting, ChoosesTheWindowsRenderer) {
  BareXServer server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run a bare X server";
  TempDir dir;
  const RendererCase& c = GetParam();
  std::ofstream(dir.File("settings.json")) << R"({"renderer": ")" << c.setting << R"("})";
  std::vector<std::string> args{BB_APP_PATH, "--frames", "2", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json")};
  args.insert(args.end(), c.flags.begin(), c.flags.end());
  ASSERT_EQ(RunWithEnvironment(args, WindowEnvironment(server), dir.File("out")), 0);
  std::ifstream in(dir.File("out.err"));
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(err.find(c.logged), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererSetting,
    ::testing::Values(RendererCase{"SettingGpu", "gpu", {}, "asked for the accelerated renderer"},
                      RendererCase{"SettingSoftware", "software", {}, "asked for the software renderer"},
                      RendererCase{"FlagWinsOverSetting", "gpu", {"--renderer", "software"},
                                   "asked for the software renderer"},
                      RendererCase{"FlagWinsOverAuto", "", {"--renderer", "gpu"}, "asked for the accelerated renderer"},
                      RendererCase{"UnknownNameIsAWarning", "vulkan", {},
                                   "renderer 'vulkan' is not auto, gpu or software; choosing automatically"}),
    [](const ::testing::TestParamInfo<RendererCase>& info) { return std::string(info.param.name); });

TEST(RendererSetting, ThePanelOffersAutoGpuAndSoftware) {
  EXPECT_EQ(SettingsPanel::RendererChoices(), (std::vector<std::string>{"", "gpu", "software"}));
}

}  // namespace
}  // namespace bb::test
