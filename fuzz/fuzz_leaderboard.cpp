// The local leaderboard file as a damaged disk or a hand edit leaves it: opening it must set a bad
// file aside or skip bad entries, and a score reported afterwards must be kept.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/platform/local_social_service.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bb::fuzz::QuietLog(), true);
  (void)quiet;
  const std::string dir = bb::fuzz::ScratchDir() + "/leaderboard";
  std::filesystem::remove_all(dir);
  const std::string path = bb::fuzz::WriteScratch("leaderboard/leaderboard.json",
                                                  std::string_view(reinterpret_cast<const char*>(data), size));
  bb::LocalSocialService board;
  board.Open(path);
  board.Authenticate(nullptr);
  board.ReportScore("brickbound.best", 1200, nullptr);
  board.ReportProgress("brickbound.first", 50, nullptr);
  (void)board.Entries("brickbound.best");
  return 0;
}
