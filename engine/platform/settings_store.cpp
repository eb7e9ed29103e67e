/*
 * Holds one Settings value in memory and carries it to and from a JSON file. Reading starts from a
 * default Settings and lets each usable field overwrite its default, so a bad field costs only
 * itself. A changed value marks the store dirty and the next flush writes the whole document;
 * opening another file or closing flushes first, then resets. Helpers that take a Store& expect
 * the caller to hold its mutex.
 */
#include "engine/platform/settings_store.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/durable_json_file.h"
#include "engine/platform/log.h"

namespace bb {
namespace {

struct Store {
  std::mutex mutex;
  Settings settings;
  std::string path;
  bool dirty = false;
  DurableJsonFile file{"Settings", "settings file", "a JSON object"};
};

Store& TheStore() {
  static Store store;
  return store;
}

void Bad(const std::string& file, const std::string& field, const std::string& why) {
  Log::Error("Settings: " + file + ": \"" + field + "\" " + why + "; keeping the default");
}

// `out` arrives holding the default and is written only on success. A missing key is silent; a
// wrong type, including 1 or "true", is logged.
void ReadBool(const nlohmann::json& doc, const char* key, bool& out, const std::string& file) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_boolean()) out = it->get<bool>();
  else Bad(file, key, "is not true or false");
}

// `key` is looked up in `parent`, while `field` is the dotted name for the log. `max` must not be
// negative, since it is cast to unsigned below.
void ReadInt(const nlohmann::json& parent, const char* key, const std::string& field, int min, int max, int& out,
             const std::string& file) {
  auto it = parent.find(key);
  if (it == parent.end()) return;
  // A number written with a fraction, even 1280.0, is parsed as floating point and refused here.
  if (!it->is_number_integer()) {
    Bad(file, field, "is not a whole number");
    return;
  }
  const std::string range = ", outside " + std::to_string(min) + " to " + std::to_string(max);
  // Checked before the signed read, where 18446744073709551615 would become -1 and be logged as
  // such.
  if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    Bad(file, field, "is " + it->dump() + range);
    return;
  }
  long long v = it->get<long long>();
  // A window width of 100 stops here: it is logged as outside 160 to 16384 and the default 1280
  // stays.
  if (v < min || v > max) {
    Bad(file, field, "is " + std::to_string(v) + range);
    return;
  }
  out = static_cast<int>(v);
}

// Null stands for both absent and wrong type; only the second is logged. The pointer refers into
// `doc` and is good only while `doc` lives.
const nlohmann::json* Object(const nlohmann::json& doc, const char* key, const std::string& file) {
  auto it = doc.find(key);
  if (it == doc.end()) return nullptr;
  if (!it->is_object()) {
    Bad(file, key, "is not an object");
    return nullptr;
  }
  return &*it;
}

// Relies on Open() having reset the settings: the paths that read nothing simply leave the
// defaults in place.
bool Load(Store& store) {
  nlohmann::json document;
  switch (store.file.Open(store.path, document)) {
    case DurableJsonFile::Opened::Missing: return true;
    case DurableJsonFile::Opened::Loaded: break;
    case DurableJsonFile::Opened::Locked:
      // What could be read is applied even though the result is false.
      if (document.is_object()) store.settings = SettingsStore::FromJson(document, store.path);
      return false;
    case DurableJsonFile::Opened::Damaged:
    case DurableJsonFile::Opened::Unusable: return false;
  }
  store.settings = SettingsStore::FromJson(document, store.path);
  return true;
}

void FlushLocked(Store& store) {
  if (!store.dirty || !store.file.saving()) return;
  // Stays dirty on failure, so the next flush tries again.
  if (store.file.Write(SettingsStore::ToJson(store.settings).dump(2) + "\n")) store.dirty = false;
}

// Discards unsaved changes, so it follows a flush. `path` is left to the callers: Open() replaces
// it and Close() clears it.
void ResetLocked(Store& store) {
  store.settings = Settings{};
  store.dirty = false;
  store.file.Close();
}

}  // namespace

std::string SettingsStore::DefaultPath() { return Application::persistentDataPath() + "/settings.json"; }

// The names must match those FromJson() looks up. Only these fields are written, so an extra field
// in a loaded file does not survive the next save.
nlohmann::json SettingsStore::ToJson(const Settings& s) {
  return {{"fullscreen", s.fullscreen},
          {"window", {{"width", s.windowWidth}, {"height", s.windowHeight}}},
          {"volume", {{"music", s.musicVolume}, {"effects", s.effectsVolume}}},
          {"renderer", s.renderer},
          {"touchControls", s.touchControls},
          {"bindings", s.bindings}};
}

Settings SettingsStore::FromJson(const nlohmann::json& doc, const std::string& file) {
  Settings s;
  // No log line here: a document that is no object just yields the defaults.
  if (!doc.is_object()) return s;
  ReadBool(doc, "fullscreen", s.fullscreen, file);
  ReadBool(doc, "touchControls", s.touchControls, file);
  if (const nlohmann::json* window = Object(doc, "window", file)) {
    ReadInt(*window, "width", "window.width", kMinWindowSize, kMaxWindowSize, s.windowWidth, file);
    ReadInt(*window, "height", "window.height", kMinWindowSize, kMaxWindowSize, s.windowHeight, file);
  }
  if (const nlohmann::json* volume = Object(doc, "volume", file)) {
    ReadInt(*volume, "music", "volume.music", 0, 100, s.musicVolume, file);
    ReadInt(*volume, "effects", "volume.effects", 0, 100, s.effectsVolume, file);
  }
  if (auto it = doc.find("renderer"); it != doc.end()) {
    if (it->is_string()) s.renderer = it->get<std::string>();
    else Bad(file, "renderer", "is not a text");
  }
  // Only the outer shape is checked; the contents are taken over as they are.
  if (const nlohmann::json* bindings = Object(doc, "bindings", file)) s.bindings = *bindings;
  return s;
}

bool SettingsStore::Open(const std::string& path) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // Goes to the previous file, which is still attached at this point.
  FlushLocked(store);
  ResetLocked(store);
  store.path = path;
  if (path.empty()) return true;
  return Load(store);
}

void SettingsStore::Close() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  FlushLocked(store);
  ResetLocked(store);
  store.path.clear();
}

const Settings& SettingsStore::Get() { return TheStore().settings; }

void SettingsStore::Set(const Settings& settings) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // The comparison covers every field, the bindings JSON included, so setting equal settings
  // causes no write.
  if (store.settings == settings) return;
  store.settings = settings;
  store.dirty = true;
}

void SettingsStore::Flush() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  FlushLocked(store);
}

const std::string& SettingsStore::filePath() { return TheStore().path; }

}  // namespace bb
