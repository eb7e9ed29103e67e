#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>

namespace bb {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
bool g_quiet = false;
bool g_capturing = false;
std::vector<std::string> g_captured;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  // The fetch worker may log too, so lines are serialised.
  std::lock_guard lock(g_mutex);
  std::string text = std::string(Prefix(level)) + std::string(line);
  if (!g_quiet) std::fprintf(stderr, "%s\n", text.c_str());
  if (g_file) {
    std::fprintf(g_file, "%s\n", text.c_str());
    std::fflush(g_file);
  }
  if (g_capturing) g_captured.push_back(std::string(line));
}

bool Log::OpenFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  if (path.empty()) return true;
  // "e": the link handler and other children must not inherit the log file.
  g_file = std::fopen(path.c_str(), "ae");
  return g_file != nullptr;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

void Log::BeginCapture() {
  std::lock_guard lock(g_mutex);
  g_capturing = true;
  g_captured.clear();
}

std::vector<std::string> Log::EndCapture() {
  std::lock_guard lock(g_mutex);
  g_capturing = false;
  return std::move(g_captured);
}

bool Log::Captured(std::string_view fragment) {
  std::lock_guard lock(g_mutex);
  for (const auto& l : g_captured)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace bb
