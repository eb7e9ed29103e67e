#pragma once
// Builds the level of the "Game" scene at run time: reads "CurrentLevel", picks the level file and
// the world catalogue (72 templates), fetches the file and places a copy of a catalogue entry for
// every map object and every layer cell that names one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace bb {

class InterfaceEvents;

class LevelLoader : public Behaviour {
 public:
  static constexpr int kCatalogueSize = 72;
  // Far above any level the game ships (the longest is a few hundred tiles wide, a dozen high),
  // and low enough that a level is built in well under a second: a file past them is refused
  // like an unreadable one rather than building millions of copies in one frame.
  static constexpr int kMaxMapWidth = 16384;   // tiles
  static constexpr int kMaxMapHeight = 1024;   // tiles
  static constexpr int kMaxCopies = 100000;    // layer cells and map objects with a gid, per level

  std::string levelname = "level.tmx";
  GameObject* emptyTile = nullptr;  // fills each catalogue up to 72 entries
  // Entry k is what gid k + 1 places; null entries are empty. Empty until a catalogue is loaded.
  std::vector<const GameObject*> tilesList;
  int _height = 0;
  int _width = 0;
  bool loadLevelDone = false;
  // The level number as read from "CurrentLevel" (not the file number); the backdrop and the
  // boss choice read it too.
  static inline int currentLevel = 0;
  InterfaceEvents* _uiManager = nullptr;
  static inline Weak<LevelLoader> _instance;

  void Awake() override;

  void LoadTileWorld1();
  void LoadTileWorld2();
  void LoadTileWorld3();
  void LoadTileWorld4();
  Routine LoadLevel(std::string filename);
  Routine GameReady();
  // Places a copy of entry `tile - 1` at (x, y, 0) under the loader. `name` absent or non-empty
  // names the copy "Tile" + tile; an empty name keeps the copy's own. Returns the copy, or null
  // when nothing was placed.
  GameObject* CreateTile(int x, int y, int tile, std::optional<std::string_view> name);
  static std::string GetFilePath(const std::string& filename);

  // ---- what the run report and `--list-objects` read ----
  bool hasCatalogue() const { return _world != 0; }
  int world() const { return _world; }  // 1 to 4, 0 without a catalogue
  // The resource path of entry k ("emptyTile" for filler entries).
  const std::string& entryPath(int k) const { return _entryPaths[static_cast<size_t>(k)]; }
  struct Placed {
    int gid, x, y;
    Weak<GameObject> copy;
  };
  const std::vector<Placed>& placed() const { return _placed; }
  // Why the level could not be read; empty while loading and once built.
  const std::string& loadError() const { return _loadError; }

  // Headless runs wait for the file in the first frame after wake-up instead of polling it, so a
  // run builds its level at the same frame every time (the window polls and never blocks).
  static inline bool deterministicFetch = false;
  // Run once after each build (the command line's object listing hooks in here).
  static inline std::function<void(const LevelLoader&)> onBuilt;
  // Run when the level file cannot be read at all (headless runs quit with a failure status).
  static inline std::function<void(const LevelLoader&)> onUnreadable;

  // A level file played directly (a designer's `brickbound path/Level.tmx`): read from this path
  // with world `designerWorld`'s catalogue, whatever "CurrentLevel" names.
  static inline std::string designerFile;
  // What the player is told the level is: "LEVEL <n>", or the designer's file name.
  static std::string LevelTitle(int level);
  static inline int designerWorld = 1;

  // Reads a level text that has arrived and places its copies (the second half of LoadLevel).
  void BuildFromText(const std::string& filename, std::string_view text);

 private:
  friend class LevelPlacer;
  void LoadTileWorld(int world, int loadedEntries);
  void Unreadable(const std::string& why);

  int _world = 0;
  std::vector<std::string> _entryPaths;
  std::vector<Placed> _placed;
  std::string _loadError;
};

}  // namespace bb
