#pragma once
// The player's persistent key-value store of 32-bit integers, kept as a JSON object in one file.
//
// Keys are plain printable ASCII; an absent key reads 0 (or the default asked for). Every change is
// written by atomic replace no later than the next Flush(), which the main loop calls at the end of
// each frame. Until Open() is called the store lives in memory only, so code and tests that never
// open a file never touch the player's real preferences.
#include <string>
#include <vector>

namespace bb {

// "prefs.json" in the user's data folder (Application::persistentDataPath()).
std::string DefaultPrefsPath();

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  // Every key present, in byte order (run summaries).
  static std::vector<std::string> Keys();
  // Removes every key (tests); written out at the next Flush() like any change.
  static void DeleteAll();

  // Makes `filePath` the store's file and loads it, after writing out pending changes to the
  // previous one (engine/platform/durable_json_file.h says what happens with what is found). A
  // missing file is an empty store. A damaged file is renamed aside ("<file>.corrupt-<time>") and
  // the store starts empty. A path that is no regular file (a folder, a FIFO, a device) or a file
  // the game may not read is left alone and nothing is saved; so too when another copy of the game
  // holds the data folder (what the file holds is read). In these cases Open returns false; the
  // store is usable in every case.
  //
  // A link is followed: the file it names is read and replaced, the link stays. A value that is
  // no 32-bit integer reads as 0 and stays in the file as it is; before the first write that
  // replaces such a value, a copy of the file as loaded is kept ("<file>.unreadable-<time>").
  static bool Open(const std::string& filePath);
  // Writes pending changes, then detaches from the file: the store is empty and in memory only.
  static void Close();
  // Makes every change so far durable; does nothing when nothing changed since the last write.
  static void Flush();
  static const std::string& filePath();

  // Plain printable ASCII (space to tilde), not empty.
  static bool IsValidKey(const std::string& key);
};

}  // namespace bb
