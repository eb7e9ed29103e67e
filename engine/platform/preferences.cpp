/*
 * Keeps named integers in a map behind one mutex and mirrors them to a JSON file. Setters change
 * the map and mark it dirty; a flush then rebuilds the whole document and writes it, and switching
 * or closing the file flushes before it detaches. Entries that cannot be read as integers travel
 * in a second map, so a rewrite puts them back. Helpers that take a Store& do no locking: the
 * caller must already hold the mutex.
 */
#include "engine/platform/preferences.h"

#include <climits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/durable_json_file.h"
#include "engine/platform/log.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, int> values;
  // Entries of the file that the store cannot read (a value that is no 32-bit integer, a key that
  // is not plain ASCII), written back as they stand until the game writes that key.
  std::map<std::string, nlohmann::json> kept;
  // The file as it was loaded, while it holds unreadable values; a copy of it is kept beside it
  // before the first write that replaces one of them.
  std::string original;
  // Set once an unreadable entry has been overwritten or deleted, which is what makes
  // KeepOriginal() copy the loaded file before the next write. It stays set until Detach(); the
  // emptied `original` is what prevents a second copy.
  bool replacesUnreadable = false;
  std::string path;
  bool dirty = false;
  bool lastWriteFailed = false;  // keeping the copy failed; said once
  DurableJsonFile file{"PlayerPrefs", "preferences file", "a JSON object of keys to integers"};
};

Store& TheStore() {
  static Store store;
  return store;
}

bool CheckKey(const std::string& key) {
  if (PlayerPrefs::IsValidKey(key)) return true;
  Log::Error("PlayerPrefs: rejected key \"" + EscapeForLog(key) +
             "\": keys must be non-empty plain printable ASCII");
  return false;
}

// Escaping to ASCII and replacing malformed UTF-8 keep dump() from throwing on stray bytes, and
// mean that a cut at any byte cannot split a character. Long values end up at 57 + 3 = 60
// characters.
std::string Describe(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

// A bad key goes into `kept` alone, so no lookup finds it. A good key with a bad value goes into
// both maps: it counts as present and reads 0, even when GetInt() is given another default.
void LoadValues(Store& store, const nlohmann::json& object) {
  for (const auto& [key, value] : object.items()) {
    if (!PlayerPrefs::IsValidKey(key)) {
      Log::Error("PlayerPrefs: ignoring key \"" + EscapeForLog(key) + "\" in " + store.path +
                 ": keys must be non-empty plain printable ASCII");
      store.kept[key] = value;
      continue;
    }
    bool fits = false;
    // Unsigned comes first because is_number_integer() is true for it as well. Read as a signed
    // 64-bit number, 18446744073709551615 would turn into -1 and pass the range test.
    if (value.is_number_unsigned()) {
      fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    } else if (value.is_number_integer()) {
      auto v = value.get<std::int64_t>();
      fits = v >= INT_MIN && v <= INT_MAX;
    }
    if (fits) {
      store.values[key] = static_cast<int>(value.get<std::int64_t>());
    } else {
      // 3000000000 is reported as out of range; 1.5 and "3" are reported as not an integer.
      const char* why = value.is_number_integer() ? "outside the 32-bit range" : "not an integer";
      Log::Error("PlayerPrefs: key \"" + EscapeForLog(key) + "\" in " + store.path + " holds " +
                 Describe(value) + ", " + why + "; it reads as 0");
      store.values[key] = 0;
      store.kept[key] = value;
    }
  }
}

bool Load(Store& store) {
  std::string bytes;
  nlohmann::json document;
  switch (store.file.Open(store.path, document, &bytes)) {
    case DurableJsonFile::Opened::Missing: return true;
    case DurableJsonFile::Opened::Loaded: break;
    case DurableJsonFile::Opened::Locked:
      // The document stays null if nothing was read, hence the check. Values found are usable
      // although the result is false.
      if (document.is_object()) LoadValues(store, document);
      return false;
    case DurableJsonFile::Opened::Damaged:
    case DurableJsonFile::Opened::Unusable: return false;
  }
  LoadValues(store, document);
  // Has to follow LoadValues(), which fills `kept`. A fully readable file needs no copy, so its
  // bytes are let go.
  if (!store.kept.empty()) store.original = std::move(bytes);
  return true;
}

// The first write that drops a value the store could not read keeps the file as it was first.
bool KeepOriginal(Store& store) {
  // True means the write may proceed, either because nothing unreadable is being replaced or
  // because the copy already exists.
  if (!store.replacesUnreadable || store.original.empty()) return true;
  std::string error;
  std::string copy = store.file.KeepCopy("unreadable", store.original, &error);
  if (copy.empty()) {
    // A failed copy leaves the store dirty, so each later flush comes back here; the flag holds
    // the complaint to one line until a write succeeds.
    if (!store.lastWriteFailed)
      Log::Error("PlayerPrefs: not saving preferences yet: cannot keep a copy of " + store.path +
                 ", which holds values it could not read (" + error + ")");
    store.lastWriteFailed = true;
    return false;
  }
  Log::Warning("PlayerPrefs: kept a copy of " + store.path + " as " + copy +
               " before replacing values it could not read");
  store.original.clear();
  return true;
}

// When the file is not being saved, the changes stay in memory and the store stays dirty.
void FlushLocked(Store& store) {
  if (!store.dirty || !store.file.saving()) return;
  if (!KeepOriginal(store)) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : store.values) document[key] = value;
  // Must come after `values`, so the unreadable entry overwrites its placeholder 0. With "coins":
  // 3000000000 in the file, `values` holds 0 and `kept` the big number, which is written back;
  // after SetInt("coins", 5) the kept entry is gone and 5 is written.
  for (const auto& [key, value] : store.kept) document[key] = value;
  // Stays dirty on failure, so the next frame tries again.
  if (!store.file.Write(document.dump(2) + "\n")) return;
  store.lastWriteFailed = false;
  store.dirty = false;
}

// Drops unsaved changes without writing them, so callers flush first.
void Detach(Store& store) {
  store.values.clear();
  store.kept.clear();
  store.original.clear();
  store.replacesUnreadable = false;
  store.dirty = false;
  store.lastWriteFailed = false;
  store.path.clear();
  store.file.Close();
}

}  // namespace

std::string DefaultPrefsPath() { return Application::persistentDataPath() + "/prefs.json"; }

bool PlayerPrefs::IsValidKey(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c >= 0x7f) return false;
  return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  if (!CheckKey(key)) return defaultValue;
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  auto found = store.values.find(key);
  return found == store.values.end() ? defaultValue : found->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (!CheckKey(key)) return;
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // try_emplace leaves an existing value alone, and `inserted` tells a new key from an old one.
  // Setting an equal value therefore costs no write, while a new key set to 0 still does.
  auto [slot, inserted] = store.values.try_emplace(key, value);
  if (!inserted && slot->second == value) return;
  slot->second = value;
  if (store.kept.erase(key) != 0) store.replacesUnreadable = true;
  store.dirty = true;
}

std::vector<std::string> PlayerPrefs::Keys() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  std::vector<std::string> keys;
  keys.reserve(store.values.size());
  for (const auto& [key, value] : store.values) keys.push_back(key);
  return keys;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  if (!CheckKey(key)) return false;
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.values.count(key) != 0;
}

void PlayerPrefs::DeleteAll() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // `kept` is checked too: a file holding nothing but bad keys leaves `values` empty, yet deleting
  // everything must still rewrite it.
  if (store.values.empty() && store.kept.empty()) return;
  store.values.clear();
  if (!store.kept.empty()) store.replacesUnreadable = true;
  store.kept.clear();
  store.dirty = true;
}

bool PlayerPrefs::Open(const std::string& path) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // Flushed while the old file is still attached, so pending changes land there and not in the new
  // file.
  FlushLocked(store);
  Detach(store);
  store.path = path;
  if (path.empty()) return true;
  return Load(store);
}

void PlayerPrefs::Close() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  FlushLocked(store);
  Detach(store);
}

void PlayerPrefs::Flush() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  FlushLocked(store);
}

const std::string& PlayerPrefs::filePath() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.path;
}

}  // namespace bb
