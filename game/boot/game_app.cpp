#include "game/boot/game_app.h"

#include <cstdio>

#include "engine/backends/frame_driver.h"
#include "game/boot/game_run.h"
#include "game/boot/version.h"

namespace bb {

int RunGame(const std::vector<std::string>& args) {
  LaunchOptions options;
  std::string error;
  if (!ParseLaunchOptions(args, options, &error)) {
    std::fprintf(stderr, "brickbound: %s\n%s", error.c_str(), LaunchUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(LaunchUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("brickbound %s\n", kGameVersion);
    return 0;
  }
  return RunGame(options);
}

int RunGame(const LaunchOptions& options) { return RunGame(options, nullptr); }

int RunGame(const LaunchOptions& options, std::function<double()> measureFrame) {
  GameRun run(options, std::move(measureFrame));
  if (int failed = run.Open()) return failed;
  // A browser cannot block: there the frames come from its animation frames and this returns at
  // once, with the run (and what the frames refer to) left alive on the stack.
  int status = 0;
  DriveFrames([&] { return run.Frame(); }, [&] { status = run.Finish(); });
  return status;
}

}  // namespace bb
