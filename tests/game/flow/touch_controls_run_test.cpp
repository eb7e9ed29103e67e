// The HUD's on-screen buttons in a run: hidden on a desktop, up when the settings ask for them,
// as `--print-state` reports in "touchControls".
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"

namespace bb::test {
namespace {

TEST(TouchControlsRun, HiddenUnlessTheSettingsAskForThem) {
  struct Case {
    const char* settings;  // settings.json beside the preferences, or none
    const char* expected;
  };
  for (const Case& c : {Case{nullptr, "hidden"}, Case{R"({"touchControls": false})", "hidden"},
                        Case{R"({"touchControls": true})", "shown"}}) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings file");
    TempDir dir;
    if (c.settings) std::ofstream(dir.File("settings.json")) << c.settings;
    AppRun run = RunApp({"--headless", "--level", "1", "--frames", "10", "--print-state", "--data", BB_CONTENT_DIR,
                         "--prefs", dir.File("prefs.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.lastLine())["touchControls"], c.expected);
  }
}

}  // namespace
}  // namespace bb::test
