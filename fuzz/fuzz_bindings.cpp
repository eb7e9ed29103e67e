// The bindings file reader against arbitrary text: bad entries fall back to their defaults.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/devices/bindings_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bb::fuzz::QuietLog(), true);
  (void)quiet;
  bb::Bindings bindings;
  bb::ApplyBindingsText(std::string_view(reinterpret_cast<const char*>(data), size), "bindings.json", bindings);
  return 0;
}
