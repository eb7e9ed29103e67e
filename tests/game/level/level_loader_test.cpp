/*
 * Runs LevelLoader on the fixture levels and checks what it places, logs, shows and stores. A test
 * makes a sleeping loader, attaches any UI or hook, wakes it, and then runs frames through Built
 * until the file has arrived and is built or refused; only then do placed() and the log hold the
 * level's result. Waking alone already settles the file name, the world and the catalogue. The
 * loader's instance, level and hooks are static, and preferences and resources are shared as well,
 * so tests that loop over levels reset the runtime after each pass.
 */
#include "game/level/level_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "game/flow/ui_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/support/run_app.h"

namespace bb::test {
namespace {

// The defaulted comparison covers all four fields, so comparing two vectors checks gid, position,
// name and creation order together.
struct Copy {
  int gid, x, y;
  std::string name;
  bool operator==(const Copy&) const = default;
};
// Lets GoogleTest print readable copies when two vectors differ.
std::ostream& operator<<(std::ostream& os, const Copy& c) {
  return os << "{gid " << c.gid << " (" << c.x << "," << c.y << ") " << c.name << "}";
}

// The loader's children in creation order, as gid, position and name.
std::vector<Copy> Children(const LevelLoader* loader) {
  std::vector<Copy> out;
  // placed() must account for every child of the loader: a child missing from the record, or a
  // record without a child, shows up here.
  EXPECT_EQ(loader->placed().size(), static_cast<size_t>(loader->transform->childCount()));
  for (const LevelLoader::Placed& p : loader->placed()) {
    GameObject* go = p.copy.get();
    EXPECT_TRUE(go && go->transform->parent() == loader->transform);
    // A copy that is gone has already failed the check above; skipping it keeps the helper from
    // reading through null, and the shorter result differs from the expected one too.
    if (!go) continue;
    Vector3 pos = go->transform->position();
    // The recorded integers have to match the object's world position exactly, with z at 0.
    EXPECT_EQ(pos, Vector3(float(p.x), float(p.y), 0));
    out.push_back({p.gid, p.x, p.y, go->name});
  }
  return out;
}

using LevelLoaderTest = LevelContentTest;

// Everything checked here is settled by Wake itself, before any frame runs.
TEST_F(LevelLoaderTest, WakeUpReadsTheLevelAndBuildsTheCatalogue) {
  struct Case {
    int level;
    const char* file;
    int world;
    const char* lastLoaded;  // the last entry taken from the resource store
  };
  // One level for each world. Level 60 replays file 10 (60 - 50), and file 10 belongs to world 4.
  const Case cases[] = {
      {3, "Level3.tmx", 1, "World1/Map1_67"},   {21, "Level21.tmx", 2, "World2/Map2_67"},
      {41, "Level41.tmx", 3, "World3/Map3_68"}, {60, "Level10.tmx", 4, "World4/Map4_68"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LevelLoader* loader = MakeLoader(c.level);
    // The name held before waking; Wake replaces it with the level's own file name.
    EXPECT_EQ(loader->levelname, "level.tmx");
    Wake(loader);
    EXPECT_EQ(LevelLoader::_instance.get(), loader);
    // Still false because the file has not been delivered yet.
    EXPECT_FALSE(loader->loadLevelDone);
    EXPECT_EQ(LevelLoader::currentLevel, c.level);
    EXPECT_EQ(loader->levelname, c.file);
    EXPECT_EQ(loader->world(), c.world);
    ASSERT_EQ(loader->tilesList.size(), 72u);
    // Worlds 1 and 2 load entries 0 to 67 and worlds 3 and 4 load 0 to 68. The remaining slots up
    // to 71 share the loader's emptyTile, so the list has 72 entries in every world.
    int loaded = c.world <= 2 ? 68 : 69;
    EXPECT_EQ(loader->entryPath(loaded - 1), c.lastLoaded);
    for (int k = loaded; k < 72; ++k) {
      EXPECT_EQ(loader->entryPath(k), "emptyTile");
      EXPECT_EQ(loader->tilesList[size_t(k)], loader->emptyTile);
    }
    Runtime::Get().Reset();
  }
}

// A gid picks entry gid - 1, so an entry that fails to load has to stay as a null slot. Dropping
// entry 5 would shift every later gid to the wrong template.
TEST_F(LevelLoaderTest, EntriesThatHoldNoTemplateKeepTheirSlots) {
  LevelLoader* loader = MakeLoader(1);
  Wake(loader);
  const auto& list = loader->tilesList;
  EXPECT_EQ(list[0]->name, "W1_0");
  EXPECT_EQ(list[11]->name, "W1_11");
  EXPECT_EQ(list[5], nullptr);   // not valid JSON
  EXPECT_EQ(list[6], nullptr);   // a list, not an object
  EXPECT_EQ(list[30], nullptr);  // no file
  EXPECT_EQ(list[67]->name, "W1_67");
  // World 1 loads entries 0 to 67 only: Map1_68 exists in the store but gid 69 is a filler.
  EXPECT_EQ(list[68]->name, "Empty");
}

TEST_F(LevelLoaderTest, NoCatalogueOutsideTheTable) {
  // Level 130 stands for file 80 and 131 for file 81; neither has a world, nor has -1. The list is
  // then empty, not filled with emptyTile.
  for (int level : {130, -1, 131}) {
    LevelLoader* loader = MakeLoader(level);
    Wake(loader);
    EXPECT_FALSE(loader->hasCatalogue());
    EXPECT_TRUE(loader->tilesList.empty());
    Runtime::Get().Reset();
  }
}

TEST_F(LevelLoaderTest, BuildsInDocumentOrderWithNamesAndPositions) {
  LevelLoader* loader = MakeLoader(1);
  Wake(loader);
  ASSERT_TRUE(Built(loader));
  EXPECT_EQ(loader->_width, 4);
  EXPECT_EQ(loader->_height, 3);
  // Row i, counted from 0, lands at y = height - (i + 2), and gid 12 picks entry 11, "W1_11".
  // Cells with gid 0 give no copy. For objects, only an empty name keeps the "(Clone)" name;
  // otherwise it is "Tile" plus the gid, and the text of the attribute is not used. Two copies may
  // share a spot, as at (2, 0).
  std::vector<Copy> expected{
      // layer 1, rows from the top: y = 3 - 2, 3 - 3, 3 - 4
      {1, 0, 1, "W1_0(Clone)"},  {12, 2, 0, "W1_11(Clone)"}, {1, 0, -1, "W1_0(Clone)"},
      {1, 1, -1, "W1_0(Clone)"}, {1, 2, -1, "W1_0(Clone)"},  {1, 3, -1, "W1_0(Clone)"},
      // objects: no name attribute, an empty one, a non-empty one (on a layer cell's spot); gid 0
      {12, 7, 5, "Tile12"},      {1, 8, 5, "W1_0(Clone)"},   {1, 2, 0, "Tile1"},
      // layer 2 after the objects; the third layer is ignored
      {12, 1, -1, "W1_11(Clone)"},
  };
  EXPECT_EQ(Children(loader), expected);
  // The objects beyond the 4 x 3 map and the third layer are all a designer is told about.
  std::vector<std::string> lines;
  // The capture has been running since SetUp, so lines from other parts of the engine are filtered
  // out.
  for (const std::string& line : Log::EndCapture())
    if (line.find("LevelLoader") != std::string::npos) lines.push_back(line);
  // TearDown ends a capture, so one is opened again here.
  Log::BeginCapture();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("Level1.tmx:13: object at (7, 5) lies outside the 4 x 3 map"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Level1.tmx:14: object at (8, 5)"), std::string::npos) << lines[1];
  // This object is reported for its position although no copy is placed for it.
  EXPECT_NE(lines[2].find("Level1.tmx:16: object at (9, 9)"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("Level1.tmx:25: layer \"Tile Layer 3\" skipped"), std::string::npos) << lines[3];
}

TEST_F(LevelLoaderTest, ReplayedLevelUsesTheFileNumberForFileAndCatalogue) {
  LevelLoader* loader = MakeLoader(60);
  Wake(loader);
  ASSERT_TRUE(Built(loader));
  // In world 4 gid 69 is the last real template (entry 68) and gid 70 the first filler, which is
  // placed like any other tile.
  std::vector<Copy> expected{{1, 0, 0, "W4_0(Clone)"}, {69, 1, 0, "W4_68(Clone)"}, {70, 2, 0, "Empty(Clone)"}};
  EXPECT_EQ(Children(loader), expected);
  EXPECT_EQ(LevelLoader::currentLevel, 60);
}

// A gid of 0 is dropped before the catalogue matters, so a level made only of zeros finishes
// without a single loader message.
TEST_F(LevelLoaderTest, OnlyZeroGidsWithoutCatalogueStillLoadsCompletely) {
  LevelLoader* loader = MakeLoader(130);  // file number 80: no catalogue
  Wake(loader);
  ASSERT_TRUE(Built(loader));
  EXPECT_TRUE(loader->placed().empty());
  EXPECT_FALSE(Log::Captured("LevelLoader"));
}

// A missing catalogue costs the tile, not the level: Built still returns true.
TEST_F(LevelLoaderTest, NonZeroGidWithoutCatalogueIsLoggedAndSkipped) {
  LevelLoader* loader = MakeLoader(131);  // Level81.tmx
  Wake(loader);
  ASSERT_TRUE(Built(loader));
  EXPECT_TRUE(loader->placed().empty());
  EXPECT_TRUE(Log::Captured("LevelLoader: Level81.tmx:5: gid 5 at (1, 0) skipped: file number 81 has no world catalogue"));
}

TEST_F(LevelLoaderTest, BadItemsAreLoggedWithFileAndLineAndSkipped) {
  LevelLoader* loader = MakeLoader(2);
  Wake(loader);
  ASSERT_TRUE(Built(loader));
  // Gid 70 is a filler entry and gives a real copy of the empty tile, unlike gids 6, 7 and 31,
  // whose entries are null and are skipped.
  std::vector<Copy> expected{{70, 0, -1, "Empty(Clone)"}, {1, 2, -1, "W1_0(Clone)"}, {2, 3, -1, "W1_1(Clone)"},
                             {2, 3, 4, "Tile2"}};
  EXPECT_EQ(Children(loader), expected);
  const char* lines[] = {
      "Level2.tmx:2: <map> \"width\" is not an integer (\"x4\"); the width is not stored",
      "Level2.tmx:5: gid 99 at (0, 1) skipped: gids run from 1 to 72",
      "Level2.tmx:5: gid -3 at (2, 1) skipped: gids run from 1 to 72",
      "Level2.tmx:6: gid 6 at (1, 0) skipped: catalogue entry 5 (World1/Map1_5) is empty",
      "Level2.tmx:6: gid 31 at (2, 0) skipped: catalogue entry 30 (World1/Map1_30) is empty",
      "Level2.tmx:6: gid 7 at (3, 0) skipped: catalogue entry 6 (World1/Map1_6) is empty",
      "Level2.tmx:11: <object> \"x\" is not an integer (\"1.5\"); object skipped",
      "Level2.tmx:12: <object> has no \"x\"; object skipped",
      "Level2.tmx:13: <object> \"gid\" is not an integer (\"one\"); object skipped",
      "Level2.tmx:14: gid 73 at (1, 0) skipped: gids run from 1 to 72",
  };
  for (const char* line : lines) EXPECT_TRUE(Log::Captured(line)) << line;
  EXPECT_EQ(loader->_height, 3);
  // A bad width leaves the field at 0, yet the layer is still built, because a row's y needs only
  // the height.
  EXPECT_EQ(loader->_width, 0);
}

// A cell's y is counted from the map's height, so without one no layer can be laid out. Objects
// carry their own coordinates and do not need it.
TEST_F(LevelLoaderTest, MapWithoutHeightSkipsItsLayersButPlacesObjects) {
  LevelLoader* loader = MakeLoader(4);
  Wake(loader);
  ASSERT_TRUE(Built(loader));
  std::vector<Copy> expected{{1, 5, 6, "Tile1"}};
  EXPECT_EQ(Children(loader), expected);
  EXPECT_TRUE(Log::Captured("Level4.tmx:2: <map> has no \"height\""));
  EXPECT_TRUE(Log::Captured("Level4.tmx:3: layer \"Tile Layer 1\" skipped"));
}

TEST_F(LevelLoaderTest, FloodsOfBadItemsAreCountedNotListed) {
  LevelLoader* loader = MakeLoader(131);
  Wake(loader);
  std::string text = "<map width=\"100\" height=\"3\"><layer name=\"Tile Layer 1\">\n<data>\n";
  // Level 131 has no catalogue, so each of these 100 cells is a skipped item.
  for (int j = 0; j < 100; ++j) text += "5,";
  text += "\n</data>\n</layer></map>";
  Log::BeginCapture();
  loader->BuildFromText("Flood.tmx", text);
  std::vector<std::string> lines = Log::EndCapture();
  // The first 20 items get a line each and the other 80 share one closing line: 20 + 1 = 21.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_NE(lines.back().find("Flood.tmx: 80 more items skipped (not listed)"), std::string::npos);
  EXPECT_TRUE(loader->loadLevelDone);
}

TEST_F(LevelLoaderTest, CreateTileDirectly) {
  LevelLoader* loader = MakeLoader(1);
  Wake(loader);
  // Moves the loader off the origin so that world and local positions differ: a tile placed
  // locally at (3, 4) would end up at (103, 54).
  loader->transform->SetPosition(Vector3(100, 50, 0));
  // Null is the answer for every gid that yields no tile: 0, an empty entry (gid 6 is entry 5),
  // one past 72, and a negative one.
  EXPECT_EQ(loader->CreateTile(3, 4, 0, std::nullopt), nullptr);
  EXPECT_EQ(loader->CreateTile(3, 4, 6, std::nullopt), nullptr);  // an empty entry
  EXPECT_EQ(loader->CreateTile(3, 4, 73, std::nullopt), nullptr);
  EXPECT_EQ(loader->CreateTile(3, 4, -1, std::nullopt), nullptr);
  // The text "x" only has to be non-empty; the copy is named after its gid.
  GameObject* named = loader->CreateTile(3, 4, 12, "x");
  GameObject* kept = loader->CreateTile(-2, 7, 12, "");
  ASSERT_TRUE(named && kept);
  EXPECT_EQ(named->name, "Tile12");
  EXPECT_EQ(kept->name, "W1_11(Clone)");
  // World positions, under a loader that does not stand at the origin.
  EXPECT_EQ(named->transform->position(), Vector3(3, 4, 0));
  EXPECT_EQ(kept->transform->position(), Vector3(-2, 7, 0));
  EXPECT_EQ(kept->transform->parent(), loader->transform);
  EXPECT_EQ(kept->layer, 8);  // the template's own data comes along
}

TEST_F(LevelLoaderTest, GameReadyOneSecondAfterTheBuild) {
  GameObject* uiObject = GameObject::Create("UI");
  UIManager* ui = uiObject->AddComponent<UIManager>();
  ui->loadingPanel = GameObject::Create("Loading", uiObject->transform);
  ui->readyPanel = GameObject::Create("Ready", uiObject->transform);
  LevelLoader* loader = MakeLoader(1);
  // Has to be set before Wake, which is when the loading panel is shown and the ready panel
  // hidden.
  loader->_uiManager = ui;
  Wake(loader);
  EXPECT_TRUE(ui->loadingPanel->activeSelf());
  EXPECT_FALSE(ui->readyPanel->activeSelf());
  ASSERT_TRUE(Built(loader));
  // Built tests its condition before every frame, so it returns right after the frame that
  // finished the build and this is the time of that frame.
  float builtAt = Time::time;
  // The limit of 120 frames only bounds the wait; the expectations below decide the outcome.
  FramesUntil([&] { return ui->readyPanel->activeSelf(); }, 120);
  EXPECT_TRUE(ui->readyPanel->activeSelf());
  EXPECT_FALSE(ui->loadingPanel->activeSelf());
  // The tolerance is 0.025 s, one and a half frames at 60 a second.
  EXPECT_NEAR(Time::time - builtAt, 1.0f, 1.5f / 60);
}

TEST_F(LevelLoaderTest, UnreadableLevelStaysOnTheLoadingPanelAndSaysSo) {
  struct Case {
    int level;
    const char* logged;
  };
  const Case cases[] = {
      {9, "LevelLoader: level 9 cannot be read: cannot fetch file://"},
      {3, "LevelLoader: level 3 cannot be read: Level3.tmx:8: not well-formed XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameObject* uiObject = GameObject::Create("UI");
    UIManager* ui = uiObject->AddComponent<UIManager>();
    ui->loadingPanel = GameObject::Create("Loading", uiObject->transform);
    ui->readyPanel = GameObject::Create("Ready", uiObject->transform);
    ui->loadingHomeButton = GameObject::Create("Home", ui->loadingPanel->transform);
    // Switched off first, so that finding it active at the end shows that the failed load turned
    // it on.
    ui->loadingHomeButton->SetActive(false);
    LevelLoader* loader = MakeLoader(c.level);
    loader->_uiManager = ui;
    int unreadable = 0;
    // Every pass installs a new hook bound to its own counter, which must end at exactly 1.
    LevelLoader::onUnreadable = [&](const LevelLoader&) { ++unreadable; };
    Wake(loader);
    // The wait ends as soon as loadError is set, and Built is then false because the level was not
    // completed.
    EXPECT_FALSE(Built(loader));
    EXPECT_TRUE(Log::Captured(c.logged));
    EXPECT_EQ(unreadable, 1);
    EXPECT_TRUE(loader->placed().empty());
    Frames(120);  // no ready panel later either
    EXPECT_TRUE(ui->loadingPanel->activeSelf());
    EXPECT_FALSE(ui->readyPanel->activeSelf());
    EXPECT_TRUE(ui->loadingHomeButton->activeSelf());
    EXPECT_FALSE(loader->loadLevelDone);
    Runtime::Get().Reset();
  }
}

TEST_F(LevelLoaderTest, FileLocationIsAnAbsoluteFileUrl) {
  // A relative data path is resolved against the current directory.
  Application::SetDataPath("relative/content");
  std::string expected = "file://" + (std::filesystem::current_path() / "relative/content").string() +
                         "/StreamingAssets/Level5.tmx";
  EXPECT_EQ(LevelLoader::GetFilePath("Level5.tmx"), expected);
  Application::SetDataPath("/srv/100%/content/");
  EXPECT_EQ(LevelLoader::GetFilePath("Level5.tmx"), "file:///srv/100%25/content/StreamingAssets/Level5.tmx");
}

TEST_F(LevelLoaderTest, OnlyAnUnreadableLevelChangesThePreferences) {
  TempDir dir;
  std::string file = dir.File("prefs.json");
  PlayerPrefs::Open(file);
  // Values the loader has no reason to touch; they are part of the compared text, so a change to
  // either would show.
  PlayerPrefs::SetInt("Coin", 12);
  PlayerPrefs::SetInt("Level", 3);
  // Flush comes first so that the file holds the latest values before it is read back whole.
  auto slurp = [&] {
    PlayerPrefs::Flush();
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  // Levels 3 (not well-formed) and 9 (no file) cannot be read: they must not stay the level Play
  // resumes, which falls back to the highest lower level with a file; nothing else changes.
  struct Case {
    int level, resumes;
  };
  // Levels 1 and 2 load and stay as they are. Level 3 falls back to 2, and level 9 to 4, the
  // nearest lower level that has a file.
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{9, 4}}) {
    SCOPED_TRACE(c.level);
    PlayerPrefs::SetInt("CurrentLevel", c.level);
    PlayerPrefs::SetInt("CurrentLevel", c.resumes);
    // The expected text is written by the store itself, with CurrentLevel at the value to resume,
    // so the later comparison covers the whole file and not just one key.
    std::string expected = slurp();
    // Puts back the level under test, so a changed value at the end must come from the loader.
    PlayerPrefs::SetInt("CurrentLevel", c.level);
    LevelLoader* loader = MakeLoader(c.level);
    Wake(loader);
    Built(loader);
    // Runs past the one-second wait after a build, to catch a late write as well.
    Frames(90);
    EXPECT_EQ(slurp(), expected);
    Runtime::Get().Reset();
  }
  // Closed while the temporary directory still exists, and before TearDown calls DeleteAll.
  PlayerPrefs::Close();
}

}  // namespace
}  // namespace bb::test
