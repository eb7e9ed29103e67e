// The input mapping: who it drives, the order of its calls, and what it leaves to the character.
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "game/player/button_activated.h"
#include "game/player/character_shoot.h"
#include "tests/game/player/player_world.h"

namespace bb::test {

using json = nlohmann::json;
namespace {

// Checks what the input mapping passes on to the player it finds, and that it copes with finding
// none. Tests that press something run frames afterwards, since a press reaches the character only
// when the mapping runs. Lever replaces a zone's action with a counter, which shows where a jump
// press ended up.
class Lever : public ButtonActivated {
 public:
  void TriggerButtonAction() override { ++pulls; }
  int pulls = 0;
};

class InputMapping : public PlayerWorld {};

TEST_F(InputMapping, WithoutATaggedPlayerItDoesNothing) {
  InputManager* input = MakeInput();
  Axis("Horizontal", 1);
  Button("Jump", true);
  Frame(3);
  EXPECT_EQ(input->Player, nullptr);
  // This handle is static, so a player left over from an earlier test would show here.
  EXPECT_FALSE(InputManager::_player);
}

TEST_F(InputMapping, ItFindsThePlayerWhereverItStandsInTheScene) {
  // Objects of one scene all exist before any wakes up, so the order in the file does not matter.
  std::vector<ObjectTree> scene = ObjectReader::ReadScene(
      json::parse(R"({"objects": [{"name": "Input", "components": [{"type": "InputManager"}]},
                                  {"name": "Player", "tag": "Player", "components": [
                                    {"type": "BoxCollider2D"}, {"type": "TamberController"},
                                    {"type": "CharacterBehavior"}]}]})"),
      "scene");
  // The input object comes first in the scene and no frame runs before the check, so the player
  // must be found while the objects wake up.
  Runtime::Get().Adopt(std::move(scene));
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(InputManager::_player.get(), player->GetComponent<CharacterBehavior>());
}

TEST_F(InputMapping, JumpInAButtonZoneWorksTheZoneInsteadOfJumping) {
  Floor();
  CharacterBehavior* p = MakePlayer({0, 0});
  MakeInput();
  ASSERT_TRUE(Settle(p));
  auto* lever = GameObject::Create("Lever")->AddComponent<Lever>();
  // The lever has no collider, so the zone is entered by setting both fields by hand.
  p->BehaviorState().InButtonActivatedZone = true;
  p->BehaviorState().ButtonActivatedZone = lever;
  Button("Jump", true);
  Frame();
  EXPECT_EQ(lever->pulls, 1);
  EXPECT_FALSE(p->BehaviorState().Jumping);
  // A jump would make this positive; a standing body may rest at zero or slightly below.
  EXPECT_LE(Speed(p).y, 0);
}

TEST_F(InputMapping, ADeadCharacterInTheFireFormStillShoots) {
  CharacterBehavior* p = MakePlayer({0, 5}, {.controller = [](TamberController& c) { c.DefaultParameters.Gravity = 0; }});
  auto* shoot = p->gameObject->AddComponent<CharacterShoot>();
  shoot->_bullet = const_cast<GameObject*>(Resources::LoadTemplate("Player/Fireball"));
  MakeInput();
  Frame();
  p->currentState = CharacterBehavior::STATE::FLOWER;
  // Only the flag is set. Kill would also turn off the collider and make the body hop.
  p->BehaviorState().IsDead = true;
  Button("Fire", true);
  Frame();
  EXPECT_NE(GameObject::Find("Fireball(Clone)"), nullptr);
}

TEST_F(InputMapping, DownAwayFromAPassageMarkerDoesNothing) {
  Floor();
  CharacterBehavior* p = MakePlayer({0, 0});
  MakeInput();
  ASSERT_TRUE(Settle(p));
  const Vector3 at = p->transform->position();
  Button("Down", true);
  // A descent sinks 5 units in its first second, so ten frames would already show a clear drop.
  Frame(10);
  EXPECT_FALSE(p->goThrough);
  EXPECT_NEAR(p->transform->position().y, at.y, kTol);
}

}  // namespace
}  // namespace bb::test
