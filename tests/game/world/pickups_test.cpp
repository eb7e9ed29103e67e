// Pickups: only the player collects, each once, with its sound and its call on the player; the
// mushroom walks, turns at walls in the frame the wall is met and, when asked, at platform edges.
#include "game/world/coin.h"
#include "game/world/mushroom.h"
#include "tests/game/world/world_objects.h"

namespace bb::test {
namespace {

constexpr int kCoinTile = 39;
const std::string kHitCoin = "Audio/characterHitCoin", kHitMushroom = "Audio/characterHitMushroom";

class Pickups : public WorldObjects {
 protected:
  // A copy of an item template at `at`; `tune` runs before it wakes up.
  static GameObject* Item(const std::string& path, Vector2 at, const std::function<void(GameObject&)>& tune = {}) {
    const GameObject* t = Resources::LoadTemplate(path);
    // Without a tune the copy wakes at once.
    if (!tune) return Instantiate(t, Vector3(at.x, at.y, 0), Vector3::zero());
    // Made under a sleeping holder, so that it wakes only once tuned.
    GameObject* holder = GameObject::Create("holder");
    // An object under an inactive parent does not wake, so the copy's fields can still be changed.
    holder->SetActive(false);
    GameObject* go = Instantiate(t, Vector3(at.x, at.y, 0), Vector3::zero(), holder->transform);
    // Put to sleep itself before leaving the holder; otherwise losing the inactive parent would
    // wake it before `tune` runs.
    go->SetActive(false);
    go->transform->SetParent(nullptr);
    tune(*go);
    go->SetActive(true);
    return go;
  }
  static Mushroom* WalkingMushroom(Vector2 feet, const std::function<void(Mushroom&)>& tune = {}) {
    // The function passed here is never empty, so a mushroom takes the sleeping-holder path even
    // without a `tune`. The centre is half a unit above the feet.
    GameObject* go = Item("Items/Mushroom", {feet.x, feet.y + 0.5f}, [&](GameObject& g) {
      if (tune) tune(*g.GetComponent<Mushroom>());
    });
    return go->GetComponent<Mushroom>();
  }
};

TEST_F(Pickups, ACoinCountsOnceEvenWhenThePlayerTouchesItTwiceInOneStep) {
  GameObject* coin = Place(kCoinTile, {0, 0.5f});
  SpyCharacter* p = Spy({0, 0});
  // A second collider on the player's own object: two pairs with the coin, entered in one step.
  auto* second = p->gameObject->AddComponent<BoxCollider2D>();
  second->isTrigger = true;
  second->size = Vector2(0.5f, 0.5f);
  // The coin sits at the height of the player's centre, so both boxes overlap it from the start.
  Frame(3);
  EXPECT_EQ(GameManager::_gotCoin, 1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(coin->alive()) << "deactivated, not destroyed";
  EXPECT_EQ(sounds.shots, std::vector<std::string>{kHitCoin});
  GameObject* sparkle = Find("CoinSparkle(Clone)");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_FLOAT_EQ(sparkle->transform->position().x, 0);
  EXPECT_FLOAT_EQ(sparkle->transform->position().y, 0.5f);
}

TEST_F(Pickups, CoinsOnTheWayCountOneEach) {
  for (int x = 2; x <= 6; ++x) Place(kCoinTile, {static_cast<float>(x), 0.5f});
  SpyCharacter* p = Spy({0, 0});
  ASSERT_TRUE(Settle(p));
  p->SetHorizontalMove(1);
  // x = 8 is past the last coin at 6, so all five have been walked through.
  ASSERT_TRUE(FrameUntil([&] { return X(p) > 8; }));
  EXPECT_EQ(GameManager::_gotCoin, 5);
  EXPECT_EQ(sounds.shots.size(), 5u);
}

// Who touches the item.
enum class Toucher { Enemy, Mushroom };
struct TouchCase {
  const char* item;
  Toucher toucher;
};
const TouchCase kNotThePlayer[] = {
    {"World1/Map1_39", Toucher::Enemy}, {"Items/Star", Toucher::Enemy},   {"Items/Flower", Toucher::Enemy},
    {"Items/Mushroom", Toucher::Enemy}, {"World1/Map1_39", Toucher::Mushroom}, {"Items/Star", Toucher::Mushroom},
    {"Items/Flower", Toucher::Mushroom},
};

TEST_F(Pickups, OnlyThePlayerCollects) {
  for (const TouchCase& c : kNotThePlayer) {
    SCOPED_TRACE(std::string(c.item) + (c.toucher == Toucher::Enemy ? " by an enemy" : " by a mushroom"));
    // Reset clears the world after each row, so floor and audio manager are made anew.
    Floor();
    Instantiate(Resources::LoadTemplate("Common/AudioManager"));
    sounds.shots.clear();
    GameObject* item = Item(c.item, {0, 0.5f});
    if (c.toucher == Toucher::Enemy) Enemy({0, 0});
    else WalkingMushroom({0, 0});
    // The item and the toucher overlap from the start, so ten frames are enough for a contact to
    // be reported.
    Frame(10);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(GameManager::_gotCoin, 0);
    EXPECT_TRUE(sounds.shots.empty());
    Runtime::Get().Reset();
  }
}

struct PowerUpCase {
  const char* item;
  // The spy's counter that this item has to raise.
  int SpyCharacter::*calls;
};
const PowerUpCase kPowerUps[] = {
    {"Items/Star", &SpyCharacter::shields},
    {"Items/Flower", &SpyCharacter::flowers},
    {"Items/Mushroom", &SpyCharacter::mushrooms},
};

TEST_F(Pickups, APowerUpCallsItsOperationOnThePlayerOnceAndIsGone) {
  for (const PowerUpCase& c : kPowerUps) {
    SCOPED_TRACE(c.item);
    Floor();
    Instantiate(Resources::LoadTemplate("Common/AudioManager"));
    sounds.shots.clear();
    GameObject* item = Item(c.item, {0, 0.5f});
    SpyCharacter* p = Spy({0, 0});
    Frame(10);
    EXPECT_EQ(p->*c.calls, 1);
    // A total of 1 means the other two operations were not called.
    EXPECT_EQ(p->shields + p->flowers + p->mushrooms, 1);
    EXPECT_EQ(sounds.shots, std::vector<std::string>{kHitMushroom});
    EXPECT_FALSE(item->activeSelf());
    EXPECT_TRUE(item->alive());
    Runtime::Get().Reset();
  }
}

// ---- the walking mushroom -----------------------------------------------------------------------

TEST_F(Pickups, AMushroomStartsTheWayItIsToldAndFacesIt) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "left");
    Floor();
    Mushroom* m = WalkingMushroom({0, 0}, [&](Mushroom& x) { x.GoesRightInitially = right; });
    Frame(30);
    EXPECT_EQ(m->_direction.x, right ? 1 : -1);
    // The scale's sign flips only on a turn, so a mushroom told to start left keeps it positive.
    EXPECT_GT(m->transform->localScale().x, 0) << "no turn";
    // Half a second of walking, so it must exceed one unit a second.
    if (right) EXPECT_GT(m->transform->position().x, 0.5f);
    else EXPECT_LT(m->transform->position().x, -0.5f);
    Runtime::Get().Reset();
  }
}

TEST_F(Pickups, AMushroomTurnsInTheFrameItsControllerMeetsAWall) {
  Block("wall", {3, 0}, {4, 3});
  Mushroom* m = WalkingMushroom({0, 0});
  // Held by reference so that each frame's new state is seen through it.
  const TamberControllerState& state = m->_controller->State();
  ASSERT_TRUE(FrameUntil([&] { return state.IsCollidingRight; }, 300));
  // Read right after the frame that raised the flag; a turn one frame later would still show 1
  // here.
  EXPECT_EQ(m->_direction.x, -1);
  EXPECT_LT(m->transform->localScale().x, 0) << "mirrored";
  const float atWall = m->transform->position().x;
  Frame(30);
  EXPECT_LT(m->transform->position().x, atWall - 0.5f) << "walking back";
  EXPECT_EQ(m->_direction.x, -1);
}

TEST_F(Pickups, AMushroomWalksOffAnEdgeUnlessItAvoidsFalling) {
  for (bool avoid : {false, true}) {
    SCOPED_TRACE(avoid ? "avoids falling" : "walks off");
    Block("ledge", {-3, 4}, {3, 5});
    Mushroom* m = WalkingMushroom({0, 5}, [&](Mushroom& x) { x.AvoidFalling = avoid; });
    float rightmost = 0;
    int turns = 0;
    // Matches the rightward start, or the first frame would count as a turn.
    float last = 1;
    for (int f = 0; f < 300; ++f) {
      Frame();
      rightmost = std::max(rightmost, m->transform->position().x);
      // The comparison adds 1 for each frame on which the direction differs from the frame before.
      turns += m->_direction.x != last;
      last = m->_direction.x;
    }
    if (avoid) {
      EXPECT_NEAR(m->_controller->BottomPosition().y, 5, 1e-3f) << "still on the ledge";
      // The ledge ends at x = 3: the centre has to come within 0.7 of the edge but not reach it.
      EXPECT_LT(rightmost, 3);
      EXPECT_GT(rightmost, 2.3f) << "it went to the last tile";
      // One turn at the right edge and one at the left, within the 5 seconds run.
      EXPECT_GE(turns, 2) << "back and forth";
    } else {
      // Below the ledge's underside at y = 4, so it has left the ledge and not just reached its
      // rim.
      EXPECT_LT(m->transform->position().y, 4) << "fell";
      EXPECT_EQ(turns, 0);
    }
    Runtime::Get().Reset();
  }
}

}  // namespace
}  // namespace bb::test
