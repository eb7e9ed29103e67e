// The scripted-input reader (--input, --replay) against arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto script = bb::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", &error);
  // Runs only when parsing gave a script; the result is dropped because the call is there just to
  // be exercised.
  if (script) (void)script->lastFrame();
  return 0;
}
