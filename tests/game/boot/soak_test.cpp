// A long headless run of Level 1 under a random but fixed input: it must end normally and its
// memory must not grow with its length (compared between 10,000 and 100,000 frames of the same
// input). Under the sanitizers this also proves the run free of reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_app.h"
#include "tests/support/scoped_env.h"

namespace bb::test {
namespace {

// Changes every 10 to 90 frames: walk either way or stand, run, jump for a while, fire, go down.
void WriteRandomScript(const std::string& file, int frames, unsigned seed) {
  std::mt19937 rng(seed);
  std::ofstream out(file);
  const char* buttons[] = {"Jump", "Run", "Fire", "Down"};
  for (int f = 0; f < frames; f += 10 + static_cast<int>(rng() % 80)) {
    out << f << " Horizontal " << static_cast<int>(rng() % 3) - 1 << "\n";
    out << f << " " << buttons[rng() % 4] << " " << rng() % 2 << "\n";
  }
}

long RunAndMeasure(const TempDir& dir, int frames) {
  std::filesystem::remove(dir.File("prefs.json"));
  AppRun run = RunApp({"--headless", "--data", BB_CONTENT_DIR, "--prefs", dir.File("prefs.json"), "--level", "1",
                       "--input", dir.File("soak.txt"), "--frames", std::to_string(frames), "--print-state"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto state = nlohmann::json::parse(run.lastLine(), nullptr, false);
  EXPECT_TRUE(state.is_object()) << run.lastLine();
  if (!state.is_object()) return -1;
  EXPECT_EQ(state["frames"], frames);
  return state.value("rssKb", -1L);
}

TEST(Soak, AHundredThousandFramesOfLevelOneUseNoMoreMemoryThanTenThousand) {
  long shortRun = 0, longRun = 0;
  {
    ScopedEnv report("BRICKBOUND_MEMORY_REPORT", "1");
    // Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB before it is reused,
    // which a long run fills whatever the game does; keep it small so growth means a real leak.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string before = asan ? asan : "";
    ScopedEnv quarantine("ASAN_OPTIONS", before + (before.empty() ? "" : ":") + "quarantine_size_mb=1");
    TempDir dir;
    WriteRandomScript(dir.File("soak.txt"), 100000, 20261224);
    shortRun = RunAndMeasure(dir, 10000);
    longRun = RunAndMeasure(dir, 100000);
  }
  ASSERT_GT(shortRun, 0);
  // Allocator and sanitizer bookkeeping wander a little; a leak per frame or per respawn does not.
  EXPECT_LE(longRun, shortRun + shortRun / 10 + 8 * 1024) << "10k frames: " << shortRun << " kB, 100k frames: "
                                                         << longRun << " kB";
}

}  // namespace
}  // namespace bb::test
