/*
 * Loads the "Game" scene on "Submit", "Jump" or a call to Play, but ignores both buttons while the
 * settings panel is open.
 */
#include "game/frontend/start_screen.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "game/frontend/settings_panel.h"

namespace bb {

void StartScreen::Update() {
  if (SettingsPanel::IsOpen()) return;  // its "Submit" is the panel's
  if (Input::GetButtonDown("Submit") || Input::GetButtonDown("Jump")) Play();
}

void StartScreen::Play() {
  // The flag is never cleared, so one screen requests one load even if a click and a key arrive
  // together.
  if (_starting) return;
  _starting = true;
  if (PlayerPrefs::GetInt("CurrentLevel") < 1) PlayerPrefs::SetInt("CurrentLevel", 1);
  SceneManager::LoadScene("Game");
}

BB_REGISTER_TYPES { TypeRegistry::Component<StartScreen>("StartScreen").Method("Play", &StartScreen::Play); }

}  // namespace bb
