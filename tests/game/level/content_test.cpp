// The shipped catalogues and level files: every template loads with the parts its kind needs, the
// same index is the same kind in all four worlds, and every level file opens in the map editor
// (its tileset and pictures exist) and builds without a single skipped item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_loader.h"
#include "game/level/level_numbers.h"
#include "tests/support/shipped_content_fixture.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// How many catalogue entries a world's level files may use.
int Loaded(int world) { return world <= 2 ? 68 : 69; }

// What every index must be made of, by range of the shared layout.
struct Expect {
  int first, last;
  const char* layer;
  enum { Solid, Trigger, NoCollider } collider;
  bool visible;
};
const Expect kLayout[] = {
    {0, 31, "Platforms", Expect::Solid, true},        // ground, slopes, blocks, pipes
    {32, 33, "MovingPlatforms", Expect::Solid, true},  {34, 34, "MovingOneWayPlatforms", Expect::Solid, true},
    {35, 35, "Platforms", Expect::Solid, true},        {36, 38, "OneWayPlatforms", Expect::Solid, true},
    {39, 39, "Pickups", Expect::Trigger, true},         {40, 41, "Water", Expect::Trigger, true},
    {42, 45, "Platforms", Expect::Solid, true},        {46, 49, "Hazards", Expect::Trigger, true},
    {50, 50, "Triggers", Expect::Trigger, false},      {51, 53, "Triggers", Expect::Trigger, true},
    {54, 56, "Triggers", Expect::Trigger, false},      {57, 57, "Enemies", Expect::Solid, true},
    {58, 58, "Enemies", Expect::Trigger, true},  // the snail's shell meets the other enemies
    {59, 61, "Enemies", Expect::Solid, true},
    {62, 67, "Default", Expect::NoCollider, true},     {68, 68, "Hazards", Expect::Trigger, true},
};

// Bricks and bonus blocks, which a hitter bumps from below.
constexpr int kBumpedFirst = 18, kBumpedLast = 25;

TEST_F(ShippedContentTest, EveryCatalogueEntryIsATemplateOfItsKind) {
  Log::BeginCapture();
  for (int world = 1; world <= 4; ++world) {
    for (int k = 0; k < Loaded(world); ++k) {
      std::string path = "World" + std::to_string(world) + "/Map" + std::to_string(world) + "_" + std::to_string(k);
      SCOPED_TRACE(path);
      const GameObject* t = Resources::LoadTemplate(path);
      ASSERT_NE(t, nullptr);
      const Expect* e = nullptr;
      for (const Expect& x : kLayout)
        if (k >= x.first && k <= x.last) e = &x;
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(Layers::LayerToName(t->layer), e->layer);
      SpriteRenderer* r = t->GetComponent<SpriteRenderer>();
      ASSERT_NE(r, nullptr);
      ASSERT_NE(r->sprite, nullptr);
      EXPECT_GT(r->sprite->worldSize().x, 0);
      EXPECT_EQ(r->enabled(), e->visible);
      // A passage marker's trigger sits on a child, centred between the two tiles of a pipe; a
      // trap's collider sits under a child named "trap", which is how the player knows it.
      Collider2D* c = t->GetComponentInChildren<Collider2D>(true);
      if (std::string(e->layer) == "Hazards") {
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->transform->parent(), nullptr);
        EXPECT_EQ(c->transform->parent()->gameObject->name, "trap");
      }
      if (e->collider == Expect::NoCollider) {
        EXPECT_EQ(c, nullptr);
      } else if (k >= kBumpedFirst && k <= kBumpedLast) {
        // Bumped blocks: a bump strip on the block, the solid box one block high on a child.
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger);
        ASSERT_EQ(t->transform->childCount(), 1);
        const GameObject* solid = t->transform->GetChild(0)->gameObject;
        EXPECT_EQ(Layers::LayerToName(solid->layer), e->layer);
        Collider2D* box = solid->GetComponent<Collider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
      } else {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->isTrigger, e->collider == Expect::Trigger);
      }
      // Same index, same kind: the four worlds differ only in their pictures.
      if (world > 1) {
        const GameObject* w1 = Resources::LoadTemplate("World1/Map1_" + std::to_string(k));
        if (k < Loaded(1)) {
          ASSERT_NE(w1, nullptr);
          EXPECT_EQ(t->name, w1->name);
        } else {
          const GameObject* w3 = Resources::LoadTemplate("World3/Map3_" + std::to_string(k));
          EXPECT_EQ(t->name, w3->name);
        }
      }
    }
  }
  EXPECT_NE(Resources::LoadTemplate("Common/EmptyTile"), nullptr);
  std::vector<std::string> lines = Log::EndCapture();
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(ShippedContentTest, TilesetsNameTheCatalogueEntries) {
  for (int world = 1; world <= 4; ++world) {
    SCOPED_TRACE(world);
    pugi::xml_document doc;
    fs::path tsx = fs::path(BB_CONTENT_DIR) / "Tilesets" / ("World" + std::to_string(world) + ".tsx");
    ASSERT_TRUE(doc.load_file(tsx.c_str()));
    int tiles = 0;
    for (pugi::xml_node tile : doc.child("tileset").children("tile")) {
      int id = tile.attribute("id").as_int();
      std::string tmpl;
      for (pugi::xml_node p : tile.child("properties").children("property"))
        if (std::string(p.attribute("name").value()) == "template") tmpl = p.attribute("value").value();
      std::string expected = id < Loaded(world) ? "World" + std::to_string(world) + "/Map" + std::to_string(world) +
                                                      "_" + std::to_string(id)
                                                : "";
      EXPECT_EQ(tmpl, expected) << "tile " << id;
      EXPECT_TRUE(fs::exists(tsx.parent_path() / tile.child("image").attribute("source").value())) << "tile " << id;
      ++tiles;
    }
    EXPECT_EQ(tiles, LevelLoader::kCatalogueSize);
  }
}

TEST_F(ShippedContentTest, LevelFilesOpenInTheEditorAndBuildCleanly) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(BB_CONTENT_DIR) / "StreamingAssets")) {
    if (entry.path().extension() != ".tmx") continue;
    std::string file = entry.path().filename().string();
    SCOPED_TRACE(file);
    ++levels;
    int n = std::stoi(file.substr(5));
    int world = CatalogueWorld(n);
    ASSERT_NE(world, 0);

    // The editor's view: one tileset of the level's world from gid 1, its pictures present, and
    // layers whose rows and columns match the map's size.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str()));
    pugi::xml_node map = doc.child("map");
    int width = map.attribute("width").as_int(), height = map.attribute("height").as_int();
    pugi::xml_node ts = map.child("tileset");
    EXPECT_EQ(ts.attribute("firstgid").as_int(), 1);
    fs::path tsx = (entry.path().parent_path() / ts.attribute("source").value()).lexically_normal();
    EXPECT_EQ(tsx.filename().string(), "World" + std::to_string(world) + ".tsx");
    ASSERT_TRUE(fs::exists(tsx)) << tsx;
    pugi::xml_document tileset;
    ASSERT_TRUE(tileset.load_file(tsx.c_str()));
    std::set<int> ids;
    for (pugi::xml_node tile : tileset.child("tileset").children("tile")) {
      ids.insert(tile.attribute("id").as_int());
      EXPECT_TRUE(fs::exists(tsx.parent_path() / tile.child("image").attribute("source").value()));
    }
    for (pugi::xml_node layer : map.children("layer")) {
      std::string csv = layer.child("data").text().get();
      std::stringstream rows(csv);
      std::string row;
      int rowCount = 0;
      while (std::getline(rows, row)) {
        if (row.find_first_not_of(" \r") == std::string::npos) continue;
        ++rowCount;
        std::stringstream cells(row);
        std::string cell;
        int cols = 0;
        while (std::getline(cells, cell, ',')) {
          int gid = std::stoi(cell);
          if (gid) {
            EXPECT_TRUE(ids.count(gid - 1)) << "gid " << gid;
          }
          ++cols;
        }
        EXPECT_EQ(cols, width);
      }
      EXPECT_EQ(rowCount, height);
    }

    // The game's view: every gid places a copy, nothing is skipped.
    PlayerPrefs::SetInt("CurrentLevel", n);
    GameObject* go = GameObject::Create("Level");
    go->SetActive(false);
    LevelLoader* loader = go->AddComponent<LevelLoader>();
    loader->emptyTile = const_cast<GameObject*>(Resources::LoadTemplate("Common/EmptyTile"));
    go->SetActive(true);
    Log::BeginCapture();
    loader->BuildFromText(file, Slurp(entry.path()));
    std::vector<std::string> lines = Log::EndCapture();
    EXPECT_TRUE(loader->loadLevelDone);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_GT(loader->placed().size(), 100u);
    // Past the flag the camera follows until the gate stands 2 inside the view's right edge, and
    // never past the map's edge: the gate must leave that much room, so the player reaches it in
    // view.
    std::optional<int> flag, gate;
    for (const auto& p : loader->placed()) {
      if (p.gid == 53) flag = p.x;
      if (p.gid == 54) gate = p.x;
    }
    EXPECT_EQ(flag.has_value(), gate.has_value()) << "a flag goes with a gate";
    if (flag && gate) {
      EXPECT_GT(*gate, *flag);
      EXPECT_LE(*gate + 2.f, width - 0.5f) << "the gate in view at the camera's last stop";
    }
    Runtime::Get().Reset();
  }
  EXPECT_GE(levels, 1);
}

// Level 1 is a whole level: a start, ground with gaps, pipes, platforms, blocks, a checkpoint,
// the flag and the castle, in that order from left to right.
TEST_F(ShippedContentTest, LevelOneHasTheWholeCourse) {
  PlayerPrefs::SetInt("CurrentLevel", 1);
  GameObject* go = GameObject::Create("Level");
  go->SetActive(false);
  LevelLoader* loader = go->AddComponent<LevelLoader>();
  go->SetActive(true);
  loader->BuildFromText("Level1.tmx", Slurp(fs::path(BB_CONTENT_DIR) / "StreamingAssets/Level1.tmx"));
  std::map<int, std::vector<int>> xs;  // gid -> columns
  std::set<int> groundColumns;
  for (const auto& p : loader->placed()) {
    xs[p.gid].push_back(p.x);
    if (p.gid <= 12 && p.y == 0) groundColumns.insert(p.x);
  }
  auto first = [&](int gid) { return xs[gid].empty() ? -1 : xs[gid].front(); };
  ASSERT_EQ(xs[51].size(), 1u);  // one start
  ASSERT_EQ(xs[53].size(), 1u);  // one flag
  ASSERT_EQ(xs[54].size(), 1u);  // one castle
  EXPECT_LT(first(51), first(52));
  EXPECT_LT(first(52), first(53));
  EXPECT_LT(first(53), first(54));
  EXPECT_GE(first(53), 150);  // a playable length
  EXPECT_FALSE(xs[29].empty());  // pipes
  EXPECT_FALSE(xs[37].empty() && xs[33].empty());  // platforms
  EXPECT_FALSE(xs[19].empty());  // bricks
  EXPECT_FALSE(xs[22].empty());  // bonus blocks
  EXPECT_FALSE(xs[63].empty() && xs[64].empty());  // decorations
  int gaps = 0;
  for (int x = 1; x < first(54); ++x) gaps += groundColumns.count(x - 1) && !groundColumns.count(x);
  EXPECT_GE(gaps, 3);
  EXPECT_TRUE(groundColumns.count(first(51)));  // the start stands on ground
}

}  // namespace
}  // namespace bb::test
