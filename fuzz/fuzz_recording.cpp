// A recording's header and a stored replay's "# run:" line, as a player may edit them: they become
// the options of the run that --replay starts, so whatever they say must end in sound options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/input_script.h"
#include "fuzz/fuzz_support.h"
#include "game/core/launch_options.h"
#include "game/boot/run_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bb::fuzz::QuietLog(), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Read as it is, and as a recording (its banner first), so the header lines are read too.
  for (const std::string& input : {std::string(text), std::string(bb::InputScript::kRecordingBanner) + "\n" + std::string(text)}) {
    auto script = bb::InputScript::Parse(input, "fuzz.txt", nullptr);
    if (!script) continue;
    bb::LaunchOptions options;
    options.headless = true;
    bb::ApplyRunLine(*script, "fuzz.txt", options);
    bb::ApplyRecordingHeader(*script, options);
    bb::CheckRecordingOrigin(*script, "fuzz.txt", "0000000000000000");
    (void)bb::RecordingHeader(options, "0000000000000000");
  }
  return 0;
}
