/*
 * Keeps process-wide state behind static functions: the two folders and the link opener live in
 * function-local statics, the quit flag and exit code in atomics. The per-user folder is looked up
 * and created when first asked for, then kept until another path is set. A link has to pass the
 * scheme check before it reaches the opener or xdg-open. Quitting merely stores a flag, which the
 * running loop has to poll.
 */
#include "engine/platform/application.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/platform/links.h"
#include "engine/platform/log.h"
#include "engine/platform/text_escape.h"

namespace bb {
namespace {

struct Paths {
  std::string data = "content";
  std::string persistent;  // empty: SDL's per-user folder, looked up when first asked for
  // Set once creating the folder has been tried, even if that failed, so a failure is logged once
  // per path and not on every call.
  bool persistentReady = false;
};

Paths& ThePaths() {
  static Paths paths;
  return paths;
}

std::atomic<bool> g_quit{false};
std::atomic<int> g_exitCode{0};

std::string SdlPrefFolder() {
  // The base directory rules say an empty XDG_DATA_HOME counts as unset; SDL would put the data
  // in "/brickbound/brickbound" instead.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
  char* folder = SDL_GetPrefPath("brickbound", "brickbound");
  if (!folder) {
    Log::Warning(std::string("no per-user folder (") + SDL_GetError() +
                 "); using the working folder for saved data");
    return ".";
  }
  // SDL hands over ownership of the buffer, so the text is copied before the buffer is freed.
  // Trailing slashes then go, because callers join names with "/"; a lone "/" is kept.
  std::string path = folder;
  SDL_free(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

const std::string& Application::dataPath() { return ThePaths().data; }

std::string Application::streamingAssetsPath() { return dataPath() + "/StreamingAssets"; }

const std::string& Application::persistentDataPath() {
  Paths& paths = ThePaths();
  if (paths.persistentReady) return paths.persistent;
  if (paths.persistent.empty()) paths.persistent = SdlPrefFolder();
  std::error_code ec;
  std::filesystem::create_directories(paths.persistent, ec);
  if (ec) Log::Error("cannot create folder " + paths.persistent + ": " + ec.message());
  paths.persistentReady = true;
  return paths.persistent;
}

// An empty path restores the default.
void Application::SetDataPath(const std::string& path) {
  ThePaths().data = path.empty() ? "content" : path;
}

// An empty path restores the default (SDL's per-user folder).
void Application::SetPersistentDataPath(const std::string& path) {
  Paths& paths = ThePaths();
  paths.persistent = path;
  // A reference returned earlier by persistentDataPath() shows the new text at once, but the
  // folder is created only when that function is next called.
  paths.persistentReady = false;
}

namespace {
std::function<bool(const std::string&)>& LinkOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}
}  // namespace

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableLink(url)) {
    Log::Warning("refusing to open link \"" + EscapeForLog(url) +
                 "\": only http, https and mailto links open");
    return false;
  }
  if (LinkOpener()) return LinkOpener()(url);
  return StartProgram("xdg-open", url);
}

void Application::SetLinkOpener(std::function<bool(const std::string& url)> opener) { LinkOpener() = std::move(opener); }

// Leaves the exit code alone: 0, unless an earlier Quit(int) stored another.
void Application::Quit() { g_quit.store(true); }
bool Application::quitRequested() { return g_quit.load(); }
void Application::ResetQuit() {
  g_quit.store(false);
  g_exitCode.store(0);
}
void Application::Quit(int exitCode) {
  // The code is stored before the flag, so a thread that sees this request also sees its exit
  // code.
  g_exitCode.store(exitCode);
  g_quit.store(true);
}
int Application::exitCode() { return g_exitCode.load(); }

}  // namespace bb
