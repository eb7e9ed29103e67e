/*
 * Maps a level number to the file that holds it, a file number to its name and its world
 * catalogue, and a platform to the place the file is fetched from. Level numbers go through
 * LevelFileNumber() first, because the naming and catalogue functions take file numbers. The
 * platform is settled by the preprocessor but passed on as an argument, so each location can be
 * produced on one machine.
 */
#include "game/level/level_numbers.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace bb {

// Level 55 keeps file 55, while 56 gives file 6 and 100 gives file 50.
int LevelFileNumber(int level) { return level < 56 ? level : level - 50; }

std::string LevelFileName(int fileNumber) { return "Level" + std::to_string(fileNumber) + ".tmx"; }

int LevelNumberOfName(const std::string& fileName, const std::string& extension) {
  const std::string prefix = "Level";
  // The size test has to come first: it keeps the subtraction in the suffix comparison from
  // wrapping and leaves at least one character between prefix and extension.
  if (fileName.size() <= prefix.size() + extension.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
      fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0)
    return 0;
  const std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - extension.size());
  // Six digits at most stay well inside the range of int, so stoi cannot throw here. Leading zeros
  // pass: "Level007.tmx" gives 7.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(digits);
}

int CatalogueWorld(int n) {
  // The fives are grassland levels and the tens castle levels, ahead of the bands.
  if (n >= 5 && n <= 75 && n % 10 == 5) return 1;
  // These two tests must precede the bands: 25 gives world 1 and 30 gives world 4, although both
  // lie in the band of world 2.
  if (n >= 10 && n <= 70 && n % 10 == 0) return 4;
  if (n >= 0 && n <= 19) return 1;
  if (n >= 20 && n <= 39) return 2;
  if (n >= 40 && n <= 59) return 3;
  if (n >= 60 && n <= 79) return 4;
  return 0;
}

LevelPlatform CurrentLevelPlatform() {
#if defined(__ANDROID__)
  return LevelPlatform::Android;
#elif defined(__EMSCRIPTEN__)
  return LevelPlatform::WebGL;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return LevelPlatform::IOS;
#elif defined(__APPLE__)
  // iOS defines __APPLE__ as well, so this branch has to follow the TARGET_OS_IPHONE test.
  return LevelPlatform::MacOS;
#else
  return LevelPlatform::Other;
#endif
}

std::string LevelFileLocation(LevelPlatform platform, const std::string& dataPath,
                              const std::string& streamingPath, const std::string& filename) {
  switch (platform) {
    case LevelPlatform::Android:
      return "jar:file://" + dataPath + "!/assets/" + filename;
    case LevelPlatform::WebGL:
      return "StreamingAssets/" + filename;
    case LevelPlatform::MacOS:
      return "file://" + dataPath + "/Data/StreamingAssets/" + filename;
    case LevelPlatform::IOS:
      return "file://" + streamingPath + "/" + filename;
    case LevelPlatform::Other:
      break;
  }
  return "file://" + dataPath + "/StreamingAssets/" + filename;
}

}  // namespace bb
