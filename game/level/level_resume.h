#pragma once
// "CurrentLevel" is the level Play resumes. A level whose file cannot be read must not stay there,
// or every later Play leads back to the same "CANNOT BE LOADED" screen.
namespace bb {

class LevelResume {
 public:
  // Makes `level` the one the "Game" scene plays (the command line's `--level`), remembering what
  // "CurrentLevel" held so an unreadable level can hand it back.
  static void Choose(int level);

  // Level `level` cannot be read. When it is still the stored level, "CurrentLevel" goes back to
  // what it held before Choose() (when that is known), else to the highest lower level whose file
  // is there, else to 1.
  static void Unreadable(int level);

  // Whether the file of `level` is in the content's level folder.
  static bool LevelFileExists(int level);

  // Forgets a remembered value (tests, and every new run).
  static void Reset();
};

}  // namespace bb
