// The four shipped catalogues side by side. Entry k of every world is its own template and the same
// thing as World 1's entry k: the same objects, components and settings, so a level plays the same
// whichever world's catalogue builds it; only the pictures and the animations that draw them change.
// The filler entries place nothing that shows or that a body meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/reflection.h"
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

using json = nlohmann::json;
namespace {

constexpr int kSpikeBall = 68;
constexpr int kFirstDecoration = 62, kLastDecoration = 67;  // a different picture, and size, per world

int LoadedEntries(int world) { return world <= 2 ? 68 : 69; }

std::string EntryPath(int world, int k) {
  return "World" + std::to_string(world) + "/Map" + std::to_string(world) + "_" + std::to_string(k);
}

// The world an entry is compared with: World 1's, or World 3's for the spiked ball.
int ReferenceWorld(int k) { return k == kSpikeBall ? 3 : 1; }

// References into a world's own folders ("Sprites/World2/blocks#0", "Animations/World2/Trampoline")
// name the same thing in every world.
json WithoutWorld(const json& value) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (size_t at = text.find("World"); at != std::string::npos; at = text.find("World", at + 1))
      if (at + 5 < text.size() && text[at + 5] >= '1' && text[at + 5] <= '4') text[at + 5] = '*';
    return text;
  }
  if (value.is_structured()) {
    json out = value;
    for (auto& item : out) item = WithoutWorld(item);
    return out;
  }
  return value;
}

// What an object is made of, its pictures aside: name, layer, tag, placement, every component with
// every field, and the same for its children.
json Makeup(const GameObject* go) {
  json j;
  j["name"] = go->name;
  j["layer"] = Layers::LayerToName(go->layer);
  j["tag"] = go->tag;
  j["active"] = go->activeSelf();
  const Vector3 p = go->transform->localPosition(), r = go->transform->localEulerAngles(), s = go->transform->localScale();
  j["transform"] = {p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z};
  json components = json::array();
  for (const auto& c : go->components()) {
    const TypeInfo* info = c->typeInfo();
    json cj;
    cj["type"] = info ? info->name : std::string("(unregistered)");
    cj["enabled"] = c->enabled();
    if (info) {
      const bool renderer = dynamic_cast<const SpriteRenderer*>(c.get()) != nullptr;
      info->ForEachField([&](const FieldInfo& f) {
        if (renderer && f.name == "sprite") return;
        json value;
        f.write(c.get(), value);
        cj["fields"][f.name] = WithoutWorld(value);
      });
    }
    components.push_back(cj);
  }
  j["components"] = components;
  json children = json::array();
  for (int i = 0; i < go->transform->childCount(); ++i) children.push_back(Makeup(go->transform->GetChild(i)->gameObject));
  j["children"] = children;
  return j;
}

// Whether anything in the tree draws or collides.
bool ShowsOrCollides(const GameObject* go) {
  std::vector<SpriteRenderer*> renderers;
  go->GetComponentsInChildren<SpriteRenderer>(renderers, true);
  for (const SpriteRenderer* r : renderers)
    if (r->enabled() && r->sprite) return true;
  std::vector<Collider2D*> colliders;
  go->GetComponentsInChildren<Collider2D>(colliders, true);
  return !colliders.empty();
}

class WorldCatalogues : public SilentShippedContentTest {
 protected:

  // A loader woken for a level file of `world`, so it holds that world's catalogue.
  static LevelLoader* LoaderFor(int world) {
    int file = 1;
    while (CatalogueWorld(file) != world) ++file;
    PlayerPrefs::SetInt("CurrentLevel", file);
    GameObject* go = GameObject::Create("Level");
    go->SetActive(false);
    LevelLoader* loader = go->AddComponent<LevelLoader>();
    loader->emptyTile = const_cast<GameObject*>(Resources::LoadTemplate("Common/EmptyTile"));
    go->SetActive(true);
    return loader;
  }
};

TEST_F(WorldCatalogues, EveryEntryIsTheSameKindInEveryWorldAndOnlyItsPicturesChange) {
  for (int world = 1; world <= 4; ++world) {
    std::set<std::string> names;
    for (int k = 0; k < LoadedEntries(world); ++k) {
      SCOPED_TRACE(EntryPath(world, k));
      const GameObject* t = Resources::LoadTemplate(EntryPath(world, k));
      ASSERT_NE(t, nullptr);
      EXPECT_NE(t->name, "EmptyTile");
      EXPECT_TRUE(names.insert(t->name).second) << t->name << " is also another entry of the world";
      const SpriteRenderer* picture = t->GetComponent<SpriteRenderer>();
      ASSERT_NE(picture, nullptr);
      ASSERT_NE(picture->sprite, nullptr);

      const int ref = ReferenceWorld(k);
      if (world == ref) continue;
      const GameObject* same = Resources::LoadTemplate(EntryPath(ref, k));
      ASSERT_NE(same, nullptr);
      const json mine = Makeup(t), theirs = Makeup(same);
      EXPECT_EQ(mine, theirs) << "World " << world << ":\n" << mine.dump(1) << "\nWorld " << ref << ":\n" << theirs.dump(1);
      // A picture of another size would stand somewhere else on its cell.
      const Sprite* other = same->GetComponent<SpriteRenderer>()->sprite;
      ASSERT_NE(other, nullptr);
      if (k < kFirstDecoration || k > kLastDecoration) {
        auto pair = [](Vector2 v) { return json{v.x, v.y}; };
        EXPECT_EQ(pair(picture->sprite->worldSize()), pair(other->worldSize())) << "size in units";
        EXPECT_EQ(pair(picture->sprite->pivot), pair(other->pivot)) << "pivot";
      }
    }
  }
}

TEST_F(WorldCatalogues, FillerEntriesAndTheEmptyCellPlaceNothingThatShowsOrCollides) {
  const GameObject* empty = Resources::LoadTemplate("Common/EmptyTile");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(ShowsOrCollides(empty));
  for (int world = 1; world <= 4; ++world) {
    SCOPED_TRACE("World " + std::to_string(world));
    LevelLoader* loader = LoaderFor(world);
    ASSERT_EQ(loader->world(), world);
    ASSERT_EQ(loader->tilesList.size(), static_cast<size_t>(LevelLoader::kCatalogueSize));
    std::string row;
    for (int k = 0; k < LevelLoader::kCatalogueSize; ++k) {
      const bool filler = k >= LoadedEntries(world);
      EXPECT_EQ(loader->tilesList[static_cast<size_t>(k)] == loader->emptyTile, filler) << "entry " << k;
      EXPECT_NE(loader->tilesList[static_cast<size_t>(k)], nullptr) << "entry " << k;
      if (filler) row += std::to_string(k + 1) + ",0,";
    }
    // One row of every filler gid, each followed by an empty cell.
    const int width = static_cast<int>(std::count(row.begin(), row.end(), ','));
    row.pop_back();
    const std::string level = "<?xml version=\"1.0\"?>\n<map width=\"" + std::to_string(width) +
                              "\" height=\"1\">\n <layer name=\"Tile Layer 1\" width=\"" + std::to_string(width) +
                              "\" height=\"1\">\n  <data encoding=\"csv\">\n" + row + "\n</data>\n </layer>\n</map>\n";
    loader->BuildFromText("Fillers.tmx", level);
    ASSERT_TRUE(loader->loadLevelDone);
    EXPECT_EQ(static_cast<int>(loader->placed().size()), width / 2);
    for (const auto& p : loader->placed()) {
      EXPECT_GE(p.gid, LoadedEntries(world) + 1) << "column " << p.x;
      if (const GameObject* copy = p.copy.get()) {
        EXPECT_FALSE(ShowsOrCollides(copy)) << "gid " << p.gid;
      }
    }
    Runtime::Get().Reset();
  }
}

}  // namespace
}  // namespace bb::test
