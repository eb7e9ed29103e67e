#pragma once
// How a level number turns into a level file and a world catalogue, and where the file is fetched
// from on each platform. Pure functions, so the tables can be checked without a scene.
#include <string>

namespace bb {

// Levels 56 and up replay the files of levels 6 to 50.
int LevelFileNumber(int level);
// "Level" + file number + ".tmx".
std::string LevelFileName(int fileNumber);
// The number N of a file name "Level<N><extension>" (".tmx", ".txt"); 0 for any other name.
int LevelNumberOfName(const std::string& fileName, const std::string& extension);
// The world catalogue (1 to 4) a file number is built with; 0 when none applies.
int CatalogueWorld(int fileNumber);

enum class LevelPlatform { Android, WebGL, MacOS, IOS, Other };
// The platform this build runs on (desktop Linux is "Other").
LevelPlatform CurrentLevelPlatform();

// The location string the level file is fetched from, for a platform and its reported paths.
std::string LevelFileLocation(LevelPlatform platform, const std::string& dataPath,
                              const std::string& streamingPath, const std::string& filename);

}  // namespace bb
