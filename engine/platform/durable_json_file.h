#pragma once
// The one place where the player's own data files (preferences, settings, leaderboard) meet the
// file system: each is a JSON object in one file of the data folder, read once when its store
// opens and replaced atomically and durably on every write.
//
// What happens to whatever is found at the path:
// - nothing: the store starts empty and creates the file at its first write;
// - a JSON object: loaded;
// - a regular file that is not one (cut short, garbage, a list): damaged. It is renamed aside
//   ("<file>.corrupt-<time>") with one log line and the store starts empty; if it cannot be moved,
//   it is left as it is and nothing is saved over it;
// - anything else (a folder, a link to one, a FIFO, a device) or a file the game may not open or
//   read: never renamed, moved or replaced. One log line says why; the store runs without saving.
//
// Two copies of the game at once: the first to open a store in a data folder holds a lock on that
// folder until its last store there closes. A second copy reads the files as they stand but saves
// nothing, and says so once, so its play can never overwrite the first copy's progress.
//
// A web build replaces this class (browser storage instead of files); nothing else in the stores
// touches a file.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace bb {

class DurableJsonFile {
 public:
  // `logTag` starts every log line ("PlayerPrefs"); `noun` names the file in them ("preferences
  // file"); `shape` is what a whole file holds, for the damage report ("a JSON object of keys to
  // integers").
  DurableJsonFile(std::string logTag, std::string noun, std::string shape);
  ~DurableJsonFile();
  DurableJsonFile(const DurableJsonFile&) = delete;
  DurableJsonFile& operator=(const DurableJsonFile&) = delete;

  enum class Opened { Missing, Loaded, Damaged, Unusable, Locked };
  // Closes the previous file, then reads `path` into `document` (an object when Loaded, null
  // otherwise; Locked also loads what is there). `text` receives the bytes as read. Creates the
  // folder when it is missing.
  Opened Open(const std::string& path, nlohmann::json& document, std::string* text = nullptr);
  // Forgets the file and lets go of the folder's lock.
  void Close();

  // Replaces the file with `bytes`. False, with one log line per outage (not per attempt), when
  // the write failed; false without a word when the store runs without saving.
  bool Write(const std::string& bytes);
  // Keeps `bytes` durably in a new file beside this one ("<file>.<tag>-<time>"): the new name, or
  // "" with `error` (when given) set.
  std::string KeepCopy(const std::string& tag, const std::string& bytes, std::string* error);

  const std::string& path() const { return _path; }
  bool saving() const { return !_path.empty() && _saving; }

 private:
  void SetAside(const std::string& problem);
  void Release();

  std::string _tag, _noun, _shape;
  std::string _path;
  std::string _lockedFolder;  // the folder whose lock this file holds a share of
  bool _saving = true;
  bool _lastWriteFailed = false;
};

}  // namespace bb
