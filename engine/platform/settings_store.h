#pragma once
// The player's settings: a JSON file of its own in the user's data folder, apart from the
// preferences (whose keys are fixed). Written like the preferences: by atomic replace (temporary
// file, fsync, rename, fsync of the folder) no later than the next Flush(); a damaged file is
// renamed aside ("<file>.corrupt-<time>") with a log line and the settings start from defaults.
//
//   {
//     "fullscreen": false,
//     "window": { "width": 1280, "height": 720 },
//     "volume": { "music": 100, "effects": 100 },
//     "renderer": "",
//     "bindings": { "keyboard": { "buttons": { "Jump": ["Space"] } } }
//   }
//
// Volumes are percent, 0 to 100. "renderer" names the renderer to use, "" for the game's own
// choice. "bindings" is in the bindings file's format (engine/input/devices/bindings_file.h) and
// is read over the shipped bindings. A field that cannot be used is logged with the file and the
// field and keeps its default; the rest of the file is still read.
#include <nlohmann/json.hpp>
#include <string>

namespace bb {

struct Settings {
  bool fullscreen = false;
  int windowWidth = 1280;  // points, while windowed
  int windowHeight = 720;
  int musicVolume = 100;    // percent
  int effectsVolume = 100;  // percent
  std::string renderer;
  bool touchControls = false;  // the on-screen controls always up, not only after a touch
  nlohmann::json bindings = nlohmann::json::object();
  friend bool operator==(const Settings&, const Settings&) = default;
};

class SettingsStore {
 public:
  static constexpr int kMinWindowSize = 160;
  static constexpr int kMaxWindowSize = 16384;

  // "settings.json" in the user's data folder (Application::persistentDataPath()).
  static std::string DefaultPath();

  // Makes `path` the store's file and reads it, after writing pending changes to the previous one.
  // False when the file was damaged or could not be read (the settings are the defaults then);
  // a missing file is no error.
  static bool Open(const std::string& path);
  // Writes pending changes and detaches: the settings are defaults again, in memory only.
  static void Close();

  static const Settings& Get();
  // Replaces the settings; written at the next Flush() when anything changed.
  static void Set(const Settings& settings);
  static void Flush();
  static const std::string& filePath();

  // The settings as the file holds them, and read back (`file` names the source in log lines).
  static nlohmann::json ToJson(const Settings& settings);
  static Settings FromJson(const nlohmann::json& document, const std::string& file);
};

}  // namespace bb
