// The settings file as a damaged disk or a hand edit leaves it: opening it must set a bad file
// aside or keep each bad field's default, and saving afterwards must work.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/platform/settings_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bb::fuzz::QuietLog(), true);
  (void)quiet;
  const std::string dir = bb::fuzz::ScratchDir() + "/settings";
  std::filesystem::remove_all(dir);
  const std::string path =
      bb::fuzz::WriteScratch("settings/settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
  bb::SettingsStore::Open(path);
  bb::Settings s = bb::SettingsStore::Get();
  s.fullscreen = !s.fullscreen;
  bb::SettingsStore::Set(s);
  bb::SettingsStore::Flush();
  bb::SettingsStore::Close();
  return 0;
}
