/*
 * Keeps the stored level playable by undoing a choice that turned out to be unreadable. Choose()
 * saves the old preference in a record held in memory, and Unreadable() uses that record if it
 * fits or else searches the level folder downwards. The record does not outlive the process, so a
 * later run depends on the search.
 */
#include "game/level/level_resume.h"

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/level/level_numbers.h"

namespace bb {
namespace {

struct Remembered {
  int level = 0;     // the level Choose() stored
  int previous = 0;  // what "CurrentLevel" held before it
};
std::optional<Remembered> remembered;

}  // namespace

void LevelResume::Choose(int level) {
  // The old value must be read before the next line overwrites it.
  remembered = Remembered{level, PlayerPrefs::GetInt("CurrentLevel")};
  PlayerPrefs::SetInt("CurrentLevel", level);
}

bool LevelResume::LevelFileExists(int level) {
  std::error_code ec;
  // Going through the file number means level 56 looks for Level6.tmx.
  std::filesystem::path file =
      std::filesystem::path(Application::streamingAssetsPath()) / LevelFileName(LevelFileNumber(level));
  // The error_code overload reports a failed lookup as false instead of throwing.
  return std::filesystem::is_regular_file(file, ec);
}

void LevelResume::Unreadable(int level) {
  // If another level has been stored since, that choice stands.
  if (PlayerPrefs::GetInt("CurrentLevel") != level) return;
  int back = 0;
  // A record whose previous value is this same level would lead straight back to it, so the search
  // takes over.
  if (remembered && remembered->level == level && remembered->previous != level) {
    back = remembered->previous;
  } else {
    for (int k = level - 1; k >= 1 && back == 0; --k)
      if (LevelFileExists(k)) back = k;
    if (back == 0) back = 1;
  }
  // Level 1 without a usable record ends here: the loop has no candidates, back becomes 1 and
  // nothing is written.
  if (back == level) return;
  PlayerPrefs::SetInt("CurrentLevel", back);
  Log::Info("LevelResume: level " + std::to_string(level) + " cannot be read; Play resumes level " +
            std::to_string(back < 1 ? 1 : back) + " again");
}

void LevelResume::Reset() { remembered.reset(); }

}  // namespace bb
