/*
 * Keeps the active scene and at most one requested load. LoadScene only records the name;
 * ProcessPendingLoad later passes it to LoadSceneNow. That reads the whole file before it unloads
 * anything, so a failed read leaves the running scene in place.
 */
#include "engine/core/scene_manager.h"

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace bb {

using json = nlohmann::json;
namespace {
Scene g_active;
std::string g_pending;
bool g_hasPending = false;
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
  // A second request before the load runs replaces the first.
  g_pending = name;
  g_hasPending = true;
}

const Scene& SceneManager::GetActiveScene() { return g_active; }
bool SceneManager::hasPendingLoad() { return g_hasPending; }

void SceneManager::Reset() {
  g_active = Scene{};
  g_pending.clear();
  g_hasPending = false;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  std::string rel = "Scenes/" + name + ".json";
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    Log::Error("no scene named '" + name + "'");
    return false;
  }
  json j;
  std::string error;
  if (!ReadContentJson(rel, j, &error)) {
    Log::Error(error);
    return false;
  }
  // Half a scene is no scene: what is left of it would run without the parts it counts on.
  bool whole = false;
  std::vector<ObjectTree> trees = ObjectReader::ReadScene(j, rel, &whole);
  if (!whole) {
    Log::Error(rel + ": the scene cannot be read whole; it is not loaded");
    return false;
  }
  Runtime::Get().UnloadSceneObjects();
  // Set before Adopt, so Awake and OnEnable already see the new name through GetActiveScene.
  g_active.name = name;
  g_active.isLoaded = true;
  Runtime::Get().Adopt(std::move(trees));
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (!g_hasPending) return;
  // Cleared before loading, so a LoadScene call from a waking object stays pending for the next
  // pass.
  g_hasPending = false;
  LoadSceneNow(g_pending);
}

}  // namespace bb
