#include "tools/autoplay/noisy_run.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_script.h"

namespace autoplay {
namespace {

// Every noisy player the measure uses must be a script the game takes: one it refuses counts as a
// run that did not clear, which is how the figure once lost up to nine runs in twenty.
TEST(NoisyRun, EveryPlayerOfEveryLevelIsAScriptTheGameTakes) {
  for (int level = 1; level <= 100; ++level) {
    for (int run = 0; run < 20; ++run) {
      const std::string text = NoisyRunScript(level, run);
      std::string error;
      const auto script = bb::InputScript::Parse(text, "noisy", &error);
      ASSERT_TRUE(script.has_value()) << "level " << level << " run " << run << ": " << error;
      EXPECT_EQ(script->lastFrame(), kNoisyRunFrames) << "level " << level << " run " << run;
    }
  }
}

TEST(NoisyRun, TheSameLevelAndRunGiveTheSamePlayer) {
  EXPECT_EQ(NoisyRunScript(7, 3), NoisyRunScript(7, 3));
  EXPECT_NE(NoisyRunScript(7, 3), NoisyRunScript(7, 4));
  EXPECT_NE(NoisyRunScript(7, 3), NoisyRunScript(8, 3));
}

}  // namespace
}  // namespace autoplay
