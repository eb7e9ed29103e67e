// Templates and scenes as a level designer may break them: a template may name itself or others
// (cycles), nest deeply or carry fields of the wrong kind. Loading must fail with a log line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/application.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    bb::fuzz::QuietLog();
    bb::fuzz::WriteScratch("content/ProjectSettings.json", "{}");
    bb::fuzz::WriteScratch("content/Resources/Fuzz/Other.json", R"({"template": "Fuzz/T", "name": "Other"})");
    bb::Application::SetDataPath(bb::fuzz::ScratchDir() + "/content");
    bb::ProjectSettings::Load(bb::fuzz::ScratchDir() + "/content/ProjectSettings.json");
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bb::fuzz::WriteScratch("content/Resources/Fuzz/T.json", text);
  bb::fuzz::WriteScratch("content/Scenes/Fuzz.json", text);
  bb::Resources::UnloadAll();
  (void)bb::Resources::LoadTemplate("Fuzz/T");
  (void)bb::Resources::LoadTemplate("Fuzz/Other");
  bb::Runtime::Get().Reset();
  bb::SceneManager::Reset();
  (void)bb::SceneManager::LoadSceneNow("Fuzz");
  bb::Runtime::Get().Frame(1.0 / 60.0);
  bb::Runtime::Get().Reset();
  bb::SceneManager::Reset();
  return 0;
}
