#pragma once
// The application's place in the world: its folders, frame-rate wish, links and quitting.
#include <functional>
#include <string>

namespace bb {

class Application {
 public:
  // The content root (`--data`): Resources/, Scenes/, StreamingAssets/ and the rest live under it.
  static const std::string& dataPath();
  static std::string streamingAssetsPath();  // dataPath() + "/StreamingAssets"
  // The user's writable folder (SDL_GetPrefPath, or the folder of `--prefs`); created on demand.
  static const std::string& persistentDataPath();

  static void SetDataPath(const std::string& path);
  static void SetPersistentDataPath(const std::string& path);

  // Frames per second the loop aims for; the game asks for 60.
  static inline int targetFrameRate = 60;

  // Opens a link with the desktop's handler, started directly (no shell). Returns false when it
  // could not be started or the link is not a http(s)/mailto one.
  static bool OpenURL(const std::string& url);
  // Replaces the desktop's handler for links that pass the check (headless runs and tests log them
  // instead of starting a browser); an empty function restores the handler.
  static void SetLinkOpener(std::function<bool(const std::string& url)> opener);

  // Asks the main loop to stop at the end of the current frame.
  static void Quit();
  // Quits with this process exit status (a level that cannot be read in a headless run, say).
  static void Quit(int exitCode);
  static int exitCode();
  static bool quitRequested();
  static void ResetQuit();
};

}  // namespace bb
