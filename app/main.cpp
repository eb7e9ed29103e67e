#include <csignal>
#include <string>
#include <vector>

#include "game/boot/game_app.h"

int main(int argc, char** argv) {
  // Under a file-size limit the first write past it would kill the game; ignored, it is a write
  // that fails, which the log and the stores report and play goes on.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return bb::RunGame(args);
}
