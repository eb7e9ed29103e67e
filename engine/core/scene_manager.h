#pragma once
// Scenes by name ("Home", "Game"), read from Scenes/<name>.json; a load happens at the end of the
// frame that asked for it.
#include <string>

namespace bb {

struct Scene {
  std::string name;
  bool isLoaded = false;
};

class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static const Scene& GetActiveScene();
  // Loads at once (start-up and tests). Returns false, logging why, when the scene file is missing
  // or anything in it cannot be read (an object, a component, a template it places); the current
  // scene then stays.
  static bool LoadSceneNow(const std::string& name);

  static void ProcessPendingLoad();  // the runtime calls this at the end of each frame
  static bool hasPendingLoad();
  static void Reset();
};

}  // namespace bb
