// Water: splashes, the jump count kept across a stay, the kick on leaving, and pools of tiles
// that act as one volume.
#include <string>

#include "game/physics/tamber_controller_physics_volume2d.h"
#include "game/physics/tile_join.h"
#include "game/player/controller_physics_volume2d.h"
#include "game/player/water.h"
#include "tests/game/player/player_world.h"

namespace bb::test {
namespace {

// Drops bodies into trigger pools and follows them by the splashes they leave: the first marks the
// entry, the second the exit. The splash object is inactive, so its copies pile up and the live
// count serves as a running total. WaterTest builds single pools, WaterTiles joins eight tiles
// through TileJoin, and FarWaterTiles adds tiles at extreme coordinates beside that pool. Most
// tests wait on a splash count and then read the player's speed, jumps or parameters.
int CountAlive(const std::string& name) {
  int n = 0;
  for (auto& o : Runtime::Get().objects())
    if (o && o->alive() && o->name == name) ++n;
  return n;
}

class WaterTest : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    splash = GameObject::Create("Splash");
    splash->SetActive(false);  // copies stay inactive, to be counted
  }
  // A pool of water tiles from `min` to `max` (whole tiles), each a trigger with its own Water.
  Water* Pool(Vector2 min, Vector2 max, const std::string& name = "water") {
    // The box is a trigger on the Water layer, so bodies fall through it instead of landing on it.
    BoxCollider2D* box = Block(name, min, max, "Water", true);
    auto* w = box->gameObject->AddComponent<Water>();
    w->WaterEntryEffect = splash;
    return w;
  }
  // Copies are named "Splash(Clone)", so the original "Splash" is not counted.
  int Splashes() const { return CountAlive("Splash(Clone)"); }
  GameObject* splash = nullptr;
};

// There is no floor, so the player falls in at y = -2 and out at y = -6.
TEST_F(WaterTest, FallingThroughKeepsOneMoreJumpSplashesTwiceAndKicksUp) {
  Water* water = Pool({-3, -6}, {3, -2});
  CharacterBehavior* p = MakePlayer({0, 0}, {.behaviour = [](CharacterBehavior& b) {
                                      b.DefaultBehaviorParameters.NumberOfJumps = 1;
                                    }});
  // The first frame fills the jump count from the parameters; before it there is nothing to
  // compare.
  Frame();
  ASSERT_EQ(p->BehaviorState().NumberOfJumpsLeft, 1);

  ASSERT_TRUE(FrameUntil([&] { return Splashes() == 1; }));
  // The one jump left on entry plus one more gives 2, which is handed back on leaving.
  EXPECT_EQ(water->numberOfJumpsSaved(), 2);
  ASSERT_TRUE(FrameUntil([&] { return Splashes() == 2; }));  // out through the bottom
  EXPECT_EQ(p->BehaviorState().NumberOfJumpsLeft, 2);
  EXPECT_FLOAT_EQ(Speed(p).y, 8);  // upwards, whatever side it left by
}

TEST_F(WaterTest, TheExitKickUsesTheForcesSize) {
  Water* water = Pool({-3, -6}, {3, -2});
  // A negative force must still throw the player up: -5 gives a speed of +5.
  water->WaterExitForce = -5;
  CharacterBehavior* p = MakePlayer({0, 0});
  ASSERT_TRUE(FrameUntil([&] { return Splashes() == 2; }));
  EXPECT_FLOAT_EQ(Speed(p).y, 5);
}

TEST_F(WaterTest, BodiesOtherThanThePlayerAreIgnored) {
  Pool({-3, -6}, {3, -2});
  GameObject* enemy = GameObject::Create("enemy");
  // Kept inactive until its layer, collider and mask are set, so it wakes up complete.
  enemy->SetActive(false);
  enemy->layer = Layer("Enemies");
  enemy->AddComponent<BoxCollider2D>();
  auto* body = enemy->AddComponent<TamberController>();
  body->PlatformMask = LayerMask::GetMask({"Platforms"});
  enemy->SetActive(true);
  // Gives the body time to pick up downward speed, so that the check below holds from its first
  // pass.
  Frame(3);
  for (int i = 0; i < 90; ++i) {
    Frame();
    ASSERT_LT(body->Speed().y, 0) << "no kick";
  }
  // Below the pool's bottom at y = -6, so it has crossed both the entry and the exit without a
  // splash.
  EXPECT_LT(enemy->transform->position().y, -6);
  EXPECT_EQ(Splashes(), 0);
}

TEST_F(WaterTest, SwimmingTuningComesFromTheVolumesOnTheWater) {
  Water* water = Pool({-3, -6}, {3, -2});
  // Both volumes sit on the water's own object and share its trigger: one carries the controller's
  // values, the other the character's.
  auto* physics = water->gameObject->AddComponent<TamberControllerPhysicsVolume2D>();
  physics->ControllerParameters.Gravity = -3;
  auto* behaviour = water->gameObject->AddComponent<ControllerPhysicsVolume2D>();
  // The player has no ground under it in the pool, so the stroke needs a rule that allows jumps
  // anywhere.
  behaviour->BehaviorParameters.JumpRestrictions = CharacterBehaviorParameters::JumpBehavior::CanJumpAnywhereAnyNumberOfTimes;
  behaviour->BehaviorParameters.JumpHeight = 0.5f;
  CharacterBehavior* p = MakePlayer({0, 0});
  ASSERT_TRUE(FrameUntil([&] { return Splashes() == 1; }));
  Frame();
  EXPECT_TRUE(p->BehaviorState().Diving);
  EXPECT_FLOAT_EQ(Body(p)->Parameters().Gravity, -3);
  // A stroke: the volume's jump under the volume's gravity.
  p->JumpStart();
  // Read straight after JumpStart, before a frame of gravity: sqrt(2 * 0.5 * 3) is about 1.73.
  EXPECT_NEAR(Speed(p).y, std::sqrt(2 * 0.5f * 3), kTol);
}

class WaterTiles : public WaterTest {
 protected:
  // A 4 x 2 pool of separate tiles that join into one volume.
  void SetUp() override {
    WaterTest::SetUp();
    // Rows run from the bottom up and columns from left to right, so tiles[0] is the bottom-left
    // tile at (-2, -3). The tests rely on this order.
    for (int y = -3; y <= -2; ++y)
      for (int x = -2; x <= 1; ++x) {
        Water* w = Pool({x - 0.5f, y - 0.5f}, {x + 0.5f, y + 0.5f}, "tile");
        w->gameObject->AddComponent<TileJoin>()->Group = "Water";
        tiles.push_back(w);
      }
    // The floor's top at -3.5 meets the pool's bottom, so a player who sinks stands on it while
    // still in the water.
    Block("floor", {-10, -5}, {10, -3.5f});
    // The tiles join during this frame, so tests start with the finished pool.
    Frame();
  }
  std::vector<Water*> tiles;
};

TEST_F(WaterTiles, TheFirstTileCoversThePoolAndTheOthersStandDown) {
  BoxCollider2D* first = tiles[0]->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(first->enabled());
  // Centres from -2 to 1 and from -3 to -2, widened by half a tile, give x from -2.5 to 1.5 and y
  // from -3.5 to -1.5.
  Bounds b = first->bounds();
  EXPECT_NEAR(b.min().x, -2.5f, kTol);
  EXPECT_NEAR(b.max().x, 1.5f, kTol);
  EXPECT_NEAR(b.min().y, -3.5f, kTol);
  EXPECT_NEAR(b.max().y, -1.5f, kTol);
  for (size_t i = 1; i < tiles.size(); ++i) EXPECT_FALSE(tiles[i]->GetComponent<BoxCollider2D>()->enabled()) << i;
}

TEST_F(WaterTiles, SwimmingAcrossTilesIsOneStay) {
  CharacterBehavior* p = MakePlayer({-1.9f, -1});
  ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
  ASSERT_EQ(Splashes(), 1);
  p->SetHorizontalMove(1);
  // From x = -1.9 to 1 the player crosses the tile borders at -1.5, -0.5 and 0.5; separate volumes
  // would splash there.
  ASSERT_TRUE(FrameUntil([&] { return X(p) > 1; }));
  EXPECT_EQ(Splashes(), 1);
  EXPECT_LE(Speed(p).y, 0.01f);
}

TEST_F(WaterTiles, TilesApartStayApart) {
  // Same group and same row as the pool's upper tiles, but centred at x = 10 with the pool ending
  // at 1.5: the group alone must not join them.
  Water* far = Pool({9.5f, -2.5f}, {10.5f, -1.5f}, "far");
  far->gameObject->AddComponent<TileJoin>()->Group = "Water";
  Frame();
  EXPECT_TRUE(far->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_NEAR(far->GetComponent<BoxCollider2D>()->bounds().size().x, 1, kTol);
}

struct FarTile {
  const char* name;
  Vector2 at;
};
void PrintTo(const FarTile& c, std::ostream* os) { *os << c.name; }

// Inherits the joined 4 x 2 pool, so each far place is tested against a pool that already exists.
class FarWaterTiles : public WaterTiles, public ::testing::WithParamInterface<FarTile> {};

// Past the 32-bit range a tile has no cell of its own: it stands alone and the pool stays whole.
TEST_P(FarWaterTiles, StandAloneAndLeaveThePoolWhole) {
  const Vector2 at = GetParam().at;
  // At 4.0e9 neighbouring floats are 256 apart, so adding or subtracting half a unit changes
  // nothing and the box's two edges coincide on that axis.
  Water* far = Pool({at.x - 0.5f, at.y - 0.5f}, {at.x + 0.5f, at.y + 0.5f}, "far");
  far->gameObject->AddComponent<TileJoin>()->Group = "Water";
  // A second far tile, one unit to the right, gives the joining a neighbour to deal with out there
  // too.
  Water* next = Pool({at.x + 0.5f, at.y - 0.5f}, {at.x + 1.5f, at.y + 0.5f}, "next");
  next->gameObject->AddComponent<TileJoin>()->Group = "Water";
  Frame();
  EXPECT_TRUE(far->GetComponent<BoxCollider2D>()->enabled());
  // Still four tiles wide: the far tiles neither stretched the pool nor broke it up.
  EXPECT_NEAR(tiles[0]->GetComponent<BoxCollider2D>()->bounds().size().x, 4, kTol);
}

// The places pass the signed 32-bit limit of about 2.1e9 upwards and downwards, then the 64-bit
// limit of about 9.2e18, and end close to the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Places, FarWaterTiles,
                         ::testing::Values(FarTile{"PastTheTopOf32Bits", {0, 4.0e9f}},
                                           FarTile{"PastTheBottomOf32Bits", {-4.0e9f, 0}},
                                           FarTile{"PastSixtyFourBits", {1.0e19f, -1.0e19f}},
                                           FarTile{"AtTheEndOfTheFloats", {3.0e38f, 3.0e38f}}),
                         [](const ::testing::TestParamInfo<FarTile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb::test
