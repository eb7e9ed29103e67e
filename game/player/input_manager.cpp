/*
 * Turns one frame of virtual input into calls on the player character. Awake finds the character
 * by its tag and stores it in the static `_player`, which Update fills again from `Player` if it
 * reads null. Update then passes on the axes, run, jump, passage and fire in that order.
 */
#include "game/player/input_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/platform/ad_layer.h"
#include "game/player/button_activated.h"
#include "game/player/character_behavior.h"
#include "game/player/character_shoot.h"

namespace bb {

void InputManager::Awake() {
  // This replaces whatever `Player` held before, with null if nothing is tagged; `_player` changes
  // only when a character was found.
  GameObject* tagged = GameObject::FindWithTag("Player");
  Player = tagged ? tagged->GetComponent<CharacterBehavior>() : nullptr;
  if (Player) _player = Player;
}

void InputManager::Update() {
  if (!_player) {
    if (!Player) return;
    if (Player->gameObject->GetComponent<CharacterBehavior>()) _player = Player;
    if (!_player) return;
  }
  // Under an ad the keys are the ad's: nothing reaches the level it covers.
  if (const AdLayer* ads = AdLayer::Current(); ads && ads->presenting()) return;
  CharacterBehavior* player = _player.get();
  CharacterBehaviorState& state = player->BehaviorState();

  // Inside a button zone the jump button works the zone instead of jumping.
  if (state.InButtonActivatedZone && state.ButtonActivatedZone && !state.IsDead && !state.Firing && !state.Dashing &&
      Input::GetButtonDown("Jump"))
    state.ButtonActivatedZone->TriggerButtonAction();

  player->SetHorizontalMove(Input::GetAxis("Horizontal"));
  player->SetVerticalMove(Input::GetAxis("Vertical"));
  if (Input::GetButtonDown("Run") || Input::GetButton("Run")) player->RunStart();
  if (Input::GetButtonUp("Run")) player->RunStop();
  if (Input::GetButtonDown("Jump") && !state.InButtonActivatedZone) player->JumpStart();
  // The release is passed on even inside a zone, so a jump begun outside one still gets its stop.
  if (Input::GetButtonUp("Jump")) player->JumpStop();
  if (Input::GetButtonDown("Down")) player->GoEnter();
  if (player->currentState == CharacterBehavior::STATE::FLOWER) {
    if (auto* shoot = player->GetComponent<CharacterShoot>()) {
      if (Input::GetButtonDown("Fire")) shoot->ShootOnce();
      // Called on each frame the button is held; the pace of the shots is ShootStart's to keep.
      if (Input::GetButton("Fire")) shoot->ShootStart();
    }
  }
}

BB_REGISTER_TYPES { TypeRegistry::Component<InputManager>("InputManager").Field("Player", &InputManager::Player); }

}  // namespace bb
