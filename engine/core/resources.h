#pragma once
// The packaged resource store under the content root: templates (Resources/<path>.json), scenes
// (Scenes/<name>.json) and assets loaded by path through loaders that their modules register.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace bb {

class Resources {
 public:
  // The content root defaults to Application::dataPath().
  static std::string ContentPath(const std::string& relative);

  // The template stored at Resources/<path>.json. A path that holds nothing yields null without a
  // word (callers rely on empty entries); a file that cannot be used yields null and a log line
  // naming the file and the problem. Results, empty ones included, are cached.
  static const GameObject* LoadTemplate(const std::string& path);

  template <class T>
  static T* Load(const std::string& path) {
    return static_cast<T*>(LoadAsset(typeid(T), path));
  }
  static Asset* LoadAsset(std::type_index type, const std::string& path);

  using AssetLoader = std::function<std::unique_ptr<Asset>(const std::string& path)>;
  static void RegisterAssetLoader(std::type_index type, AssetLoader loader);

  // Forgets every cached template and asset (tests; a content reload).
  static void UnloadAll();

  // The most objects one tree may hold, copies of templates inside it included: templates that
  // copy each other ten times over would otherwise build millions of objects from a few bytes.
  // A level counts every object it creates against the same figure.
  static constexpr long long kMaxTreeObjects = 100000;
  // The objects in the tree under `root`, `root` included.
  static long long ObjectCount(const GameObject* root);
};

// Reading object trees from their JSON form.
//   { "name": "Coin", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//     "components": [ { "type": "BoxCollider2D", "enabled": true, "size": [1, 1] } ],
//     "children": [ ... ],
//     "template": "World1/Map1_3" }   <- optional: start from a copy of that template
class ObjectReader {
 public:
  // One tree, its references resolved ("@path" inside the tree, others as template paths).
  // Nothing when it cannot be read; `error`, when given, then names `file`, the field and the
  // problem.
  static std::optional<ObjectTree> Read(const nlohmann::json& j, const std::string& file, std::string* error);
  // A scene: { "objects": [ ... ] }; a bad object is logged and left out, the rest are read.
  // `whole`, when given, tells whether everything in the file could be read.
  static std::vector<ObjectTree> ReadScene(const nlohmann::json& j, const std::string& file, bool* whole = nullptr);

 private:
  friend class Resources;  // templates are read the same way
  // The steps of a read: they fail through `ctx`.
  static ObjectTree ReadTree(const nlohmann::json& j, LoadContext& ctx);
  static void ResolveRefs(const ObjectTree& tree, LoadContext& ctx);
};

// Deep copy of an object tree; `table`, when given, maps every original object and component to
// its copy. Internal references of the copy point at the copy's own objects.
ObjectTree CopyTree(const GameObject* root, RemapTable* table = nullptr);

template <class T>
T* Instantiate(const T* original, Vector3 position, Vector3 eulerRotation, Transform* parent) {
  if (!original) return nullptr;
  RemapTable table;
  ObjectTree tree = CopyTree(original->gameObject, &table);
  if (!tree.root()) return nullptr;
  tree.root()->transform->SetLocalPosition(position);
  tree.root()->transform->SetLocalEulerAngles(eulerRotation);
  T* copy = static_cast<T*>(table[static_cast<const void*>(original)]);
  Runtime::Get().Adopt(std::move(tree), parent, true);
  return copy;
}

// Reads content/ProjectSettings.json: layer names, tags and the rest of the project's settings,
// which other modules read from `ProjectSettings::data()`.
class ProjectSettings {
 public:
  static bool Load(const std::string& file);
  static const nlohmann::json& data();
};

}  // namespace bb
