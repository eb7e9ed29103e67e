#pragma once
// A content folder made for one test: the files it is given, the project settings of the test
// fixtures, and the resource store pointed at it.
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/resources.h"
#include "engine/platform/application.h"
#include "tests/engine/platform/temp_dir.h"

namespace bb::test {

class TempContent {
 public:
  // Paths relative to the content folder ("Resources/T/A.json") to their text.
  explicit TempContent(const std::map<std::string, std::string>& files) {
    namespace fs = std::filesystem;
    fs::copy_file(std::string(BB_FIXTURES_DIR) + "/content/ProjectSettings.json", _dir / "ProjectSettings.json");
    for (const auto& [path, text] : files) {
      fs::create_directories(fs::path(_dir / path).parent_path());
      bb::testing::WriteBytes(_dir / path, text);
    }
    Application::SetDataPath(_dir.path());
    ProjectSettings::Load(_dir / "ProjectSettings.json");
    Resources::UnloadAll();
  }
  ~TempContent() {
    Resources::UnloadAll();
    Application::SetDataPath("");
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::string& path() const { return _dir.path(); }

 private:
  bb::testing::TempDir _dir;
};

}  // namespace bb::test
