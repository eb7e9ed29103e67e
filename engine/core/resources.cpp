/*
 * Builds object trees from JSON and keeps loaded templates and assets in one process-wide Store.
 * Reading takes two steps: ReadTree makes objects and components, then ResolveRefs fills in the
 * references noted on the way. ReadObject calls back into LoadTemplate for a "template" field, so
 * loads nest. Failures travel as exceptions up to the load or read that logs or returns them.
 * CopyTree duplicates a finished tree, and Instantiate hands such a copy to Runtime::Adopt.
 * ProjectSettings::Load has to come before trees that use the project's own tags or layer names.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace bb {

using json = nlohmann::json;
namespace {

struct Store {
  std::unordered_map<std::string, std::unique_ptr<ObjectTree>> templates;  // null tree: empty entry
  std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> assets;
  std::unordered_map<std::type_index, Resources::AssetLoader> loaders;
  // The templates being read right now, outermost first: one that is asked for again before it
  // is done reaches itself.
  std::vector<std::string> reading;
};

// A template that reaches itself through "template" (directly, through others or through a
// child). Every template of the cycle is unusable; the one whose load started the cycle logs it.
struct TemplateCycle : LoadError {
  TemplateCycle(const std::string& what, std::string first) : LoadError(what), start(std::move(first)) {}
  // The template of the cycle that began loading first. LoadTemplate compares it with its own path
  // to decide between logging and throwing on.
  std::string start;
};

Store& store() {
  static Store* s = new Store();  // templates outlive every scene; freed with the process
  return *s;
}

}  // namespace

std::string Resources::ContentPath(const std::string& relative) { return ContentFile(relative); }

const GameObject* Resources::LoadTemplate(const std::string& path) {
  auto& s = store();
  if (auto it = s.templates.find(path); it != s.templates.end()) return it->second ? it->second->root() : nullptr;
  // Paths are resource names, never a way out of the resource folder.
  if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') {
    s.templates[path] = nullptr;
    return nullptr;
  }
  std::string rel = "Resources/" + path + ".json";
  json j;
  std::string readError;
  bool missing = false;
  if (!ReadContentJson(rel, j, &readError, &missing)) {
    // A missing template is the caller's to report (it knows what it wanted the template for).
    if (!missing) Log::Error(readError);
    s.templates[path] = nullptr;
    return nullptr;
  }
  LoadContext ctx(rel);
  s.reading.push_back(path);
  // Takes path off the reading list once, at Close or when the function is left by return or
  // exception. Loads nest strictly, so the back of the list is this load's own entry.
  struct Reading {
    bool open = true;
    void Close() {
      if (open) store().reading.pop_back();
      open = false;
    }
    ~Reading() { Close(); }
  } reading;
  try {
    if (!j.is_object()) ctx.Fail("a template is one object, found something else");
    auto tree = std::make_unique<ObjectTree>(ObjectReader::ReadTree(j, ctx));
    ObjectTree* raw = tree.get();
    // Cached before its references are followed, so templates may refer to each other.
    s.templates[path] = std::move(tree);
    // From here on the cache answers requests for this path. Were it still listed, a template that
    // ResolveRefs loads and that copies this one would be taken for a cycle.
    reading.Close();
    ObjectReader::ResolveRefs(*raw, ctx);
    return raw->root();
  } catch (const TemplateCycle& e) {
    s.templates[path] = nullptr;
    // If A places B and B places A, the reading list is [A, B] when A comes up again, and the
    // exception starts at A. The load of B stores null and throws on; the load of A stores null,
    // logs the chain and returns null.
    if (e.start != path) throw;
    Log::Error(e.what());
    return nullptr;
  } catch (const json::exception& e) {
    Log::Error(rel + ": " + e.what());
  } catch (const LoadError& e) {
    Log::Error(e.what());
  }
  s.templates[path] = nullptr;
  return nullptr;
}

void Resources::RegisterAssetLoader(std::type_index type, AssetLoader loader) { store().loaders[type] = std::move(loader); }

// Null results are cached too: a path asked for before its type has a loader stays empty until
// UnloadAll, so loaders must be registered before the first load.
Asset* Resources::LoadAsset(std::type_index type, const std::string& path) {
  auto& s = store();
  auto key = std::make_pair(type, path);
  if (auto it = s.assets.find(key); it != s.assets.end()) return it->second.get();
  std::unique_ptr<Asset> asset;
  if (auto l = s.loaders.find(type); l != s.loaders.end() && !path.empty() && path.find("..") == std::string::npos)
    asset = l->second(path);
  if (asset) asset->path = path;
  Asset* raw = asset.get();
  s.assets[key] = std::move(asset);
  return raw;
}

// Frees what the store owns, so template and asset pointers handed out earlier dangle afterwards.
// Registered loaders stay.
void Resources::UnloadAll() {
  auto& s = store();
  s.templates.clear();
  s.assets.clear();
}

namespace detail {
const GameObject* LoadTemplateRoot(const std::string& path) { return Resources::LoadTemplate(path); }
Asset* LoadAssetByType(std::type_index type, const std::string& path) { return Resources::LoadAsset(type, path); }
}  // namespace detail

// ---- reading trees ------------------------------------------------------------------------------

namespace {

// Deeper than any object tree a designer builds by hand, shallow enough for every walk of a tree
// (copying, waking, destroying) to recurse safely. Templates placed inside templates count.
constexpr int kMaxObjectDepth = 64;

}  // namespace

long long Resources::ObjectCount(const GameObject* root) {
  if (!root) return 0;
  long long count = 0;
  std::vector<const Transform*> open{root->transform};
  while (!open.empty()) {
    const Transform* t = open.back();
    open.pop_back();
    ++count;
    for (const Transform* child : t->children()) open.push_back(child);
  }
  return count;
}

namespace {

// Levels of objects in a finished tree (1 for a lone object), without recursing.
int TreeHeight(const GameObject* root) {
  int height = 0;
  std::vector<std::pair<const Transform*, int>> open{{root->transform, 1}};
  while (!open.empty()) {
    auto [t, level] = open.back();
    open.pop_back();
    height = std::max(height, level);
    for (const Transform* child : t->children()) open.emplace_back(child, level + 1);
  }
  return height;
}

// Expects path to be in the reading list. The chain starts there, leaving out templates that
// merely led into the cycle: with [X, A, B] and path A it reads A -> B -> A.
[[noreturn]] void FailCycle(const LoadContext& ctx, const std::string& path) {
  const auto& reading = store().reading;
  auto first = std::find(reading.begin(), reading.end(), path);
  std::string chain;
  for (auto it = first; it != reading.end(); ++it) chain += *it + " -> ";
  chain += path;
  std::string where = ctx.Where();
  throw TemplateCycle(ctx.file + (where.empty() ? "" : ": " + where) + ": the template reaches itself: " + chain, path);
}

// Attaches the component only after all its fields were read, so a failure frees it and go never
// holds a half-read one. An unknown key is a failure, not something to skip.
void ReadComponent(GameObject* go, const json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("a component is an object with a \"type\"");
  auto t = j.find("type");
  if (t == j.end() || !t->is_string()) ctx.Fail("a component needs a \"type\" name");
  std::string typeName = t->get<std::string>();
  LoadContext::Scope scope(ctx, "component '" + typeName + "'");
  const TypeInfo* info = TypeRegistry::Get().Find(typeName);
  if (!info || !info->create) ctx.Fail("unknown component type '" + typeName + "'");
  std::unique_ptr<Component> c = info->create();
  for (auto& [key, value] : j.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      bool e = true;
      LoadContext::Scope fs(ctx, "field 'enabled'");
      detail::ReadBool(e, value, ctx);
      c->SetEnabled(e);
      continue;
    }
    const FieldInfo* f = info->FindField(key);
    if (!f) ctx.Fail("unknown field '" + key + "'");
    LoadContext::Scope fs(ctx, "field '" + key + "'");
    f->read(c.get(), value, ctx);
  }
  go->AddComponent(std::move(c));
}

// `depth` counts the objects above this one in the whole tree.
void ReadObject(const json& j, LoadContext& ctx, ObjectTree& tree, GameObject* parent, int depth) {
  if (!j.is_object()) ctx.Fail("an object entry must be a JSON object");
  // A plain object is created with this name. For a template copy it only labels errors: without a
  // "name" field the copy keeps the template's own name.
  std::string name = "GameObject";
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  LoadContext::Scope scope(ctx, "object '" + name + "'");
  const std::string tooDeep = "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels";
  GameObject* go = nullptr;
  if (auto t = j.find("template"); t != j.end()) {
    std::string path;
    LoadContext::Scope fs(ctx, "field 'template'");
    detail::ReadString(path, *t, ctx);
    const auto& reading = store().reading;
    // Checked before LoadTemplate, because a template still being read is not in the cache yet:
    // asking for it would read the same file again and recurse without end.
    if (std::find(reading.begin(), reading.end(), path) != reading.end()) FailCycle(ctx, path);
    const GameObject* original = Resources::LoadTemplate(path);
    if (!original) ctx.Fail("no template at '" + path + "'");
    // Both limits are checked before CopyTree builds anything. With 60 objects above, a copy 4
    // levels high ends at level 64 and passes, while one of 5 levels fails.
    if (depth + TreeHeight(original) > kMaxObjectDepth) ctx.Fail(tooDeep + " with the copy of '" + path + "'");
    if (static_cast<long long>(tree.objects.size()) + Resources::ObjectCount(original) > Resources::kMaxTreeObjects)
      ctx.Fail("more than " + std::to_string(Resources::kMaxTreeObjects) + " objects with the copy of '" + path + "'");
    ObjectTree copy = CopyTree(original);
    go = copy.root();
    go->name = original->name;
    // Only the owning pointers move; the objects stay where they are, so go and the references
    // inside the copy remain valid.
    for (auto& o : copy.objects) tree.objects.push_back(std::move(o));
  } else {
    if (depth >= kMaxObjectDepth) ctx.Fail(tooDeep);
    if (static_cast<long long>(tree.objects.size()) >= Resources::kMaxTreeObjects)
      ctx.Fail("more than " + std::to_string(Resources::kMaxTreeObjects) + " objects");
    tree.objects.push_back(std::make_unique<GameObject>(name));
    go = tree.objects.back().get();
  }
  if (parent) go->transform->SetParent(parent->transform, false);
  for (auto& [key, value] : j.items()) {
    LoadContext::Scope fs(ctx, "field '" + key + "'");
    if (key == "name") {
      detail::ReadString(go->name, value, ctx);
    } else if (key == "template" || key == "components" || key == "children") {
      // The template is done already; components and children wait until the loop has set the
      // object's own fields.
      continue;
    } else if (key == "tag") {
      std::string tag;
      detail::ReadString(tag, value, ctx);
      if (!Tags::IsDefined(tag)) ctx.Fail("unknown tag '" + tag + "'");
      go->tag = tag;
    } else if (key == "layer") {
      if (value.is_string()) {
        int l = Layers::NameToLayer(value.get<std::string>());
        if (l < 0) ctx.Fail("unknown layer '" + value.get<std::string>() + "'");
        go->layer = l;
      } else {
        int l = 0;
        detail::ReadInt(l, value, ctx);
        if (l < 0 || l > 31) ctx.Fail("layer must be 0 to 31");
        go->layer = l;
      }
    } else if (key == "active") {
      bool a = true;
      detail::ReadBool(a, value, ctx);
      // Only the flag is written, since the tree is not in the scene yet; Runtime::Adopt later
      // wakes just the objects that are active.
      go->_activeSelf = a;
      GameObject::ActivityChanged();
    } else if (key == "position") {
      Vector3 v = go->transform->localPosition();
      detail::ReadVector3(v, value, ctx);
      go->transform->SetLocalPosition(v);
    } else if (key == "rotation") {
      Vector3 v = go->transform->localEulerAngles();
      detail::ReadVector3(v, value, ctx);
      go->transform->SetLocalEulerAngles(v);
    } else if (key == "scale") {
      Vector3 v = go->transform->localScale();
      // Keeps a template copy's z out of a two-number scale: over a copy scaled (4, 4, 4), [2, 3]
      // is read into (4, 4, 1).
      if (value.is_array() && value.size() == 2) v.z = 1;
      detail::ReadVector3(v, value, ctx);
      go->transform->SetLocalScale(v);
    } else {
      ctx.Fail("unknown field");
    }
  }
  if (auto c = j.find("components"); c != j.end()) {
    if (!c->is_array()) ctx.Fail("\"components\" must be a list");
    for (auto& cj : *c) ReadComponent(go, cj, ctx);
  }
  if (auto ch = j.find("children"); ch != j.end()) {
    if (!ch->is_array()) ctx.Fail("\"children\" must be a list");
    // A parent enters tree.objects before its children, and Runtime::Adopt wakes objects in that
    // order.
    for (auto& cj : *ch) ReadObject(cj, ctx, tree, go, depth + 1);
  }
}

}  // namespace

// The tree owns its objects as soon as they are made, so an exception on the way frees the
// half-built part. References wait in ctx.pending, so ResolveRefs must follow with the same ctx.
ObjectTree ObjectReader::ReadTree(const json& j, LoadContext& ctx) {
  ObjectTree tree;
  ReadObject(j, ctx, tree, nullptr, 0);
  return tree;
}

void ObjectReader::ResolveRefs(const ObjectTree& tree, LoadContext& ctx) {
  GameObject* root = tree.root();
  // Taken out whole, which leaves ctx.pending empty for the next object ReadScene reads with the
  // same ctx.
  auto pending = std::move(ctx.pending);
  ctx.pending.clear();
  for (auto& ref : pending) {
    if (ref.assignInTree) {
      // Drops the leading mark, so the path needs at least one character. "@" alone means the
      // root; "@Door" is looked up as "Door" from the root.
      std::string inner = ref.path.substr(1);
      Transform* t = inner.empty() ? root->transform : root->transform->Find(inner);
      if (!t) throw LoadError(ctx.file + ": " + ref.where + ": no object at '" + ref.path + "' in this tree");
      ref.assignInTree(t->gameObject);
    } else if (ref.assignExternal) {
      ref.assignExternal();
    }
  }
}

std::optional<ObjectTree> ObjectReader::Read(const json& j, const std::string& file, std::string* error) {
  LoadContext ctx(file);
  std::optional<ObjectTree> tree;
  const bool read = ctx.Run(
      [&] {
        ObjectTree whole = ReadTree(j, ctx);
        ResolveRefs(whole, ctx);
        tree = std::move(whole);
      },
      error);
  if (!read) return std::nullopt;
  return tree;
}

std::vector<ObjectTree> ObjectReader::ReadScene(const json& j, const std::string& file, bool* whole) {
  std::vector<ObjectTree> trees;
  if (whole) *whole = true;
  LoadContext ctx(file);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    Log::Error(file + ": a scene is an object with an \"objects\" list");
    if (whole) *whole = false;
    return trees;
  }
  // Each entry gets a tree of its own, so the depth and object limits start anew and a failure
  // costs only that entry.
  for (auto& oj : j["objects"]) {
    std::string problem;
    const bool read = ctx.Run(
        [&] {
          ObjectTree tree = ReadTree(oj, ctx);
          ResolveRefs(tree, ctx);
          trees.push_back(std::move(tree));
        },
        &problem);
    if (read) continue;
    Log::Error(problem + " (object left out)");
    if (whole) *whole = false;
    // A failure in ReadTree leaves the references gathered so far in ctx. Carried on, they would
    // be resolved against the next entry's tree.
    ctx.pending.clear();
    ctx.where.clear();
  }
  return trees;
}

// ---- copying ------------------------------------------------------------------------------------

namespace {
// Copies one object and, recursively, its children, noting each original with its copy in table.
// References between them are not adjusted here; copied collects the components that CopyTree
// still has to remap.
void CopyObject(const GameObject* src, GameObject* parentCopy, ObjectTree& tree, RemapTable& table,
                std::vector<std::pair<const TypeInfo*, Component*>>& copied) {
  tree.objects.push_back(std::make_unique<GameObject>(src->name));
  GameObject* dst = tree.objects.back().get();
  dst->tag = src->tag;
  dst->layer = src->layer;
  dst->_activeSelf = src->_activeSelf;
  GameObject::ActivityChanged();
  dst->transform->SetLocalPosition(src->transform->localPosition());
  dst->transform->SetLocalEulerAngles(src->transform->localEulerAngles());
  dst->transform->SetLocalScale(src->transform->localScale());
  if (parentCopy) dst->transform->SetParent(parentCopy->transform, false);
  table[src] = dst;
  table[src->transform] = dst->transform;
  // Starts at 1: the Transform was copied by hand above, and a new GameObject brings its own.
  for (size_t i = 1; i < src->_components.size(); ++i) {
    const Component* c = src->_components[i].get();
    // Destroyed components stay listed until Runtime::Compact removes them, so a copy made before
    // that must pass them over.
    if (c->_destroyed) continue;
    const TypeInfo* info = TypeRegistry::Get().Find(typeid(*c));
    if (!info || !info->create) {
      Log::Error("cannot copy a component of unregistered type " + std::string(typeid(*c).name()) + " on '" +
                 src->name + "'");
      continue;
    }
    std::unique_ptr<Component> nc = info->create();
    CopyFields(info, nc.get(), c);
    nc->SetEnabled(c->enabled());
    Component* raw = dst->AddComponent(std::move(nc));
    table[c] = raw;
    copied.emplace_back(info, raw);
  }
  for (Transform* child : src->transform->children())
    if (!child->gameObject->_destroyed) CopyObject(child->gameObject, dst, tree, table, copied);
}
}  // namespace

ObjectTree CopyTree(const GameObject* root, RemapTable* table) {
  ObjectTree tree;
  if (!root) return tree;
  RemapTable local;
  RemapTable& t = table ? *table : local;
  std::vector<std::pair<const TypeInfo*, Component*>> copied;
  CopyObject(root, nullptr, tree, t, copied);
  // A second pass, because a component may refer to an object copied after it: one on the root
  // that points at a child has no entry to find in t until the child is copied.
  for (auto& [info, c] : copied) RemapFields(info, c, t);
  return tree;
}

GameObject* Instantiate(const GameObject* original) {
  if (!original) return nullptr;
  ObjectTree tree = CopyTree(original);
  // Renamed before Adopt, which runs Awake and OnEnable on active objects before it returns.
  tree.root()->name = original->name + "(Clone)";
  return Runtime::Get().Adopt(std::move(tree));
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  ObjectTree tree = CopyTree(original);
  tree.root()->name = original->name + "(Clone)";
  return Runtime::Get().Adopt(std::move(tree), parent, worldPositionStays);
}

// The pose is set while the root has no parent, where local and world are the same, and Adopt is
// told to keep it. So position and eulerRotation are in world space even when a parent is given.
GameObject* Instantiate(const GameObject* original, Vector3 position, Vector3 eulerRotation, Transform* parent) {
  if (!original) return nullptr;
  ObjectTree tree = CopyTree(original);
  GameObject* root = tree.root();
  root->name = original->name + "(Clone)";
  root->transform->SetLocalPosition(position);
  root->transform->SetLocalEulerAngles(eulerRotation);
  return Runtime::Get().Adopt(std::move(tree), parent, true);
}

// ---- project settings ---------------------------------------------------------------------------

namespace {
// Starts as an empty object, so data() can be searched for keys before any Load.
json& SettingsData() {
  static json* j = new json(json::object());
  return *j;
}
}  // namespace

const json& ProjectSettings::data() { return SettingsData(); }

bool ProjectSettings::Load(const std::string& file) {
  json j;
  std::string readError;
  if (!ReadJsonFile(file, j, &readError)) {
    Log::Error(readError + "; cannot read the project settings");
    return false;
  }
  try {
    if (!j.is_object()) throw LoadError(file + ": the project settings are one JSON object");
    // Reset first, so that names from a file loaded earlier do not outlive it.
    Layers::ResetDefaults();
    Tags::ResetDefaults();
    if (auto l = j.find("layers"); l != j.end()) {
      if (!l->is_object()) throw LoadError(file + ": \"layers\" maps layer numbers to names");
      for (auto& [num, name] : l->items()) {
        // A key that is no number, or too large for an int, leaves n at -1 and fails the range
        // check below; "40" parses and fails the same check.
        int n = -1;
        try {
          n = std::stoi(num);
        } catch (...) {
        }
        if (n < 0 || n > 31 || !name.is_string())
          throw LoadError(file + ": layer '" + num + "' must be a number 0 to 31 with a name");
        Layers::SetName(n, name.get<std::string>());
      }
    }
    if (auto t = j.find("tags"); t != j.end()) {
      if (!t->is_array()) throw LoadError(file + ": \"tags\" is a list of names");
      // Entries that are not strings are passed over silently, whereas a bad layer fails the load.
      for (auto& tag : *t)
        if (tag.is_string()) Tags::Define(tag.get<std::string>());
    }
    // Stored last, so after a failure data() still gives the earlier settings.
    SettingsData() = std::move(j);
    return true;
  } catch (const json::exception& e) {
    Log::Error(file + ": " + e.what());
  } catch (const LoadError& e) {
    Log::Error(e.what());
  }
  return false;
}

}  // namespace bb
