#pragma once
// Plain-text diagnostic lines: every line goes to stderr and, once a log file is opened, to it too.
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
