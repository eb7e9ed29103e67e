/*
 * Fetches one level file and turns it into game objects. Awake picks the level and fills the
 * catalogue of templates, then a coroutine waits for the text and hands it to BuildFromText. The
 * text is read twice through the same reader: once to measure it, so that an oversized level is
 * refused before anything is placed, and once to copy a template per cell or object. Success sets
 * loadLevelDone, which LevelLoad polls; a failure ends in Unreadable and leaves the flag false.
 */
#include "game/level/level_loader.h"

#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/fetch.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/core/interface_events.h"
#include "game/level/level_file_reader.h"
#include "game/level/level_numbers.h"
#include "game/level/level_resume.h"

namespace bb {

namespace {

// A path as it goes into a file URL: absolute (a relative one would read as a host name) and with
// '%' escaped, since the fetch decodes percent escapes.
std::string UrlPath(const std::string& path) {
  // If the path cannot be made absolute, the given one is used as it is. Trailing slashes go, but
  // a lone "/" stays. A folder "50%/maps/" under "/home" becomes "/home/50%25/maps".
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(path, ec);
  std::string p = ec ? path : abs.lexically_normal().string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  std::string out;
  out.reserve(p.size());
  for (char c : p) {
    if (c == '%') out += "%25";
    else out += c;
  }
  return out;
}

// Lines about single bad items stop after this many per file; a count of the rest follows.
constexpr int kItemLinesPerFile = 20;

}  // namespace

// Turns what the reader finds into copies, and what cannot be placed into log lines that name
// the file and the line.
class LevelPlacer : public LevelFileHandler {
 public:
  LevelPlacer(LevelLoader& loader, std::string file) : _loader(loader), _file(std::move(file)) {}

  void MapSize(std::optional<int> width, std::optional<int> height) override {
    if (width) _loader._width = *width;
    if (height) _loader._height = *height;
  }

  void Place(int x, int y, int gid, std::optional<std::string_view> name, int line) override {
    // Gid 0 is an empty cell, passed over without a log line. The checks below come before
    // CreateTile because only here is the file line known for the message.
    if (gid == 0) return;
    auto at = [&] { return "gid " + std::to_string(gid) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
    if (!_loader.hasCatalogue()) {
      Problem(line, at() + " skipped: file number " + std::to_string(LevelFileNumber(LevelLoader::currentLevel)) +
                        " has no world catalogue");
      return;
    }
    if (gid < 1 || gid > static_cast<int>(_loader.tilesList.size())) {
      Problem(line, at() + " skipped: gids run from 1 to " + std::to_string(_loader.tilesList.size()));
      return;
    }
    if (!_loader.tilesList[static_cast<size_t>(gid - 1)]) {
      Problem(line, at() + " skipped: catalogue entry " + std::to_string(gid - 1) + " (" +
                        _loader.entryPath(gid - 1) + ") is empty");
      return;
    }
    _loader.CreateTile(x, y, gid, name);
  }

  void Problem(int line, const std::string& what) override {
    // The counter goes on past the limit so that Finish can tell the rest: with 23 problems, 20
    // are logged and Finish reports 3.
    if (_problems++ < kItemLinesPerFile) Log::Warning("LevelLoader: " + _file + ":" + std::to_string(line) + ": " + what);
  }

  void Finish() {
    if (_problems > kItemLinesPerFile)
      Log::Warning("LevelLoader: " + _file + ": " + std::to_string(_problems - kItemLinesPerFile) +
                   " more items skipped (not listed)");
  }

 private:
  LevelLoader& _loader;
  std::string _file;
  int _problems = 0;
};

// The catalogue is filled before the coroutine starts, since placing looks templates up in it. A
// designer file replaces both the file name and the world; otherwise both follow from the file
// number of the saved level.
void LevelLoader::Awake() {
  _instance = this;
  loadLevelDone = false;
  if (_uiManager) _uiManager->GameLoad();
  currentLevel = PlayerPrefs::GetInt("CurrentLevel");
  int n = LevelFileNumber(currentLevel);
  levelname = designerFile.empty() ? LevelFileName(n) : designerFile;
  switch (designerFile.empty() ? CatalogueWorld(n) : designerWorld) {
    case 1: LoadTileWorld1(); break;
    case 2: LoadTileWorld2(); break;
    case 3: LoadTileWorld3(); break;
    case 4: LoadTileWorld4(); break;
    default: break;
  }
  StartCoroutine(LoadLevel(levelname));
}

void LevelLoader::LoadTileWorld1() { LoadTileWorld(1, 68); }
void LevelLoader::LoadTileWorld2() { LoadTileWorld(2, 68); }
void LevelLoader::LoadTileWorld3() { LoadTileWorld(3, 69); }
void LevelLoader::LoadTileWorld4() { LoadTileWorld(4, 69); }

// Gid g uses entry g - 1. With 68 loaded entries, gid 68 takes the last loaded one and gid 69 the
// first filler.
void LevelLoader::LoadTileWorld(int world, int loadedEntries) {
  tilesList.clear();
  _entryPaths.clear();
  tilesList.reserve(kCatalogueSize);
  _entryPaths.reserve(kCatalogueSize);
  const std::string prefix = "World" + std::to_string(world) + "/Map" + std::to_string(world) + "_";
  for (int k = 0; k < loadedEntries; ++k) {
    // A path that holds nothing still takes its slot, so later indices never shift.
    std::string path = prefix + std::to_string(k);
    tilesList.push_back(Resources::LoadTemplate(path));
    _entryPaths.push_back(std::move(path));
  }
  while (tilesList.size() < kCatalogueSize) {
    // Fillers share one template. If emptyTile is null, Place reports these gids as empty and
    // skips them, so bonus-area markers among them would never be recorded.
    tilesList.push_back(emptyTile);
    _entryPaths.emplace_back("emptyTile");
  }
  _world = world;
}

std::string LevelLoader::GetFilePath(const std::string& filename) {
  return LevelFileLocation(CurrentLevelPlatform(), UrlPath(Application::dataPath()),
                           UrlPath(Application::streamingAssetsPath()), filename);
}

// The name is taken by value because the coroutine outlives the call that started it. A designer
// file is fetched by its own name, without GetFilePath.
Routine LevelLoader::LoadLevel(std::string filename) {
  std::shared_ptr<FetchRequest> request = TextFetch::Start(designerFile.empty() ? GetFilePath(filename) : filename);
  // Here the wait blocks after exactly one frame, so the level is built on the same frame however
  // long the fetch takes.
  if (deterministicFetch) {
    co_await NextFrame{};
    request->Wait();
  } else {
    // A named awaiter holding a plain pointer: GCC 12 destroys the captures of a temporary
    // awaiter in a co_await expression twice, which a captured shared_ptr does not survive.
    FetchRequest* pending = request.get();
    // The plain pointer stays valid because `request`, held in the coroutine's frame, keeps the
    // fetch alive across the wait.
    WaitUntil arrived([pending] { return pending->isDone(); });
    co_await arrived;
  }
  if (!request->error().empty()) {
    Unreadable(request->error());
    co_return;
  }
  BuildFromText(filename, request->text());
}

// What a level file asks for, read before anything is placed: its size, and how many copies it
// would make.
class LevelMeasure : public LevelFileHandler {
 public:
  void MapSize(std::optional<int> width, std::optional<int> height) override {
    if (width && (*width < 0 || *width > LevelLoader::kMaxMapWidth)) outOfBounds = true;
    if (height && (*height < 0 || *height > LevelLoader::kMaxMapHeight)) outOfBounds = true;
    // Keeps the size of the first map element found out of bounds; a missing or non-integer side
    // shows as "?".
    if (outOfBounds && sizeText.empty())
      sizeText = (width ? std::to_string(*width) : "?") + " x " + (height ? std::to_string(*height) : "?");
  }
  void Place(int, int, int gid, std::optional<std::string_view>, int) override {
    // Counts every non-zero gid, even those LevelPlacer will skip, so the total is an upper limit
    // on the copies made.
    if (gid != 0) ++copies;
  }
  // Silent, because the placing pass meets the same problems and logs them; otherwise each would
  // be listed twice.
  void Problem(int, const std::string&) override {}

  bool outOfBounds = false;
  std::string sizeText;
  long long copies = 0;
};

// Each check returns before the placing pass, so a refused level leaves no copies behind.
void LevelLoader::BuildFromText(const std::string& filename, std::string_view text) {
  LevelMeasure measure;
  LevelReadResult result = ReadLevelFile(text, measure);
  if (!result.wellFormed) {
    Unreadable(filename + ":" + std::to_string(result.errorLine) + ": not well-formed XML (" + result.error + ")");
    return;
  }
  if (measure.outOfBounds) {
    Unreadable(filename + ": the map is " + measure.sizeText + " tiles; a level is at most " +
               std::to_string(kMaxMapWidth) + " x " + std::to_string(kMaxMapHeight));
    return;
  }
  if (measure.copies > kMaxCopies) {
    Unreadable(filename + ": it places " + std::to_string(measure.copies) + " copies; a level places at most " +
               std::to_string(kMaxCopies));
    return;
  }
  LevelPlacer placer(*this, filename);
  ReadLevelFile(text, placer);
  placer.Finish();
  // Set before onBuilt runs, so a callback already sees the level as done.
  loadLevelDone = true;
  if (onBuilt) onBuilt(*this);
  StartCoroutine(GameReady());
}

std::string LevelLoader::LevelTitle(int level) {
  if (designerFile.empty()) return "LEVEL " + std::to_string(level);
  return std::filesystem::path(designerFile).filename().string();
}

void LevelLoader::Unreadable(const std::string& why) {
  _loadError = why;
  const std::string title = LevelTitle(currentLevel);
  Log::Error("LevelLoader: " + (designerFile.empty() ? "level " + std::to_string(currentLevel) : designerFile) +
             " cannot be read: " + why);
  if (_uiManager) _uiManager->ShowLoadError(title + "\nCANNOT BE LOADED");
  // Only a numbered level is reported to LevelResume: with a designer file, currentLevel still
  // holds the saved level, which is not the one that failed.
  if (designerFile.empty()) LevelResume::Unreadable(currentLevel);
  if (onUnreadable) onUnreadable(*this);
}

Routine LevelLoader::GameReady() {
  co_await WaitForSeconds(1);
  if (_uiManager) _uiManager->GameReady();
}

// Returns null, with nothing placed, for gid 0, a gid outside the catalogue, an empty entry or a
// copy without a root.
GameObject* LevelLoader::CreateTile(int x, int y, int tile, std::optional<std::string_view> name) {
  if (tile == 0) return nullptr;
  if (tile < 1 || tile > static_cast<int>(tilesList.size())) {
    Log::Warning("LevelLoader: gid " + std::to_string(tile) + " has no catalogue entry; nothing placed");
    return nullptr;
  }
  const GameObject* original = tilesList[static_cast<size_t>(tile - 1)];
  if (!original) return nullptr;
  // Named and placed before it wakes up, so its components see where they stand from the start.
  ObjectTree tree = CopyTree(original);
  GameObject* copy = tree.root();
  if (!copy) return nullptr;
  // Only whether the name is empty matters, not its text. A map object with no name or a non-empty
  // one becomes "Tile5" for gid 5; a layer cell, whose name is empty, takes the template's name
  // plus "(Clone)".
  copy->name = (!name || !name->empty()) ? "Tile" + std::to_string(tile) : original->name + "(Clone)";
  copy->transform->SetLocalPosition(Vector3(static_cast<float>(x), static_cast<float>(y), 0));
  // Ownership of the tree passes to the runtime here, so name and position must be set before this
  // call.
  Runtime::Get().Adopt(std::move(tree), transform, true);
  _placed.push_back({tile, x, y, copy});
  return copy;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<LevelLoader>("LevelLoader")
      .Field("levelname", &LevelLoader::levelname)
      .Field("emptyTile", &LevelLoader::emptyTile)
      .Field("_uiManager", &LevelLoader::_uiManager);
}

}  // namespace bb
