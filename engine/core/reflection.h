#pragma once
// Components and plain records register their type name and public fields once; templates and
// scenes are then read from JSON, copied field by field, and their references remapped.
//
//   BB_REGISTER_TYPES {
//     TypeRegistry::Component<Mover, Behaviour>("Mover").Field("speed", &Mover::speed);
//     TypeRegistry::Record<Tuning>("Tuning").Field("gravity", &Tuning::gravity);
//     TypeRegistry::Enum<Mode>({{"WALKING", Mode::WALKING}, {"SLEEPING", Mode::SLEEPING}});
//   }
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

// Only the declaration of the JSON value: the header is included everywhere a type registers its
// fields, and the whole JSON library is a large part of a file's compile time. Templates reach the
// value through the detail functions below, which know it whole.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace bb {

// How a read reports failure. The steps of one read (the codecs below, a tree's objects and
// components, an animation's clips and states) take its LoadContext and end the whole read with
// `Fail`; the read's entry (LoadContext::Run, called by ObjectReader::Read, Resources::LoadTemplate,
// AnimatorController::Parse and the other loaders) turns that into the rule every module keeps
// (engine/platform/log.h): false or null, with one line naming the file and the place. No error
// of the data leaves an entry as an exception.
//
// What Fail unwinds with, between a step and its read's entry.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Something loaded from the resource store by path (sprites, clips, animation controllers).
class Asset {
 public:
  virtual ~Asset() = default;
  std::string path;
};

using RemapTable = std::unordered_map<const void*, void*>;

// Where a reader is in a data file, for error lines, and the references to resolve once the whole
// tree exists.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file(std::move(file)) {}
  std::string file;
  // A stack of steps from the outermost value to the one being read, maintained by Scope.
  std::vector<std::string> where;

  // DeferTreeRef sets exactly one of the two callbacks, chosen by whether the path starts with
  // '@', so test which one is filled before calling it.
  struct PendingRef {
    std::string path;
    std::string where;
    std::function<void(GameObject* resolvedInTree)> assignInTree;  // for "@path" references
    std::function<void()> assignExternal;                          // for template references
  };
  // The callbacks hold raw addresses of the fields to fill; run them while those objects are alive
  // and unmoved.
  std::vector<PendingRef> pending;

  std::string Where() const;
  // Ends the read: "<file>: <where>: <what>" reaches the entry that runs it.
  [[noreturn]] void Fail(const std::string& what) const;
  // The entry of a read: runs `read` and returns true when it finished. False when a step failed
  // or the JSON library refused a value ("<file>: <its message>"); `error`, when given, then says
  // why in one line.
  bool Run(const std::function<void()>& read, std::string* error);

  // Popping in the destructor keeps the stack right when a read throws. Fail builds its message
  // before unwinding starts, so the full position is still in it.
  struct Scope {
    LoadContext& ctx;
    Scope(LoadContext& c, std::string w) : ctx(c) { ctx.where.push_back(std::move(w)); }
    ~Scope() { ctx.where.pop_back(); }
  };
};

struct FieldInfo {
  std::string name;
  std::function<void(void* obj, const nlohmann::json& value, LoadContext& ctx)> read;
  std::function<void(const void* obj, nlohmann::json& out)> write;
  std::function<void(void* dst, const void* src)> copy;
  std::function<void(void* obj, const RemapTable& table)> remap;  // only for fields holding references
};

// A method that data may call by name (a button's click, an animation event): no argument, or
// one int, float or string argument given in the data.
struct MethodInfo {
  std::string name;
  std::function<void(void* obj, const nlohmann::json& argument)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  // void marks the end of the chain for baseInfo.
  std::type_index base = typeid(void);
  // Left empty for components that are abstract or lack a default constructor, so test it before
  // calling.
  std::function<std::unique_ptr<Component>()> create;  // components only
  std::vector<FieldInfo> fields;                     // declared on this type, not its bases
  std::vector<MethodInfo> methods;

  const MethodInfo* FindMethod(const std::string& methodName) const;

  const TypeInfo* baseInfo() const;
  // Searches this type and then its bases.
  const FieldInfo* FindField(const std::string& fieldName) const;
  // This type's fields and its bases', most basic first.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
  bool IsA(std::type_index other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  // Both forms return null for an unregistered type. The registry keeps ownership of the result.
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return _types; }

  template <class T> class Builder;

  // Inside this class the name Component means this function, hence the bb:: prefix wherever the
  // class is meant.
  template <class T, class Base = bb::Component>
  static Builder<T> Component(const std::string& name);
  template <class T, class Base = void>
  static Builder<T> Record(const std::string& name);
  template <class E>
  static void Enum(std::vector<std::pair<std::string, E>> names);

  TypeInfo* Add(std::unique_ptr<TypeInfo> info);

 private:
  // Owns the entries; the two maps below only point into them. Separate allocations keep those
  // pointers valid as the vector grows.
  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::unordered_map<std::string, TypeInfo*> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
};

// ---- enums --------------------------------------------------------------------------------------
template <class E>
struct EnumTable {
  // A static inside a function is built on first use, so registrations running at start-up find it
  // ready whatever order the source files initialise in.
  static std::vector<std::pair<std::string, int>>& entries() {
    static std::vector<std::pair<std::string, int>> e;
    return e;
  }
};

template <class E>
void TypeRegistry::Enum(std::vector<std::pair<std::string, E>> names) {
  auto& e = EnumTable<E>::entries();
  // Cleared first so that registering an enum again replaces its names instead of doubling them.
  e.clear();
  for (auto& [n, v] : names) e.emplace_back(n, static_cast<int>(v));
}

// ---- codecs: how one field kind reads, writes, copies and remaps ---------------------------------
namespace detail {
void ReadFloat(float& v, const nlohmann::json& j, LoadContext& ctx);
void ReadInt(int& v, const nlohmann::json& j, LoadContext& ctx);
void ReadBool(bool& v, const nlohmann::json& j, LoadContext& ctx);
void ReadString(std::string& v, const nlohmann::json& j, LoadContext& ctx);
void ReadVector2(Vector2& v, const nlohmann::json& j, LoadContext& ctx);
void ReadVector3(Vector3& v, const nlohmann::json& j, LoadContext& ctx);
void ReadColor(Color& v, const nlohmann::json& j, LoadContext& ctx);
void ReadLayerMask(LayerMask& v, const nlohmann::json& j, LoadContext& ctx);
int ReadEnum(const std::vector<std::pair<std::string, int>>& names, const nlohmann::json& j, LoadContext& ctx);
// Reference fields: "@" + path names an object of the same tree ("@" alone is its root); anything
// else is a template's resource path. Assets are loaded by path.
void DeferTreeRef(LoadContext& ctx, const nlohmann::json& j, std::function<void(GameObject*)> assign,
                  std::function<void(const std::string&)> assignTemplate);
const GameObject* LoadTemplateRoot(const std::string& path);
Asset* LoadAssetByType(std::type_index type, const std::string& path);

// What the templates below ask of a value, out of line so that they never need it whole.
bool IsNull(const nlohmann::json& j);
// The length of a list; anything else fails "expected a list".
size_t ListSize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& ListItem(const nlohmann::json& list, size_t i);
// A method's argument given in the data: 0 (or "") unless it is of the kind the method takes.
int IntArgument(const nlohmann::json& a);
float FloatArgument(const nlohmann::json& a);
std::string StringArgument(const nlohmann::json& a);

void WriteFloat(nlohmann::json& out, float v);
void WriteInt(nlohmann::json& out, int v);
void WriteBool(nlohmann::json& out, bool v);
void WriteString(nlohmann::json& out, const std::string& v);
void WriteNull(nlohmann::json& out);
void WriteVector2(nlohmann::json& out, const Vector2& v);
void WriteVector3(nlohmann::json& out, const Vector3& v);
void WriteColor(nlohmann::json& out, const Color& v);
void WriteLayerMask(nlohmann::json& out, const LayerMask& v);
// The value's name among `names`, or its number when it has none.
void WriteEnum(nlohmann::json& out, const std::vector<std::pair<std::string, int>>& names, int v);
// Makes `out` an empty list; AppendItem adds a null to it and returns that item.
void WriteList(nlohmann::json& out);
nlohmann::json& AppendItem(nlohmann::json& list);
}  // namespace detail

// Declared without a body, so registering a field of an unsupported type fails to compile. Enable
// is the hook for the enable_if specialisations below.
template <class T, class Enable = void>
struct Codec;

// Needed to keep vectors out of IsRecordType; otherwise the vector and record codecs would both
// match and be ambiguous.
template <class T> struct IsVectorType : std::false_type {};
template <class E, class A> struct IsVectorType<std::vector<E, A>> : std::true_type {};
// Any other class type is a record registered with TypeRegistry::Record.
template <class T>
struct IsRecordType
    : std::bool_constant<std::is_class_v<T> && !IsVectorType<T>::value && !std::is_same_v<T, std::string> &&
                         !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3> && !std::is_same_v<T, Color> &&
                         !std::is_same_v<T, LayerMask>> {};

template <> struct Codec<float> {
  static constexpr bool kRefs = false;
  static void Read(float& v, const nlohmann::json& j, LoadContext& c) { detail::ReadFloat(v, j, c); }
  static void Write(const float& v, nlohmann::json& out) { detail::WriteFloat(out, v); }
};
template <> struct Codec<int> {
  static constexpr bool kRefs = false;
  static void Read(int& v, const nlohmann::json& j, LoadContext& c) { detail::ReadInt(v, j, c); }
  static void Write(const int& v, nlohmann::json& out) { detail::WriteInt(out, v); }
};
template <> struct Codec<bool> {
  static constexpr bool kRefs = false;
  static void Read(bool& v, const nlohmann::json& j, LoadContext& c) { detail::ReadBool(v, j, c); }
  static void Write(const bool& v, nlohmann::json& out) { detail::WriteBool(out, v); }
};
template <> struct Codec<std::string> {
  static constexpr bool kRefs = false;
  static void Read(std::string& v, const nlohmann::json& j, LoadContext& c) { detail::ReadString(v, j, c); }
  static void Write(const std::string& v, nlohmann::json& out) { detail::WriteString(out, v); }
};
template <> struct Codec<Vector2> {
  static constexpr bool kRefs = false;
  static void Read(Vector2& v, const nlohmann::json& j, LoadContext& c) { detail::ReadVector2(v, j, c); }
  static void Write(const Vector2& v, nlohmann::json& out) { detail::WriteVector2(out, v); }
};
template <> struct Codec<Vector3> {
  static constexpr bool kRefs = false;
  static void Read(Vector3& v, const nlohmann::json& j, LoadContext& c) { detail::ReadVector3(v, j, c); }
  static void Write(const Vector3& v, nlohmann::json& out) { detail::WriteVector3(out, v); }
};
template <> struct Codec<Color> {
  static constexpr bool kRefs = false;
  static void Read(Color& v, const nlohmann::json& j, LoadContext& c) { detail::ReadColor(v, j, c); }
  static void Write(const Color& v, nlohmann::json& out) { detail::WriteColor(out, v); }
};
template <> struct Codec<LayerMask> {
  static constexpr bool kRefs = false;
  static void Read(LayerMask& v, const nlohmann::json& j, LoadContext& c) { detail::ReadLayerMask(v, j, c); }
  static void Write(const LayerMask& v, nlohmann::json& out) { detail::WriteLayerMask(out, v); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kRefs = false;
  static void Read(E& v, const nlohmann::json& j, LoadContext& c) {
    v = static_cast<E>(detail::ReadEnum(EnumTable<E>::entries(), j, c));
  }
  static void Write(const E& v, nlohmann::json& out) {
    detail::WriteEnum(out, EnumTable<E>::entries(), static_cast<int>(v));
  }
};

// Pointers to objects or components: by path inside the tree or to a template.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_base_of_v<Asset, T>>> {
  static constexpr bool kRefs = true;
  static T* Pick(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) return go;
    else if constexpr (std::is_same_v<T, Transform>) return go->transform;
    else return go->GetComponent<T>();
  }
  static void Read(T*& v, const nlohmann::json& j, LoadContext& c) {
    if (detail::IsNull(j)) {
      v = nullptr;
      return;
    }
    T** slot = &v;
    detail::DeferTreeRef(
        c, j, [slot](GameObject* go) { *slot = go ? Pick(go) : nullptr; },
        [slot](const std::string& path) {
          const GameObject* root = detail::LoadTemplateRoot(path);
          *slot = root ? Pick(const_cast<GameObject*>(root)) : nullptr;
        });
  }
  static void Write(T* const& v, nlohmann::json& out) {
    if (v) detail::WriteString(out, v->name);
    else detail::WriteNull(out);
  }
  static void Remap(T*& v, const RemapTable& t) {
    if (!v) return;
    auto it = t.find(static_cast<const void*>(v));
    if (it != t.end()) v = static_cast<T*>(it->second);
  }
};

template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static constexpr bool kRefs = false;
  static void Read(T*& v, const nlohmann::json& j, LoadContext& c) {
    if (detail::IsNull(j)) {
      v = nullptr;
      return;
    }
    std::string path;
    detail::ReadString(path, j, c);
    v = static_cast<T*>(detail::LoadAssetByType(typeid(T), path));
  }
  static void Write(T* const& v, nlohmann::json& out) {
    if (v) detail::WriteString(out, v->path);
    else detail::WriteNull(out);
  }
};

template <class E>
struct Codec<std::vector<E>> {
  static constexpr bool kRefs = Codec<E>::kRefs;
  static void Read(std::vector<E>& v, const nlohmann::json& j, LoadContext& c) {
    const size_t n = detail::ListSize(j, c);
    v.clear();
    v.resize(n);
    for (size_t i = 0; i < n; ++i) {
      LoadContext::Scope s(c, "[" + std::to_string(i) + "]");
      Codec<E>::Read(v[i], detail::ListItem(j, i), c);
    }
  }
  static void Write(const std::vector<E>& v, nlohmann::json& out) {
    detail::WriteList(out);
    for (auto& e : v) Codec<E>::Write(e, detail::AppendItem(out));
  }
  static void Remap(std::vector<E>& v, const RemapTable& t) {
    if constexpr (Codec<E>::kRefs)
      for (auto& e : v) Codec<E>::Remap(e, t);
  }
};

// Plain records registered with TypeRegistry::Record.
template <class T>
struct Codec<T, std::enable_if_t<IsRecordType<T>::value>> {
  static constexpr bool kRefs = false;
  static void Read(T& v, const nlohmann::json& j, LoadContext& c);
  static void Write(const T& v, nlohmann::json& out);
};

// ---- builders -----------------------------------------------------------------------------------
template <class T>
class TypeRegistry::Builder {
 public:
  explicit Builder(TypeInfo* info) : _info(info) {}
  template <class M>
  Builder& Field(const std::string& name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](void* obj, const nlohmann::json& j, LoadContext& ctx) {
      Codec<M>::Read(static_cast<T*>(obj)->*member, j, ctx);
    };
    f.write = [member](const void* obj, nlohmann::json& out) { Codec<M>::Write(static_cast<const T*>(obj)->*member, out); };
    f.copy = [member](void* dst, const void* src) {
      static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
    };
    if constexpr (Codec<M>::kRefs)
      f.remap = [member](void* obj, const RemapTable& t) { Codec<M>::Remap(static_cast<T*>(obj)->*member, t); };
    _info->fields.push_back(std::move(f));
    return *this;
  }
  Builder& Method(const std::string& name, void (T::*method)()) {
    _info->methods.push_back({name, [method](void* obj, const nlohmann::json&) { (static_cast<T*>(obj)->*method)(); }});
    return *this;
  }
  Builder& Method(const std::string& name, void (T::*method)(int)) {
    _info->methods.push_back({name, [method](void* obj, const nlohmann::json& a) {
                                (static_cast<T*>(obj)->*method)(detail::IntArgument(a));
                              }});
    return *this;
  }
  Builder& Method(const std::string& name, void (T::*method)(float)) {
    _info->methods.push_back({name, [method](void* obj, const nlohmann::json& a) {
                                (static_cast<T*>(obj)->*method)(detail::FloatArgument(a));
                              }});
    return *this;
  }
  Builder& Method(const std::string& name, void (T::*method)(const std::string&)) {
    _info->methods.push_back({name, [method](void* obj, const nlohmann::json& a) {
                                (static_cast<T*>(obj)->*method)(detail::StringArgument(a));
                              }});
    return *this;
  }
  TypeInfo* info() const { return _info; }

 private:
  TypeInfo* _info;
};

template <class T, class Base>
TypeRegistry::Builder<T> TypeRegistry::Component(const std::string& name) {
  static_assert(std::is_base_of_v<bb::Component, T> && std::is_base_of_v<Base, T>);
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  info->base = std::is_same_v<Base, T> ? std::type_index(typeid(void)) : std::type_index(typeid(Base));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info->create = [] {
      T* made = new T();
      NoteHooks(made);
      return std::unique_ptr<bb::Component>(made);
    };
  return Builder<T>(Get().Add(std::move(info)));
}

template <class T, class Base>
TypeRegistry::Builder<T> TypeRegistry::Record(const std::string& name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  // The default Base of void is also the value that ends baseInfo's chain, so no special case is
  // needed.
  info->base = typeid(Base);
  return Builder<T>(Get().Add(std::move(info)));
}

namespace detail {
void ReadRecord(void* obj, const TypeInfo* info, const nlohmann::json& j, LoadContext& ctx);
void WriteRecord(const void* obj, const TypeInfo* info, nlohmann::json& out);
const TypeInfo* RequireRecord(std::type_index type, LoadContext* ctx);
}  // namespace detail

template <class T>
void Codec<T, std::enable_if_t<IsRecordType<T>::value>>::
    Read(T& v, const nlohmann::json& j, LoadContext& c) {
  // The type is looked up on each read, so records may be registered after the types that contain
  // them.
  detail::ReadRecord(&v, detail::RequireRecord(typeid(T), &c), j, c);
}

template <class T>
void Codec<T, std::enable_if_t<IsRecordType<T>::value>>::
    Write(const T& v, nlohmann::json& out) {
  detail::WriteRecord(&v, detail::RequireRecord(typeid(T), nullptr), out);
}

// Copies every registered field of `src` into `dst` (same registered type).
void CopyFields(const TypeInfo* info, void* dst, const void* src);
// Expects old addresses as keys and new ones as values. Call it on the copy, after CopyFields has
// brought over the original pointers.
void RemapFields(const TypeInfo* info, void* obj, const RemapTable& table);

}  // namespace bb

// Two levels are needed because ## pastes its operands unexpanded; through BB_CONCAT, __LINE__
// becomes a number first. The line number keeps several registration blocks in one source file
// apart.
#define BB_CONCAT_INNER(a, b) a##b
#define BB_CONCAT(a, b) BB_CONCAT_INNER(a, b)
// Registers types at start-up; the libraries are linked whole so every registration runs.
#define BB_REGISTER_TYPES                                                                     \
  static void BB_CONCAT(bb_register_, __LINE__)();                                           \
  [[maybe_unused]] static const bool BB_CONCAT(bb_registered_, __LINE__) = (BB_CONCAT(bb_register_, __LINE__)(), true); \
  static void BB_CONCAT(bb_register_, __LINE__)()
