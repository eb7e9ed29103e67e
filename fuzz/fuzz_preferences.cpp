// The preferences file as a damaged disk or a careless edit leaves it: opening it must set a bad
// file aside and go on, and reading and writing afterwards must work.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/platform/preferences.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bb::fuzz::QuietLog(), true);
  (void)quiet;
  const std::string dir = bb::fuzz::ScratchDir() + "/prefs";
  std::filesystem::remove_all(dir);
  const std::string path =
      bb::fuzz::WriteScratch("prefs/prefs.json", std::string_view(reinterpret_cast<const char*>(data), size));
  if (bb::PlayerPrefs::Open(path)) {
    (void)bb::PlayerPrefs::GetInt("Coin");
    (void)bb::PlayerPrefs::HasKey("Level");
    bb::PlayerPrefs::SetInt("Coin", bb::PlayerPrefs::GetInt("Coin", 0) / 2);
    bb::PlayerPrefs::Flush();
  }
  bb::PlayerPrefs::Close();
  return 0;
}
