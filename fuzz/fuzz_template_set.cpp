// Several templates at once, as a designer's folder holds them: they may copy each other (a few
// tiny files asking for millions of objects), reach each other in cycles or refer to files that
// are not there. The input is up to eight files T0 .. T7, separated by lines "=====".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "fuzz/fuzz_support.h"

namespace {
constexpr int kFiles = 8;
constexpr std::string_view kSeparator = "\n=====\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    bb::fuzz::QuietLog();
    bb::fuzz::WriteScratch("set/ProjectSettings.json", "{}");
    bb::Application::SetDataPath(bb::fuzz::ScratchDir() + "/set");
    bb::ProjectSettings::Load(bb::fuzz::ScratchDir() + "/set/ProjectSettings.json");
    return true;
  }();
  (void)ready;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i < kFiles; ++i) {
    const size_t end = rest.find(kSeparator);
    bb::fuzz::WriteScratch("set/Resources/F/T" + std::to_string(i) + ".json", rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kSeparator.size());
  }
  bb::Resources::UnloadAll();
  for (int i = kFiles - 1; i >= 0; --i) {
    const bb::GameObject* root = bb::Resources::LoadTemplate("F/T" + std::to_string(i));
    if (root) (void)bb::Resources::ObjectCount(root);
  }
  bb::Resources::UnloadAll();
  bb::Runtime::Get().Reset();
  return 0;
}
