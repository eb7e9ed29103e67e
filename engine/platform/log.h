#pragma once
// Plain-text diagnostic lines: every line goes to stderr and, once a log file is opened, to it too.
//
// How a failure is reported, in every module: a function that can fail returns false (or null, or
// an empty optional) and, when its `std::string* error` is not null, puts there one line naming the
// file or flag and the problem. It logs nothing itself: its caller decides where the line goes
// (stderr and the exit status for the command line, the log for content, a test's expectation).
// Readers of content are those callers: they write the line here as an error and the game goes
// on without what could not be read.
#include <string>
#include <string_view>
#include <vector>

namespace bb {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Mirrors every later line into this file (appending); an empty path closes it.
  static bool OpenFile(const std::string& path);
  // Silences stderr (tests); lines still reach the file and the capture.
  static void SetQuiet(bool quiet);

  // Tests read what was logged through a capture; lines are kept while one is active.
  static void BeginCapture();
  static std::vector<std::string> EndCapture();
  static bool Captured(std::string_view fragment);
};

}  // namespace bb
