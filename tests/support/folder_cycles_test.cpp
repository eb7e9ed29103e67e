// The folders of the engine and of the game depend one way: a new #include that closes a circle
// between two folders (engine/ui reaching back to engine/backends, game/player to game/world)
// fails here, naming a file on each edge of the circle. The composition root, game/boot, is
// included by nothing in the game. No part of the game talks to SDL: keys, pads and the window's
// events come through the engine's input layer, and the run's window, icon and media library
// through the engine's backends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bb::test {
namespace {

namespace fs = std::filesystem;

// Folder -> folder it includes -> one file that does it.
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

// "engine/ui/canvas.h" -> "engine/ui"; a file straight under engine/ or game/ has no folder.
std::optional<std::string> FolderOf(const std::string& path) {
  const size_t first = path.find('/');
  if (first == std::string::npos) return std::nullopt;
  const std::string top = path.substr(0, first);
  if (top != "engine" && top != "game") return std::nullopt;
  const size_t second = path.find('/', first + 1);
  if (second == std::string::npos) return std::nullopt;
  return path.substr(0, second);
}

// The path of a line's #include "..." (or, with `open` '<', #include <...>), spaces allowed around
// the '#'; none for the other kind or other lines.
std::optional<std::string> IncludedPath(const std::string& line, char open = '"') {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != open) return std::nullopt;
  const size_t end = line.find(open == '<' ? '>' : '"', i + 1);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(i + 1, end - i - 1);
}

// Every .h and .cpp under `root`/`top`, by its path from `root`, with its lines.
template <typename Visit>
void ForEachSourceLine(const fs::path& root, const char* top, Visit visit) {
  if (!fs::exists(root / top)) return;
  for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) visit(file, line);
  }
}

// The game's files that include an SDL header (<SDL.h>, <SDL_keycode.h>, <SDL2/SDL.h>) or the
// engine's SDL backend (its event pump), in path order.
std::set<std::string> GameFilesOnSdl(const fs::path& root) {
  std::set<std::string> found;
  ForEachSourceLine(root, "game", [&](const std::string& file, const std::string& line) {
    const std::optional<std::string> system = IncludedPath(line, '<');
    const std::optional<std::string> own = IncludedPath(line);
    if ((system && (system->starts_with("SDL") || system->starts_with("SDL2/"))) ||
        (own && own->starts_with("engine/backends/sdl/")))
      found.insert(file);
  });
  return found;
}

// The project headers `header` reaches through its #include "..." lines (itself among them) that
// include <`system`>, in path order: what every file that includes `header` pays to compile.
std::set<std::string> HeadersReachingSystem(const fs::path& root, const std::string& header, const std::string& system) {
  std::set<std::string> seen{header}, found;
  std::vector<std::string> open{header};
  while (!open.empty()) {
    const std::string file = open.back();
    open.pop_back();
    std::ifstream in(root / file);
    std::string line;
    while (std::getline(in, line)) {
      if (IncludedPath(line, '<') == system) found.insert(file);
      const std::optional<std::string> own = IncludedPath(line);
      if (own && fs::exists(root / *own) && seen.insert(*own).second) open.push_back(*own);
    }
  }
  return found;
}

// The folder graph of the sources under `root`/engine and `root`/game, read from their
// #include "..." lines (every project include names its path from the top).
FolderGraph ReadFolderGraph(const fs::path& root) {
  FolderGraph graph;
  for (const char* top : {"engine", "game"})
    ForEachSourceLine(root, top, [&](const std::string& file, const std::string& line) {
      const std::optional<std::string> from = FolderOf(file);
      const std::optional<std::string> included = from ? IncludedPath(line) : std::nullopt;
      const std::optional<std::string> to = included ? FolderOf(*included) : std::nullopt;
      if (to && *to != *from) graph[*from].emplace(*to, file);
    });
  return graph;
}

// One circle of the graph as "a -> b (file) -> ... -> a", or empty when there is none.
std::string FindCycle(const FolderGraph& graph) {
  enum class Mark { Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string found;
  auto visit = [&](auto&& self, const std::string& folder) -> bool {
    marks[folder] = Mark::Open;
    path.push_back(folder);
    if (auto it = graph.find(folder); it != graph.end()) {
      for (const auto& [to, file] : it->second) {
        auto mark = marks.find(to);
        if (mark != marks.end() && mark->second == Mark::Open) {
          size_t start = 0;
          while (path[start] != to) ++start;
          for (size_t i = start; i < path.size(); ++i) {
            const std::string& next = i + 1 < path.size() ? path[i + 1] : to;
            found += path[i] + " -> " + next + " (" + graph.at(path[i]).at(next) + ")\n";
          }
          return true;
        }
        if (mark == marks.end() && self(self, to)) return true;
      }
    }
    marks[folder] = Mark::Done;
    path.pop_back();
    return false;
  };
  for (const auto& [folder, edges] : graph)
    if (!marks.count(folder) && visit(visit, folder)) break;
  return found;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class FolderTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("bb_folders_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(FolderTree, ACircleThroughThreeFoldersIsNamedWithItsFiles) {
  Write(root / "engine/render/draw.cpp", "#include \"engine/ui/canvas.h\"\n");
  Write(root / "engine/ui/canvas.h", "#pragma once\n  #  include \"engine/input/keys.h\"\n");
  Write(root / "engine/input/keys.cpp", "#include <SDL.h>\n#include \"engine/render/draw.h\"\n");
  Write(root / "engine/core/time.h", "#include \"engine/core/math.h\"\n");  // inside one folder
  EXPECT_EQ(FindCycle(ReadFolderGraph(root)),
            "engine/input -> engine/render (engine/input/keys.cpp)\n"
            "engine/render -> engine/ui (engine/render/draw.cpp)\n"
            "engine/ui -> engine/input (engine/ui/canvas.h)\n");
}

TEST_F(FolderTree, IncludesThatOnlyGoDownAreNoCircle) {
  Write(root / "game/player/run.cpp", "#include \"game/core/hooks.h\"\n#include \"engine/core/time.h\"\n");
  Write(root / "game/core/hooks.h", "#include \"engine/core/object.h\"\n");
  Write(root / "engine/ui/text.cpp", "// #include \"game/player/run.h\" is only a comment here\n");
  Write(root / "game/version.h", "#include \"game/player/run.h\"\n");  // no folder of its own
  const FolderGraph graph = ReadFolderGraph(root);
  EXPECT_EQ(FindCycle(graph), "");
  EXPECT_EQ(graph.at("game/player").size(), 2u);
  EXPECT_FALSE(graph.count("engine/ui"));
}

TEST_F(FolderTree, AGameFileOnSdlIsFoundWhateverTheHeaderAndWhateverItsFolder) {
  Write(root / "game/frontend/panel.cpp", "#include \"game/frontend/panel.h\"\n\n#include <SDL.h>\n");
  Write(root / "game/frontend/panel.h", "#pragma once\n # include <SDL_keycode.h>\n");
  Write(root / "game/flow/reload.cpp", "#include <SDL2/SDL_events.h>\n");
  Write(root / "game/flow/pump.cpp", "#include \"engine/backends/sdl/sdl_events.h\"\n");
  Write(root / "game/player/keys.cpp",
        "// #include <SDL.h> in a comment, and a header of its own\n#include \"game/player/sdl_free.h\"\n#include "
        "<string>\n");
  Write(root / "game/boot/app.cpp", "#include <SDL.h>\n");  // the composition root is no exception
  Write(root / "game/boot/icon.cpp", "#include \"engine/backends/media_session.h\"\n");  // the seam
  Write(root / "engine/input/keys.cpp", "#include <SDL.h>\n");
  EXPECT_EQ(GameFilesOnSdl(root),
            (std::set<std::string>{"game/boot/app.cpp", "game/flow/pump.cpp", "game/flow/reload.cpp",
                                   "game/frontend/panel.cpp", "game/frontend/panel.h"}));
}

TEST_F(FolderTree, AHeaderReachingALibraryThroughAnotherIsNamed) {
  Write(root / "engine/core/reflection.h", "#pragma once\n#include <string>\n#include \"engine/core/object.h\"\n");
  Write(root / "engine/core/object.h", "#pragma once\n#include \"engine/core/math.h\"\n#include \"engine/core/gone.h\"\n");
  Write(root / "engine/core/math.h", "#pragma once\n # include <nlohmann/json.hpp>\n#include \"engine/core/object.h\"\n");
  Write(root / "engine/core/other.h", "#include <nlohmann/json.hpp>\n");  // not reached
  EXPECT_EQ(HeadersReachingSystem(root, "engine/core/reflection.h", "nlohmann/json.hpp"),
            (std::set<std::string>{"engine/core/math.h"}));
  EXPECT_TRUE(HeadersReachingSystem(root, "engine/core/reflection.h", "nlohmann/json_fwd.hpp").empty());
}

// Nearly every file registers a type or reads its fields; the whole JSON library in the
// reflection header made each of them compile it (the headers declare the JSON value only).
TEST(IncludeWeight, TheHeadersUnderEveryRegisteredTypeLeaveTheJsonLibraryOut) {
  ASSERT_TRUE(fs::exists(fs::path(BB_SOURCE_DIR) / "engine/core/reflection.h"));
  for (const char* header : {"engine/core/reflection.h", "engine/core/resources.h", "engine/render/sprite.h",
                             "engine/ui/button.h", "engine/core/run_report.h", "engine/platform/json_text.h"})
    for (const std::string& file : HeadersReachingSystem(BB_SOURCE_DIR, header, "nlohmann/json.hpp"))
      ADD_FAILURE() << header << " reaches <nlohmann/json.hpp> through " << file
                    << "; declare the value with <nlohmann/json_fwd.hpp> and include the library where it is used";
}

TEST(FolderLayering, TheSourceTreeHasNoCircleBetweenFolders) {
  const FolderGraph graph = ReadFolderGraph(BB_SOURCE_DIR);
  ASSERT_TRUE(graph.count("game/player")) << "no sources read under " << BB_SOURCE_DIR;
  EXPECT_EQ(FindCycle(graph), "") << "break the circle: the lower folder must not include the upper";
}

// The orders the README's layout section states, ground first; folders of one rank may not
// include each other. A folder missing here fails too, so a new one gets its place stated.
TEST(FolderLayering, FoldersIncludeOnlyDownwardInTheStatedOrder) {
  const std::map<std::string, int> rank = {
      {"engine/platform", 0}, {"engine/core", 1},   {"engine/backends", 2}, {"engine/input", 3},
      {"engine/physics2d", 3}, {"engine/audio", 3}, {"engine/render", 4},   {"engine/animation", 5},
      {"engine/ui", 5},       {"game/core", 10},    {"game/level", 11},     {"game/physics", 12},
      {"game/player", 13},    {"game/enemies", 14}, {"game/world", 15},     {"game/frontend", 16},
      {"game/flow", 17},      {"game/boot", 18}};
  for (const auto& [from, edges] : ReadFolderGraph(BB_SOURCE_DIR)) {
    ASSERT_TRUE(rank.count(from)) << from << " has no place in the stated order (README, Layout)";
    for (const auto& [to, file] : edges) {
      ASSERT_TRUE(rank.count(to)) << to << " has no place in the stated order (README, Layout)";
      EXPECT_LT(rank.at(to), rank.at(from)) << file << ": " << from << " includes " << to << ", which is not below it";
    }
  }
}

TEST(FolderLayering, NothingInTheGameIncludesItsCompositionRoot) {
  const FolderGraph graph = ReadFolderGraph(BB_SOURCE_DIR);
  for (const auto& [from, edges] : graph)
    if (auto it = edges.find("game/boot"); it != edges.end())
      ADD_FAILURE() << it->second << " includes game/boot; move what it needs to game/core";
}

// Keys, pads and the window reach the game as named buttons (content/Input/bindings.json), which
// can be rebound and scripted; a raw SDL handler in game code would be neither. The run's owner
// starts the media library, the window and its icon through the engine's backends.
TEST(FolderLayering, NoGameFileIncludesSdl) {
  ASSERT_TRUE(fs::exists(fs::path(BB_SOURCE_DIR) / "game/player")) << "no sources under " << BB_SOURCE_DIR;
  for (const std::string& file : GameFilesOnSdl(BB_SOURCE_DIR))
    ADD_FAILURE() << file << " includes SDL; read input through the engine's input layer (engine/input) "
                             "and reach the window through the engine's backends (engine/backends)";
}

}  // namespace
}  // namespace bb::test
