#include "engine/platform/settings_store.h"

#include "engine/platform/json_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/os_error.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

struct Store {
  std::mutex mutex;
  Settings settings;
  std::string path;
  bool dirty = false;
  bool writable = true;  // false when a damaged file could not be moved aside
  bool lastWriteFailed = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

void Bad(const std::string& file, const std::string& field, const std::string& why) {
  Log::Error("Settings: " + file + ": \"" + field + "\" " + why + "; keeping the default");
}

void ReadBool(const nlohmann::json& doc, const char* key, bool& out, const std::string& file) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_boolean()) out = it->get<bool>();
  else Bad(file, key, "is not true or false");
}

void ReadInt(const nlohmann::json& parent, const char* key, const std::string& field, int min, int max, int& out,
             const std::string& file) {
  auto it = parent.find(key);
  if (it == parent.end()) return;
  if (!it->is_number_integer()) {
    Bad(file, field, "is not a whole number");
    return;
  }
  const std::string range = ", outside " + std::to_string(min) + " to " + std::to_string(max);
  if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    Bad(file, field, "is " + it->dump() + range);
    return;
  }
  long long v = it->get<long long>();
  if (v < min || v > max) {
    Bad(file, field, "is " + std::to_string(v) + range);
    return;
  }
  out = static_cast<int>(v);
}

const nlohmann::json* Object(const nlohmann::json& doc, const char* key, const std::string& file) {
  auto it = doc.find(key);
  if (it == doc.end()) return nullptr;
  if (!it->is_object()) {
    Bad(file, key, "is not an object");
    return nullptr;
  }
  return &*it;
}

void SetAside(Store& store, const std::string& rawProblem) {
  const std::string problem = PrintableText(rawProblem);
  std::string error;
  std::string aside = MoveFileAside(store.path, "corrupt", error);
  if (!aside.empty()) {
    Log::Error("Settings: settings file " + store.path + " is damaged (" + problem + "); moved it to " + aside +
               " and starting from defaults");
    return;
  }
  store.writable = false;
  Log::Error("Settings: settings file " + store.path + " is damaged (" + problem + ") and could not be moved aside (" +
             error + "); starting from defaults and leaving the file untouched");
}

bool Load(Store& store) {
  std::string error;
  nlohmann::json document;
  switch (ReadJsonObjectFile(store.path, "a JSON object", document, error)) {
    case JsonFileResult::Missing: return true;
    case JsonFileResult::Unusable:
      // Not a file the game wrote (a folder, a FIFO, a device): never moved away or replaced.
      store.writable = false;
      Log::Error("Settings: cannot use " + store.path + " for the settings (" + error +
                 "); running with the defaults without saving them");
      return false;
    case JsonFileResult::Damaged:
      SetAside(store, error);
      return false;
    case JsonFileResult::Ok: break;
  }
  store.settings = SettingsStore::FromJson(document, store.path);
  return true;
}

void FlushLocked(Store& store) {
  if (!store.dirty || store.path.empty() || !store.writable) return;
  std::string error;
  if (!ReplaceFileAtomically(store.path, SettingsStore::ToJson(store.settings).dump(2) + "\n", error)) {
    if (!store.lastWriteFailed) Log::Error("Settings: cannot save the settings: " + error);
    store.lastWriteFailed = true;
    return;
  }
  if (store.lastWriteFailed) Log::Info("Settings: settings saved again to " + store.path);
  store.lastWriteFailed = false;
  store.dirty = false;
}

void ResetLocked(Store& store) {
  store.settings = Settings{};
  store.dirty = false;
  store.writable = true;
  store.lastWriteFailed = false;
}

}  // namespace

std::string SettingsStore::DefaultPath() { return Application::persistentDataPath() + "/settings.json"; }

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
  if (const nlohmann::json* bindings = Object(doc, "bindings", file)) s.bindings = *bindings;
  return s;
}

bool SettingsStore::Open(const std::string& path) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  FlushLocked(store);
  ResetLocked(store);
  store.path = path;
  if (path.empty()) return true;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("Settings: cannot create folder " + folder.string() + ": " + ec.message());
  RemoveStaleTemporaries(path);
  return Load(store) && !ec;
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
