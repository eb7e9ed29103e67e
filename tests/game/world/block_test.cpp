// Blocks bumped from below: what counts as a bump, breaking, releasing items with their sounds
// and motions, used-up blocks, and the crumbling block. The blocks are the shipped World 1
// catalogue entries; the floor's top is at y = 0 and a block at y = 2.5 hangs 2 above it.
#include <cmath>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/stand_block.h"
#include "tests/game/world/world_objects.h"

namespace bb::test {
namespace {

// Bumps the shipped blocks and checks what comes out of them. Tests that need exact timing or
// offsets call OnTriggerEnter2D with a hand-made hitter; the others send a SpyCharacter up from
// the floor so that physics makes the contact. Results are read from the block's remaining hits,
// the static coin count, the recorded sounds and the copies left in the world. Tests that loop
// over cases reset the runtime between rounds, so they must place the floor, blocks and player
// anew and clear the coin count themselves.
constexpr int kBrick = 18, kBrickCoins = 19, kBrickStar = 20, kBonusCoin = 21, kBonusMushroom = 22,
              kBonusFlower = 23, kBonusStar = 24, kBonusEmpty = 25, kCrumble = 27;
// A unit block here has its underside at y = 2 and its top at y = 3, the heights that later checks
// build on.
const Vector2 kOverhead{0, 2.5f};

// Sounds are compared by resource path and in the order they were played.
const std::string kHitCoin = "Audio/characterHitCoin", kHitBlock = "Audio/characterHitBlock",
                  kDestroy = "Audio/characterDestroyBlockSfx", kAppear = "Audio/mushRoomAppear";
using Sounds = std::vector<std::string>;

class Blocks : public WorldObjects {};

// ---- what counts as a bump ----------------------------------------------------------------------

struct HitterCase {
  const char* name;
  Vector2 offset;  // hitter centre minus block centre
  // Whether the hitter carries a TamberController; without one it is a plain box.
  bool controller;
  bool bumps;
};
// The sideways limit is inclusive: an offset of exactly 1.0 bumps and 1.01 on either side does
// not. The hitter's centre must also lie below the block's.
const HitterCase kHitters[] = {
    {"centred below", {0, -1}, true, true},
    {"below at delta", {1.0f, -1}, true, true},
    {"below past delta on the right", {1.01f, -1}, true, false},
    {"below past delta on the left", {-1.01f, -1}, true, false},
    {"level with the block", {0.5f, 0}, true, false},
    {"above", {0, 1}, true, false},
    {"below without a controller", {0, -1}, false, false},
};

TEST_F(Blocks, ABumpCountsOnlyFromBelowWithinDeltaAndByABodyWithAController) {
  for (const HitterCase& c : kHitters) {
    SCOPED_TRACE(c.name);
    // Five allowed hits keep the block from being used up, so a bump shows as 5 going to 4.
    bb::Block* block = PlaceBlock(kBonusCoin, {0, 10}, [](bb::Block& b) { b.NumberOfAllowedHits = 5; });
    Frame();
    Collider2D* hitter = nullptr;
    const Vector2 at{c.offset.x, 10 + c.offset.y};
    if (c.controller) {
      // The helper takes the position of the feet, so half a unit is taken off: a centre at y = 9
      // is asked for as 8.5. The class is named because the player fixture's own Body hides this
      // one.
      hitter = ControllerWorld::Body("hitter", {at.x, at.y - 0.5f})->GetComponent<BoxCollider2D>();
    } else {
      GameObject* go = GameObject::Create("crate");
      go->transform->SetPosition(Vector3(at.x, at.y, 0));
      hitter = go->AddComponent<BoxCollider2D>();
    }
    // Called directly, so the block judges the exact offset in the table without physics moving
    // the hitter first.
    block->OnTriggerEnter2D(hitter);
    EXPECT_EQ(block->numberOfHitsLeft, c.bumps ? 4 : 5);
    EXPECT_EQ(GameManager::_gotCoin, c.bumps ? 1 : 0);
    Runtime::Get().Reset();
    // A static count is no part of the runtime's objects, so it is cleared by hand before the next
    // case.
    GameManager::_gotCoin = 0;
  }
}

TEST_F(Blocks, WalkingIntoTheSideStandingOnTopOrJumpingAlongsideBumpsNothing) {
  // Two blocks side by side on the floor form a step with its top at y = 1; the high one spans y 1
  // to 2.
  bb::Block* low = PlaceBlock(kBonusCoin, {3, 0.5f});
  bb::Block* next = PlaceBlock(kBonusCoin, {4, 0.5f});
  bb::Block* high = PlaceBlock(kBonusCoin, {-3, 1.5f});
  SpyCharacter* p = Spy({0, 0});
  ASSERT_TRUE(Settle(p));
  p->SetHorizontalMove(1);
  Frame(60);  // pressed against the low block's side
  // The block's left side is at 2.5, so a centre short of 2.2 means that the body was stopped by
  // it.
  EXPECT_LT(X(p), 3 - 0.5f - 0.3f);
  // The move to the right is still held, so the upward push carries the player over the edge and
  // onto the step.
  Body(p)->SetVerticalForce(8);  // onto it
  ASSERT_TRUE(FrameUntil([&] { return X(p) > 3.3f; }));
  p->SetHorizontalMove(0);
  ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
  Frame(10);
  EXPECT_NEAR(Feet(p), 1, 0.01f);
  // Straight up along the high block's side, the body's centre passing below the block's. (A body
  // that walks under the block's corner first meets its underside with its head: that bumps.)
  p->transform->SetPosition(Vector3(-3 + 0.5f + 0.36f, 0.5f, 0));
  ASSERT_TRUE(Settle(p));
  JumpUp(p, 8);
  FrameUntil([&] { return Grounded(p); });
  // One hit is what the entry ships with, so an unchanged 1 means that none was used.
  EXPECT_EQ(low->numberOfHitsLeft, 1);
  EXPECT_EQ(next->numberOfHitsLeft, 1);
  EXPECT_EQ(high->numberOfHitsLeft, 1);
  EXPECT_EQ(GameManager::_gotCoin, 0);
  EXPECT_TRUE(sounds.shots.empty());
}

// ---- bonus blocks -------------------------------------------------------------------------------

TEST_F(Blocks, ABonusBlockAllowedNoHitsStartsOffAndIgnoresEveryBump) {
  // The callback changes the value before the block starts, which is why it can begin in its
  // used-up look.
  bb::Block* block = PlaceBlock(kBonusCoin, kOverhead, [](bb::Block& b) { b.NumberOfAllowedHits = 0; });
  SpyCharacter* p = Spy({0, 0});
  Frame();
  EXPECT_TRUE(Off(block));
  for (int i = 0; i < 2; ++i) {
    Body(p)->SetVerticalForce(10);
    for (int f = 0; f < 60; ++f) {
      Frame();
      // Checked on each frame, since a bounce would be over again by the end of the 60.
      ASSERT_FLOAT_EQ(Y(block), kOverhead.y) << "no bounce";
    }
  }
  EXPECT_EQ(GameManager::_gotCoin, 0);
  EXPECT_TRUE(sounds.shots.empty());
}

TEST_F(Blocks, ThreeCoinsFromABonusBlockThenNothing) {
  bb::Block* block = PlaceBlock(kBonusCoin, kOverhead, [](bb::Block& b) { b.NumberOfAllowedHits = 3; });
  SpyCharacter* p = Spy({0, 0});
  ASSERT_TRUE(Settle(p));
  EXPECT_FALSE(Off(block));
  for (int i = 1; i <= 3; ++i) {
    JumpUp(p);
    EXPECT_EQ(GameManager::_gotCoin, i);
    // The first two bumps leave the block on; the third uses the last hit and must have switched
    // it off by the time JumpUp returns.
    EXPECT_EQ(Off(block), i == 3) << "Off only at the end of the third bump";
    FrameUntil([p] { return Grounded(p); });
    Frame(30);  // the coin is gone again
  }
  // Each bump plays the coin first and the block second, so three bumps give three such pairs.
  EXPECT_EQ(sounds.shots, (Sounds{kHitCoin, kHitBlock, kHitCoin, kHitBlock, kHitCoin, kHitBlock}));
  // Emptied so that the check further down covers the fourth, fruitless jump alone.
  sounds.shots.clear();
  Body(p)->SetVerticalForce(10);
  for (int f = 0; f < 60; ++f) {
    Frame();
    ASSERT_FLOAT_EQ(Y(block), kOverhead.y) << "a used-up block stays put";
  }
  EXPECT_EQ(GameManager::_gotCoin, 3);
  EXPECT_TRUE(sounds.shots.empty());
  EXPECT_EQ(Count("Coin(Clone)"), 0);
}

TEST_F(Blocks, ABonusBlockWithoutAnItemBouncesOnEveryBumpForever) {
  bb::Block* block = PlaceBlock(kBonusEmpty, kOverhead);
  SpyCharacter* p = Spy({0, 0});
  ASSERT_TRUE(Settle(p));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Body(p)->SetVerticalForce(10);
    // The bounce lasts a few frames, so the highest point is gathered along the way and compared
    // afterwards.
    float top = Y(block);
    for (int f = 0; f < 60; ++f) {
      Frame();
      top = std::max(top, Y(block));
    }
    // The block has to rise visibly, by more than a quarter and at most half a unit, and then
    // return exactly to 2.5.
    EXPECT_GT(top, kOverhead.y + 0.25f);
    EXPECT_LE(top, kOverhead.y + 0.5f);
    EXPECT_FLOAT_EQ(Y(block), kOverhead.y) << "back in place";
    FrameUntil([p] { return Grounded(p); });
  }
  // With no item to release, bumps cost no hits, so the block never runs out and keeps its look.
  EXPECT_EQ(block->numberOfHitsLeft, block->NumberOfAllowedHits);
  EXPECT_EQ(SpriteName(block->gameObject), "Sprites/World1/blocks#1");
  EXPECT_EQ(GameManager::_gotCoin, 0);
}

// ---- bricks -------------------------------------------------------------------------------------

TEST_F(Blocks, ABrickBreaksAtTheFirstBumpInEveryForm) {
  const CharacterBehavior::STATE forms[] = {CharacterBehavior::STATE::NORMAL, CharacterBehavior::STATE::MUSHROOM,
                                           CharacterBehavior::STATE::FLOWER};
  for (CharacterBehavior::STATE form : forms) {
    SCOPED_TRACE(static_cast<int>(form));
    // The reset at the end of a round clears the world, so the floor and the audio manager are set
    // up again for each form.
    Floor();
    Instantiate(Resources::LoadTemplate("Common/AudioManager"));
    sounds.shots.clear();
    bb::Block* brick = PlaceBlock(kBrick, kOverhead);
    // A weak handle, because the brick is destroyed while the test still asks about it.
    Weak<GameObject> go = brick->gameObject;
    SpyCharacter* p = Spy({0, 0});
    p->currentState = form;
    ASSERT_TRUE(Settle(p));
    JumpUp(p);
    EXPECT_EQ(sounds.shots, Sounds{kDestroy});
    // Breaking comes in two stages: the sprite is hidden at once, while the object lives on for a
    // moment.
    ASSERT_TRUE(Alive(go));
    EXPECT_FALSE(go->GetComponent<SpriteRenderer>()->enabled());
    GameObject* pieces = Find("BrickPieces(Clone)");
    ASSERT_NE(pieces, nullptr);
    // The pieces start 2.5 units above the brick, at y = 5.
    EXPECT_FLOAT_EQ(pieces->transform->position().y, kOverhead.y + 2.5f);
    // The solid box stays for 0.15 s, then the block is gone.
    const double broke = Time::time;
    FrameUntil([&] { return !Alive(go); }, 60);
    // The tolerance of 0.03 s allows for the end falling between two frames.
    EXPECT_NEAR(Time::time - broke, 0.15, 0.03);
    Runtime::Get().Reset();
  }
}

TEST_F(Blocks, ASecondHitterInTheBricksLastMomentsDoesNotBreakItAgain) {
  bb::Block* brick = PlaceBlock(kBrick, {0, 10});
  // Stands on the brick's top, at 10.5, where breaking should kill it once.
  SpyEnemy* above = Enemy({0, 10.5f});
  Frame();
  Collider2D* first = ControllerWorld::Body("first", {0, 8.5f})->GetComponent<BoxCollider2D>();
  Collider2D* second = ControllerWorld::Body("second", {0.2f, 8.5f})->GetComponent<BoxCollider2D>();
  brick->OnTriggerEnter2D(first);
  // A few frames on, the brick is broken but not yet removed, so a second contact can still reach
  // it.
  Frame(3);
  ASSERT_TRUE(brick->broken());
  brick->OnTriggerEnter2D(second);
  EXPECT_EQ(Count("BrickPieces(Clone)"), 1);
  EXPECT_EQ(sounds.shots, Sounds{kDestroy});
  // A repeated break would show here as a second death, as well as in the pieces and the sound.
  EXPECT_EQ(above->deaths, 1);
}

TEST_F(Blocks, ABrickWithCoinsShowsItsUsedLookAfterTheFirstAndIsNeverDestroyed) {
  bb::Block* brick = PlaceBlock(kBrickCoins, kOverhead, [](bb::Block& b) { b.NumberOfAllowedHits = 3; });
  Weak<GameObject> go = brick->gameObject;
  SpyCharacter* p = Spy({0, 0});
  ASSERT_TRUE(Settle(p));
  EXPECT_EQ(SpriteName(go.get()), "Sprites/World1/blocks#0");
  JumpUp(p);
  ASSERT_EQ(GameManager::_gotCoin, 1);
  // Waits for the first change of sprite, whatever it is; the next line then says which one it has
  // to be.
  FrameUntil([&] { return SpriteName(go.get()) != "Sprites/World1/blocks#0"; }, 10);
  EXPECT_EQ(SpriteName(go.get()), "Sprites/World1/blocks#1");
  // Together with the first jump this makes five bumps against three allowed hits, so the last two
  // must give nothing.
  for (int i = 0; i < 4; ++i) BumpAndLand(p);
  EXPECT_EQ(GameManager::_gotCoin, 3);
  // Far longer than a plain brick takes to vanish, so a late destruction would be seen.
  Frame(120);
  ASSERT_TRUE(Alive(go));
  EXPECT_TRUE(go->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(Count("BrickPieces(Clone)"), 0);
  EXPECT_FALSE(std::count(sounds.shots.begin(), sounds.shots.end(), kDestroy));
}

TEST_F(Blocks, BumpsDuringABounceLeaveTheBlockAndItsCoinsWhereTheyBelong) {
  bb::Block* brick = PlaceBlock(kBrickCoins, {0, 10}, [](bb::Block& b) { b.NumberOfAllowedHits = 3; });
  Frame();
  Collider2D* hitter = ControllerWorld::Body("hitter", {0, 8.5f})->GetComponent<BoxCollider2D>();
  brick->OnTriggerEnter2D(hitter);
  Frame(2);
  // Makes sure that the next contacts really arrive in mid-bounce.
  ASSERT_GT(Y(brick), 10.2f) << "lifted";
  brick->OnTriggerEnter2D(hitter);  // the same head again: no second bump
  // A different body does count as a new bump, which is why two coins are expected in the end.
  Collider2D* second = ControllerWorld::Body("second hitter", {0.2f, 8.5f})->GetComponent<BoxCollider2D>();
  brick->OnTriggerEnter2D(second);
  float coinTop = 0;
  for (int f = 0; f < 30; ++f) {
    Frame();
    // Two coins may be in the air, so the highest of all live copies is kept.
    for (auto& o : Runtime::Get().objects())
      if (o && o->alive() && o->name == "Coin(Clone)") coinTop = std::max(coinTop, o->transform->position().y);
  }
  EXPECT_FLOAT_EQ(Y(brick), 10) << "back at rest";
  // A coin rises 4 units: from rest at 10 it peaks at 14, whereas one released from the lifted
  // block would pass 14.2 and fall outside the tolerance.
  EXPECT_NEAR(coinTop, 14, 0.1f) << "no coin flew from the lifted spot";
  EXPECT_EQ(GameManager::_gotCoin, 2);
}

TEST_F(Blocks, AnEnemyOnABreakingBrickDiesButNotOnABumpedBonusBlock) {
  PlaceBlock(kBrick, kOverhead);
  PlaceBlock(kBonusCoin, {6, kOverhead.y});
  SpyEnemy* onBrick = Enemy({0, 3});
  SpyEnemy* onBonus = Enemy({6, 3});
  SpyCharacter* p = Spy({0, 0});
  ASSERT_TRUE(Settle(p));
  JumpUp(p);
  EXPECT_EQ(onBrick->deaths, 1);
  // Moves the same player under the second block; a centre at 0.5 puts its feet on the floor.
  p->transform->SetPosition(Vector3(6, 0.5f, 0));
  ASSERT_TRUE(Settle(p));
  JumpUp(p);
  EXPECT_EQ(GameManager::_gotCoin, 1) << "the bonus block was bumped";
  EXPECT_EQ(onBonus->deaths, 0);
}

// ---- released items -----------------------------------------------------------------------------

struct ReleaseCase {
  const char* name;
  // The catalogue entry of the block that releases the item.
  int entry;
  const char* item;  // the copy's name
  float rise;        // seconds
};
// The star is tried from both a bonus block and a brick; the mushroom comes up three times as fast
// as the others.
const ReleaseCase kReleases[] = {
    {"mushroom", kBonusMushroom, "Mushroom(Clone)", 0.05f},
    {"flower", kBonusFlower, "Flower(Clone)", 0.15f},
    {"star", kBonusStar, "Star(Clone)", 0.15f},
    {"star from a brick", kBrickStar, "Star(Clone)", 0.15f},
};

TEST_F(Blocks, APowerUpRisesOneBlockWithItsColliderOffAndOnlyThenCanBeCollected) {
  for (const ReleaseCase& c : kReleases) {
    SCOPED_TRACE(c.name);
    Floor();
    Instantiate(Resources::LoadTemplate("Common/AudioManager"));
    sounds.shots.clear();
    PlaceBlock(c.entry, kOverhead);
    SpyCharacter* p = Spy({0, 0});
    ASSERT_TRUE(Settle(p));
    // Pushed up directly so that the loop can stop on the frame where the item appears, which is
    // then time zero for the rise.
    Body(p)->SetVerticalForce(10);
    ASSERT_TRUE(FrameUntil([&] { return Find(c.item) != nullptr; }, 60));
    GameObject* item = Find(c.item);
    const double released = Time::time;
    auto* collider = item->GetComponent<Collider2D>();
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(sounds.shots, (Sounds{kHitBlock, kAppear}));
    // The collider coming on marks the end of the rise, so its delay is the rise time.
    ASSERT_TRUE(FrameUntil([&] { return collider->enabled(); }, 30));
    EXPECT_NEAR(Time::time - released, c.rise, 0.03);
    // On top of the block (a mushroom has walked a step already, under its own gravity).
    EXPECT_NEAR(Y(item->transform), kOverhead.y + 1, 0.05f);
    // Applies to items that move by a controller, such as the mushroom; the rest stay where they
    // rose.
    if (item->GetComponent<TamberController>()) {
      // The block still bouncing under it pushes it up, but does not throw it.
      Frame(15);
      // The item's lower edge rests on the block's top at y = 3 once the bounce is over.
      EXPECT_NEAR(collider->bounds().min().y, kOverhead.y + 0.5f, 1e-3f) << "walking on the block";
    }
    EXPECT_EQ(p->mushrooms + p->flowers + p->shields, 0) << "the player right under it did not collect it";
    Runtime::Get().Reset();
  }
}

TEST_F(Blocks, ACoinFromABlockCountsAtTheBumpAndCanNeverBeCollected) {
  PlaceBlock(kBonusCoin, kOverhead);
  SpyCharacter* p = Spy({0, 0});
  ASSERT_TRUE(Settle(p));
  Body(p)->SetVerticalForce(10);
  ASSERT_TRUE(FrameUntil([&] { return Find("Coin(Clone)") != nullptr; }, 60));
  // The coin destroys itself during the loop, so it is held weakly and checked with Alive on each
  // pass.
  Weak<GameObject> coin = Find("Coin(Clone)");
  EXPECT_EQ(GameManager::_gotCoin, 1);
  const double released = Time::time;
  float top = Y(coin->transform);
  // The one-second limit ends the loop even if the coin stays, and the time check below then
  // fails.
  while (Alive(coin) && Time::time - released < 1) {
    ASSERT_FALSE(coin->GetComponent<Collider2D>()->enabled());
    top = std::max(top, Y(coin->transform));
    Frame();
  }
  EXPECT_NEAR(Time::time - released, 0.55, 0.03);
  // Four units above the block's rest position, at y = 6.5.
  EXPECT_NEAR(top, kOverhead.y + 4, 0.2f);
  // Still 1 after the flight: the coin was counted at the bump and not again when it vanished.
  EXPECT_EQ(GameManager::_gotCoin, 1);
}

// ---- crumbling blocks ---------------------------------------------------------------------------

TEST_F(Blocks, ACrumblingBlockIsGoneThreeStepsAfterThePlayersFirstTouch) {
  GameObject* crumble = Place(kCrumble, {0, 1.5f});
  auto* stand = crumble->GetComponent<StandBlock>();
  // Taken from the entry itself, so the timings below follow if the shipped value changes.
  const float step = stand->_timeToBreak;
  // With a step of zero all the moments below would fall together and prove nothing.
  ASSERT_GT(step, 0);
  GameObject* underEnemy = Place(kCrumble, {4, 1.5f});  // an enemy standing on one does not break it
  SpyEnemy* enemy = Enemy({4, 2});
  SpyCharacter* p = Spy({0, 3});
  ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
  const double touched = Time::time;
  // Runs frames until t seconds after the first touch. Times must be asked for in rising order, as
  // a moment already past returns at once.
  auto at = [&](double t) { FrameUntil([&] { return Time::time - touched >= t; }); };
  // Off and on again: a second sequence starts on landing, the first still ends it.
  Body(p)->SetVerticalForce(3);
  at(step - 0.03);
  // Looks are checked 0.03 s before and after each step, to allow for frames not falling exactly
  // on it.
  EXPECT_EQ(SpriteName(crumble), "Sprites/World1/blocks#7");
  at(step + 0.03);
  EXPECT_EQ(SpriteName(crumble), "Sprites/World1/blocks#8");
  ASSERT_TRUE(FrameUntil([&] { return Grounded(p); }));
  // The landing has to come before the second step, or the two sequences would not overlap as
  // intended.
  ASSERT_LT(Time::time - touched, 2 * step);
  at(2 * step + 0.03);
  EXPECT_EQ(SpriteName(crumble), "Sprites/World1/blocks#9");
  at(3 * step - 0.03);
  EXPECT_TRUE(crumble->activeSelf());
  at(3 * step + 0.03);
  // Had the second landing restarted the countdown, the block would still be there at this moment.
  EXPECT_FALSE(crumble->activeSelf());
  EXPECT_TRUE(crumble->alive()) << "deactivated, not destroyed";
  // Twice the time a touched block needs, and the one under the enemy still has its first look.
  at(6 * step);
  EXPECT_TRUE(underEnemy->activeSelf());
  EXPECT_EQ(SpriteName(underEnemy), "Sprites/World1/blocks#7");
  EXPECT_TRUE(enemy->GetComponent<TamberController>()->State().IsGrounded());
}

// ---- one head contact, one bump ------------------------------------------------------------------

TEST_F(Blocks, EveryJumpIntoABonusBlockTakesExactlyOneCoinWhateverItsTiming) {
  // The bounced block comes back down while the player is still under it: that is the same
  // head-hit, not a second bump. Launch heights and speeds shift each jump's timing against the
  // steps and the bounce.
  for (int timing = 0; timing < 8; ++timing) {
    SCOPED_TRACE(timing);
    Runtime::Get().Reset();
    Floor();
    // Six hits leave room for a wrong second bump to show: 4 left instead of 5.
    bb::Block* block = PlaceBlock(kBonusCoin, kOverhead, [](bb::Block& b) { b.NumberOfAllowedHits = 6; });
    SpyCharacter* p = Spy({0, 0});
    ASSERT_TRUE(Settle(p));
    GameManager::_gotCoin = 0;
    JumpUp(p, 8 + 0.5f * timing);
    FrameUntil([p] { return Grounded(p); }, 240);
    // Extra frames after landing let a late bump, if there is one, reach the counters before they
    // are read.
    Frame(30);
    EXPECT_EQ(GameManager::_gotCoin, 1);
    EXPECT_EQ(block->numberOfHitsLeft, 5);
  }
}

TEST_F(Blocks, AHeadStoppedOffCentreUnderABlockBumpsIt) {
  // The head stops against the block wherever the two overlap (centres up to 0.5 + 0.35 apart):
  // each such contact is a bump. (Standing still, the body's side rays look right: a body more
  // than half a block left of the centre is pushed out sideways rather than stopped.)
  for (float dx : {0.f, 0.3f, 0.5f, 0.6f, 0.7f, 0.8f, -0.3f, -0.5f}) {
    SCOPED_TRACE(dx);
    Runtime::Get().Reset();
    Floor();
    bb::Block* block = PlaceBlock(kBonusCoin, kOverhead, [](bb::Block& b) { b.NumberOfAllowedHits = 6; });
    SpyCharacter* p = Spy({dx, 0});
    ASSERT_TRUE(Settle(p));
    // The static count survives the reset, so each offset starts it from zero.
    GameManager::_gotCoin = 0;
    JumpUp(p);
    // Proves the contact before the bump is judged; without it a jump that missed the block would
    // look like a bump that failed.
    ASSERT_LT(Y(p), 3) << "the head stopped against the block (free, the jump would rise to 4.3)";
    FrameUntil([p] { return Grounded(p); }, 240);
    Frame(30);
    EXPECT_EQ(block->numberOfHitsLeft, 5);
  }
}

}  // namespace
}  // namespace bb::test
