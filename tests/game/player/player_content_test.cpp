// The shipped player, its animations and the level entries that act on it, loaded as the game
// loads them.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/sprite_renderer.h"
#include "game/physics/tile_join.h"
#include "game/physics/tramp_oline.h"
#include "game/player/character_shoot.h"
#include "game/player/simple_bullet.h"
#include "game/player/water.h"
#include "tests/game/player/player_world.h"

namespace bb::test {
namespace {

// Loads the shipped player template, its animator controller and World 1 entries from the game's
// content, then checks them both as data and in motion. Spawn and Entry turn a template into a
// live object; tests then read its components, or drive it through input and step frames until a
// condition holds. The fixture captures the log between SetUp and TearDown, so a test also fails
// if anything is logged while it runs. PlayerLooks leaves the character out and feeds the animator
// parameters by hand, one LookCase per test.
class PlayerContent : public PlayerWorld {
 protected:
  void SetUp() override {
    // The world is built before the capture begins, so lines logged by the base set-up are not
    // held against the test.
    PlayerWorld::SetUp();
    Log::BeginCapture();
  }
  void TearDown() override {
    std::vector<std::string> lines = Log::EndCapture();
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    PlayerWorld::TearDown();
  }
  static CharacterBehavior* Spawn(Vector3 at) {
    const GameObject* t = Resources::LoadTemplate("Player/Player");
    // A function that returns a value cannot use ASSERT, hence the EXPECT followed by a null
    // return that callers can test.
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    return Instantiate(t, at, Vector3())->GetComponent<CharacterBehavior>();
  }
  static GameObject* Entry(int k, Vector3 at) {
    // The number picks the catalogue entry by name: 45 loads "World1/Map1_45".
    const GameObject* t = Resources::LoadTemplate("World1/Map1_" + std::to_string(k));
    EXPECT_NE(t, nullptr);
    return t ? Instantiate(t, at, Vector3()) : nullptr;
  }
};

TEST_F(PlayerContent, TheTemplateIsAWholePlayer) {
  CharacterBehavior* p = Spawn({0, 5, 0});
  ASSERT_NE(p, nullptr);
  GameObject* go = p->gameObject;
  EXPECT_EQ(go->tag, "Player");
  EXPECT_EQ(go->layer, 9);
  ASSERT_NE(p->Controller(), nullptr);
  EXPECT_NE(p->HeadCollider, nullptr);
  EXPECT_NE(p->TouchTheGroundEffect, nullptr);
  EXPECT_NE(p->HurtEffect, nullptr);
  auto* shoot = go->GetComponent<CharacterShoot>();
  // ASSERT rather than EXPECT wherever the pointer is dereferenced further on: a missing part ends
  // the test instead of crashing it.
  ASSERT_NE(shoot, nullptr);
  ASSERT_NE(shoot->shootPosition, nullptr);
  EXPECT_TRUE(shoot->shootPosition->IsChildOf(go->transform));
  ASSERT_NE(shoot->_bullet, nullptr);
  EXPECT_NE(shoot->_bullet->GetComponent<SimpleBullet>(), nullptr);
  // The head box takes no part in physics; only its place and width are read.
  EXPECT_FALSE(p->HeadCollider->enabled());
  EXPECT_TRUE(p->HeadCollider->transform->IsChildOf(go->transform));
}

TEST_F(PlayerContent, TheAnimationControllerOffersEveryParameterAndTheFormLayers) {
  auto* c = Resources::Load<AnimatorController>("Animations/Player");
  ASSERT_NE(c, nullptr);
  using T = AnimatorControllerParameterType;
  // The check runs one way: each listed parameter must exist with its type, while extra ones in
  // the controller go unnoticed.
  const std::vector<std::pair<std::string, T>> expected = {
      {"Grounded", T::Bool},       {"Speed", T::Float},         {"vSpeed", T::Float},
      {"Running", T::Bool},        {"Dashing", T::Bool},        {"Crouching", T::Bool},
      {"LookingUp", T::Bool},      {"WallClinging", T::Bool},   {"Jetpacking", T::Bool},
      {"Diving", T::Bool},         {"LadderClimbing", T::Bool}, {"LadderClimbingSpeed", T::Float},
      {"FiringStop", T::Bool},     {"Firing", T::Bool},         {"FiringDirection", T::Int},
      {"MeleeAttacking", T::Bool}, {"Jumping", T::Bool},        {"DoubleJumping", T::Bool},
      {"JustStartedJumping", T::Bool}, {"CollidingLeft", T::Bool}, {"CollidingRight", T::Bool},
      {"Dangling", T::Bool},       {"Die", T::Bool}};
  for (auto& [name, type] : expected) {
    int i = c->FindParameter(name);
    // Stops here on a missing parameter, since a negative index cast to size_t would read far
    // outside the array.
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(c->parameters[size_t(i)].type, type) << name;
  }
  ASSERT_EQ(c->layers.size(), 3u);
  // Both form layers follow the states of layer 0 and start at weight 0, so they stay hidden until
  // a form raises its weight.
  EXPECT_EQ(c->layers[1].syncedLayerIndex, 0);
  EXPECT_EQ(c->layers[2].syncedLayerIndex, 0);
  EXPECT_EQ(c->layers[1].defaultWeight, 0);
  EXPECT_EQ(c->layers[2].defaultWeight, 0);
}

// The state the base layer is in after a few frames of the given flags.
struct LookCase {
  // Also becomes the test's name suffix, so it must be unique and hold just letters, digits or
  // underscores.
  const char* name;
  std::vector<std::pair<std::string, float>> floats;
  // Applied after the test's own Grounded = true, so a case can override that with false.
  std::vector<std::pair<std::string, bool>> bools;
  const char* state;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class PlayerLooks : public PlayerContent, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PlayerLooks, FollowTheParameters) {
  GameObject* go = GameObject::Create("look");
  go->AddComponent<SpriteRenderer>();
  auto* a = go->AddComponent<Animator>();
  a->SetController(Resources::Load<AnimatorController>("Animations/Player"));
  // Standing on the ground is the default; the airborne cases turn it off again in the loop below.
  a->SetBool("Grounded", true);
  for (auto& [n, v] : GetParam().floats) a->SetFloat(n, v);
  for (auto& [n, v] : GetParam().bools) a->SetBool(n, v);
  // Three steps make 0.05 s, so a look that takes longer to reach its state fails.
  for (int i = 0; i < 3; ++i) a->Step(1 / 60.f);
  EXPECT_EQ(a->GetCurrentStateName(0), GetParam().state);
  // The test assigns no sprite itself, so a non-null one shows that the state's clip drives the
  // renderer.
  EXPECT_NE(go->GetComponent<SpriteRenderer>()->sprite, nullptr);
}

// Some cases also check precedence: "OnAWall" has a falling vSpeed of -1 yet must show WallCling,
// and "Dead" has Speed 1 yet must show Die, not Walk.
INSTANTIATE_TEST_SUITE_P(
    States, PlayerLooks,
    ::testing::Values(LookCase{"Standing", {}, {}, "Idle"}, LookCase{"Walking", {{"Speed", 1}}, {}, "Walk"},
                      LookCase{"Running", {{"Speed", 1}}, {{"Running", true}}, "Run"},
                      LookCase{"Rising", {{"vSpeed", 5}}, {{"Grounded", false}}, "Jump"},
                      LookCase{"Falling", {{"vSpeed", -5}}, {{"Grounded", false}}, "Fall"},
                      LookCase{"Crouching", {}, {{"Crouching", true}}, "Crouch"},
                      LookCase{"OnAWall", {{"vSpeed", -1}}, {{"Grounded", false}, {"WallClinging", true}}, "WallCling"},
                      LookCase{"AtAnEdge", {}, {{"Dangling", true}}, "Dangle"},
                      LookCase{"Dead", {{"Speed", 1}}, {{"Die", true}}, "Die"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerContent, TheFormLayersShowTheirOwnSheets) {
  CharacterBehavior* p = Spawn({0, 5, 0});
  auto* a = p->GetComponent<Animator>();
  auto* r = p->GetComponent<SpriteRenderer>();
  const std::pair<int, const char*> looks[] = {{0, "Sprites/Player/small"}, {1, "Sprites/Player/mushroom"},
                                               {2, "Sprites/Player/fire"}};
  for (auto [layer, sheet] : looks) {
    // At most one form layer has weight at a time: look 1 gives weights 1 and 0, look 2 gives 0
    // and 1, and look 0 clears both so the base layer shows through.
    a->SetLayerWeight(1, layer == 1 ? 1.f : 0.f);
    a->SetLayerWeight(2, layer == 2 ? 1.f : 0.f);
    a->Step(1 / 60.f);
    ASSERT_NE(r->sprite, nullptr);
    // rfind with position 0 can match at the very start alone, which makes this a prefix test on
    // the sprite's path.
    EXPECT_EQ(r->sprite->path.rfind(sheet, 0), 0u) << r->sprite->path;
  }
}

TEST_F(PlayerContent, TheShippedPlayerClearsAFourTilePipe) {
  Floor();
  // The pipe spans x 3 to 5 with its top at y = 4, so x > 4 below means the player is past its
  // middle.
  Block("pipe", {3, 0}, {5, 4});
  CharacterBehavior* p = Spawn({0, 0.5f, 0});
  MakeInput();
  // The player must stand first: a jump pressed while it still falls from its spawn point would
  // not test a jump off the floor.
  ASSERT_TRUE(Settle(p));
  Axis("Horizontal", 1);
  // The button stays held for the whole flight, as a player going for full height would hold it.
  Button("Jump", true);
  ASSERT_TRUE(FrameUntil([&] { return X(p) > 4; }, 120));
  EXPECT_GE(Feet(p), 4 - kTol);  // on top of it, or still above
}

TEST_F(PlayerContent, TheCataloguesTrampolineThrowsTheShippedPlayer) {
  Floor();
  Entry(45, {0, 0.5f, 0});
  CharacterBehavior* p = Spawn({0, 4, 0});
  // A falling body has a negative vertical speed, so passing 15 upwards can come from the throw
  // alone.
  ASSERT_TRUE(FrameUntil([&] { return Speed(p).y > 15; }, 120));
  // 8 tiles high under the player's gravity.
  EXPECT_NEAR(Speed(p).y, std::sqrt(8 * 2 * 32.f), 1e-3f);
}

TEST_F(PlayerContent, TheCataloguesWaterTilesAreOnePoolToSwimIn) {
  Block("bottom", {-10, -4}, {10, -3});
  // Seven columns, each with entry 40 at y = 0 and entry 41 at y = -1 and -2: 21 separate tiles
  // that should behave as one volume.
  for (int x = -3; x <= 3; ++x) {
    Entry(40, {float(x), 0, 0});
    for (int y = -2; y <= -1; ++y) Entry(41, {float(x), float(y), 0});
  }
  CharacterBehavior* p = Spawn({-2, 2, 0});
  ASSERT_TRUE(FrameUntil([&] { return p->BehaviorState().Diving; }, 120));
  // The pool's own gravity is in force, far weaker than the 32 the player has outside it.
  EXPECT_FLOAT_EQ(Body(p)->Parameters().Gravity, -8);
  p->SetHorizontalMove(1);
  // Across the pool's tiles the player stays in the water: no exit kick on the way.
  ASSERT_TRUE(FrameUntil([&] { return X(p) > 2.5f; }, 600));
  EXPECT_TRUE(p->BehaviorState().Diving);
  // Leaving the water would kick the player upwards, so a low vertical speed shows that no tile
  // border counted as an exit.
  EXPECT_LT(Speed(p).y, 1);
}

}  // namespace
}  // namespace bb::test
