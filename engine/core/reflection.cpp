/*
 * Reads JSON into C++ objects and writes it back by walking the registry's type tables, following
 * base links to reach inherited fields. A read runs inside LoadContext::Run; a step that meets bad
 * data calls Fail, whose LoadError unwinds to Run and becomes false plus one line of text.
 * ReadRecord matches each key to a field and calls that field's codec, which leads back to the
 * readers here, again to ReadRecord for nested records. References to objects are only queued in
 * the context's `pending` list, so reading alone does not set them.
 */
#include "engine/core/reflection.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace bb {

using json = nlohmann::json;

// Joins the open scopes, outermost first. A list index attaches without a comma, as in "field
// 'points'[2], field 'x'".
std::string LoadContext::Where() const {
  std::string w;
  for (auto& part : where) {
    if (!w.empty() && part[0] != '[') w += ", ";
    w += part;
  }
  return w;
}

// The message is built before the throw, because unwinding runs the Scope destructors that empty
// `where`.
void LoadContext::Fail(const std::string& what) const {
  std::string msg = file;
  std::string w = Where();
  if (!w.empty()) msg += ": " + w;
  msg += ": " + what;
  throw LoadError(msg);
}

// Other kinds of exception pass through, and whatever `read` stored before failing stays stored.
bool LoadContext::Run(const std::function<void()>& read, std::string* error) {
  try {
    read();
    return true;
  } catch (const LoadError& e) {
    if (error) *error = e.what();
  } catch (const json::exception& e) {
    if (error) *error = file + ": " + e.what();
  }
  return false;
}

// Built on the first call, because registrations run during static initialisation, when the order
// between source files is not fixed.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  TypeInfo* raw = info.get();
  // A second registration of the same type replaces the first (tests re-register freely).
  if (auto it = _byType.find(raw->type); it != _byType.end()) {
    *it->second = std::move(*info);
    _byName[it->second->name] = it->second;
    // The new contents were moved into the existing entry, so pointers handed out earlier stay
    // valid; `raw` dies with `info` on return.
    return it->second;
  }
  _types.push_back(std::move(info));
  _byName[raw->name] = raw;
  _byType[raw->type] = raw;
  return raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

// Looked up on each call rather than stored, so a base may register after its derived type. A base
// that is not registered ends the chain, just as having none does.
const TypeInfo* TypeInfo::baseInfo() const {
  if (base == typeid(void)) return nullptr;
  return TypeRegistry::Get().Find(base);
}

// The search starts at the derived type, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (const TypeInfo* b = baseInfo()) b->ForEachField(fn);
  for (auto& f : fields) fn(f);
}

bool TypeInfo::IsA(std::type_index other) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    if (t->type == other) return true;
  return false;
}

// The same address goes to the accessors of every base, so a registered base must begin where the
// object itself begins. Pointers are copied as they are and keep the source's targets until
// RemapFields runs.
void CopyFields(const TypeInfo* info, void* dst, const void* src) {
  for (const TypeInfo* t = info; t; t = t->baseInfo())
    for (auto& f : t->fields) f.copy(dst, src);
}

// A pointer that the table does not list keeps its target. `remap` is empty for fields without
// references, and calling an empty std::function would throw.
void RemapFields(const TypeInfo* info, void* obj, const RemapTable& table) {
  for (const TypeInfo* t = info; t; t = t->baseInfo())
    for (auto& f : t->fields)
      if (f.remap) f.remap(obj, table);
}

namespace detail {

static const char* KindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_float:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a number";
    default: return "an unsupported value";
  }
}

void ReadFloat(float& v, const json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail(std::string("expected a number, found ") + KindName(j));
  double d = j.get<double>();
  // Checked while still a double, because a value such as 1e39 has no finite float to narrow to.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) ctx.Fail("number out of range");
  v = static_cast<float>(d);
}

void ReadInt(int& v, const json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      ctx.Fail("integer out of range");
    v = static_cast<int>(i);
    return;
  }
  if (j.is_number_unsigned()) ctx.Fail("integer out of range");
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A whole-valued float such as 3.0 is read as 3, while 3.5 falls through to the failure below.
    // The bound of 2^31 keeps the cast within int.
    if (std::floor(d) == d && std::fabs(d) < 2147483648.0) {
      v = static_cast<int>(d);
      return;
    }
  }
  ctx.Fail(std::string("expected an integer, found ") + KindName(j));
}

void ReadBool(bool& v, const json& j, LoadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail(std::string("expected true or false, found ") + KindName(j));
  v = j.get<bool>();
}

void ReadString(std::string& v, const json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail(std::string("expected a string, found ") + KindName(j));
  v = j.get<std::string>();
}

// Components the data leaves out keep what the caller put in `out`: with n = 3, [1, 2] sets the
// first two and leaves the third.
static void ReadFloats(float* out, size_t n, const json& j, LoadContext& ctx, const char* names) {
  if (j.is_array()) {
    if (j.size() < 2 || j.size() > n) ctx.Fail("expected a list of 2 to " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) ReadFloat(out[i], j[i], ctx);
    return;
  }
  if (j.is_object()) {
    for (auto& [k, val] : j.items()) {
      auto pos = k.size() == 1 ? std::string(names).find(k[0]) : std::string::npos;
      if (pos == std::string::npos || pos >= n) ctx.Fail("unknown component '" + k + "'");
      ReadFloat(out[pos], val, ctx);
    }
    return;
  }
  ctx.Fail(std::string("expected a list of numbers, found ") + KindName(j));
}

void ReadVector2(Vector2& v, const json& j, LoadContext& ctx) {
  // Starts from the current value, so {"y": 4} keeps x. Filling a local also leaves `v` untouched
  // when a component fails.
  float f[2] = {v.x, v.y};
  ReadFloats(f, 2, j, ctx, "xy");
  v = {f[0], f[1]};
}

void ReadVector3(Vector3& v, const json& j, LoadContext& ctx) {
  float f[3] = {v.x, v.y, v.z};
  ReadFloats(f, 3, j, ctx, "xyz");
  v = {f[0], f[1], f[2]};
}

// Colours are [r,g,b(,a)] in 0..1 or "#RRGGBB(AA)".
void ReadColor(Color& v, const json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    auto hex = [&](size_t at) -> float {
      unsigned x = 0;
      for (size_t i = at; i < at + 2; ++i) {
        char c = s[i];
        // 99 marks a character that is not a hex digit, which the test below rejects.
        unsigned d = (c >= '0' && c <= '9') ? unsigned(c - '0')
                     : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10)
                     : (c >= 'A' && c <= 'F') ? unsigned(c - 'A' + 10)
                                              : 99u;
        if (d > 15) ctx.Fail("bad colour '" + s + "'");
        x = x * 16 + d;
      }
      return static_cast<float>(x) / 255.f;
    };
    if (s.size() != 7 && s.size() != 9) ctx.Fail("bad colour '" + s + "', expected #RRGGBB or #RRGGBBAA");
    if (s[0] != '#') ctx.Fail("bad colour '" + s + "'");
    // "#FF8000" gives 1, 128/255 (about 0.502), 0 and alpha 1. The length check above keeps these
    // offsets inside the string.
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
    return;
  }
  float f[4] = {v.r, v.g, v.b, 1.f};
  if (!j.is_array() || j.size() < 3 || j.size() > 4) ctx.Fail("expected a colour [r,g,b,a] or \"#RRGGBB\"");
  ReadFloats(f, 4, j, ctx, "rgba");
  v = {f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.f};
}

// A mask is a number of bits, a layer name, or a list of layer names.
void ReadLayerMask(LayerMask& v, const json& j, LoadContext& ctx) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    // Keeps the low 32 bits, so -1 turns on every layer.
    v = LayerMask(static_cast<uint32_t>(j.get<int64_t>()));
    return;
  }
  auto one = [&](const json& n) -> uint32_t {
    std::string name;
    ReadString(name, n, ctx);
    if (name == "Nothing") return 0;
    if (name == "Everything") return 0xffffffffu;
    int l = Layers::NameToLayer(name);
    if (l < 0) ctx.Fail("unknown layer '" + name + "'");
    return 1u << l;
  };
  if (j.is_string()) {
    v = LayerMask(one(j));
    return;
  }
  if (j.is_array()) {
    uint32_t bits = 0;
    // Layers 3 and 5 give 8 | 32 = 40; an empty list gives 0.
    for (auto& n : j) bits |= one(n);
    v = LayerMask(bits);
    return;
  }
  ctx.Fail(std::string("expected a layer name, a list of names or a number, found ") + KindName(j));
}

int ReadEnum(const std::vector<std::pair<std::string, int>>& names, const json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    int i = 0;
    ReadInt(i, j, ctx);
    for (auto& [n, x] : names)
      if (x == i) return i;
    // With no names registered there is nothing to check against, so any int passes.
    if (names.empty()) return i;
    ctx.Fail("value " + std::to_string(i) + " is not one of the choices");
  }
  std::string s;
  ReadString(s, j, ctx);
  for (auto& [n, x] : names)
    if (n == s) return x;
  std::string choices;
  for (auto& [n, x] : names) choices += (choices.empty() ? "" : ", ") + n;
  ctx.Fail("unknown value '" + s + "' (choices: " + choices + ")");
}

// Nothing is assigned here. The callbacks made by the pointer codec hold the address of the field,
// so the object must not move before they run; the vector codec resizes to full length first for
// that reason. An empty string counts as a template path.
void DeferTreeRef(LoadContext& ctx, const json& j, std::function<void(GameObject*)> assign,
                  std::function<void(const std::string&)> assignTemplate) {
  std::string path;
  ReadString(path, j, ctx);
  LoadContext::PendingRef ref;
  ref.path = path;
  // Kept as text, because the scopes it describes close before the reference is resolved.
  ref.where = ctx.Where();
  if (!path.empty() && path[0] == '@') {
    ref.assignInTree = std::move(assign);
  } else {
    ref.assignExternal = [assignTemplate = std::move(assignTemplate), path] { assignTemplate(path); };
  }
  ctx.pending.push_back(std::move(ref));
}

// Writers have no context and pass null, so their error carries no file or place.
const TypeInfo* RequireRecord(std::type_index type, LoadContext* ctx) {
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  if (!info) {
    std::string what = std::string("record type ") + type.name() + " is not registered";
    if (ctx) ctx->Fail(what);
    throw LoadError(what);
  }
  return info;
}

// The loop follows the data's keys, so a field the data omits keeps its value, while an unknown
// key fails the read.
void ReadRecord(void* obj, const TypeInfo* info, const json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail(std::string("expected an object for ") + info->name + ", found " + KindName(j));
  for (auto& [key, value] : j.items()) {
    const FieldInfo* f = info->FindField(key);
    if (!f) ctx.Fail("unknown field '" + key + "' of " + info->name);
    LoadContext::Scope s(ctx, "field '" + key + "'");
    f->read(obj, value, ctx);
  }
}

void WriteRecord(const void* obj, const TypeInfo* info, json& out) {
  out = json::object();
  // Bases write first, so a derived field of the same name replaces theirs in the output.
  info->ForEachField([&](const FieldInfo& f) { f.write(obj, out[f.name]); });
}

bool IsNull(const json& j) { return j.is_null(); }

size_t ListSize(const json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list");
  return j.size();
}

// The index is not checked; it must be below what ListSize returned.
const json& ListItem(const json& list, size_t i) { return list[i]; }

// Looser than ReadInt, with no context to fail through: 2.7 becomes 2, while true or "5" becomes
// 0.
int IntArgument(const json& a) { return a.is_number() ? a.get<int>() : 0; }
float FloatArgument(const json& a) { return a.is_number() ? a.get<float>() : 0.f; }
std::string StringArgument(const json& a) { return a.is_string() ? a.get<std::string>() : std::string(); }

void WriteFloat(json& out, float v) { out = v; }
void WriteInt(json& out, int v) { out = v; }
void WriteBool(json& out, bool v) { out = v; }
void WriteString(json& out, const std::string& v) { out = v; }
void WriteNull(json& out) { out = nullptr; }
void WriteVector2(json& out, const Vector2& v) { out = json::array({v.x, v.y}); }
void WriteVector3(json& out, const Vector3& v) { out = json::array({v.x, v.y, v.z}); }
void WriteColor(json& out, const Color& v) { out = json::array({v.r, v.g, v.b, v.a}); }
// Written as a plain number, which the first branch of ReadLayerMask reads back.
void WriteLayerMask(json& out, const LayerMask& v) { out = v.value; }

// When two names share a value, the one listed first is written.
void WriteEnum(json& out, const std::vector<std::pair<std::string, int>>& names, int v) {
  for (auto& [n, x] : names)
    if (x == v) {
      out = n;
      return;
    }
  out = v;
}

void WriteList(json& out) { out = json::array(); }

// The returned reference lasts only until the next append, which may move the list's storage, so
// fill each item before adding another.
json& AppendItem(json& list) {
  list.push_back(nullptr);
  return list.back();
}

}  // namespace detail
}  // namespace bb
