// The level file reader against arbitrary text: it must report problems, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/level/level_file_reader.h"

namespace {

class Sink : public bb::LevelFileHandler {
 public:
  void MapSize(std::optional<int>, std::optional<int>) override {}
  void Place(int, int, int, std::optional<std::string_view> name, int) override {
    if (name) _chars += name->size();
  }
  void Problem(int, const std::string& what) override { _chars += what.size(); }

 private:
  std::size_t _chars = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Sink sink;
  bb::ReadLevelFile(std::string_view(reinterpret_cast<const char*>(data), size), sink);
  return 0;
}
