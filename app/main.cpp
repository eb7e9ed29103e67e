/*
 * Runs the game with the arguments after the program name.
 */
#include <string>
#include <vector>

#include "game/boot/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return bb::RunGame(args);
}
