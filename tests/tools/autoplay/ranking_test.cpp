#include "tools/autoplay/ranking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace autoplay {
namespace {

// A branch's report, built up one fact at a time.
struct At {
  Report r;
  explicit At(float x, float y = 1) { r.x = x, r.y = y, r.health = 100, r.frame = 600; }
  At& Boss(int hitPoints, float x, float y = 1.4f) {
    r.bossHealth = hitPoints, r.bossInPlay = hitPoints > 0, r.bossX = x, r.bossY = y;
    return *this;
  }
  At& NoBoss() { return r.bossHealth = -1, r.bossInPlay = 0, *this; }
  At& Health(int h) { return r.health = h, *this; }
  At& Frame(int f) { return r.frame = f, *this; }
  At& Path(std::uint64_t p) { return r.path = p, *this; }
  At& Jumps(int n) { return r.jumps = n, *this; }
  At& Coins(int n) { return r.coins = n, *this; }
  At& Changes(int n) { return r.changes = n, *this; }
  At& Grounded() { return r.grounded = 1, *this; }
  At& Key(std::uint64_t k) { return r.key = k, *this; }
  // Given the bonus area as a goal: the stage of the trip, and the marker still wanted (if any).
  At& Passages(int descents, float markerX = -1, float markerY = 3) {
    r.descents = descents, r.hasTarget = markerX >= 0, r.targetX = markerX, r.targetY = markerY;
    return *this;
  }
};

struct AheadCase {
  const char* name;
  Report first, second;  // `first` is meant to be kept before `second`
};
void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class Ranking : public ::testing::TestWithParam<AheadCase> {};

TEST_P(Ranking, KeepsTheBetterBranchFirst) {
  const AheadCase& c = GetParam();
  EXPECT_TRUE(Ahead(c.first, c.second));
  EXPECT_FALSE(Ahead(c.second, c.first));
}

// The boss hops between the arena's entry (148) and its middle (159); the far wall is at 170.
const AheadCase kCases[] = {
    {"WithoutABossFartherIsAhead", At(80).NoBoss().r, At(70).NoBoss().r},
    {"WithoutABossHigherAtTheSameDistance", At(80, 6).NoBoss().r, At(80, 1).NoBoss().r},
    // A hop gets no farther than a run: the run is kept.
    {"FewerJumpsAtTheSameDistance", At(80.1f, 1).NoBoss().Jumps(3).r, At(80, 3).NoBoss().Jumps(4).r},
    {"MoreCoinsAtTheSameDistance", At(80, 1).NoBoss().Coins(5).Jumps(4).r, At(80.1f, 1).NoBoss().Coins(4).r},
    {"FartherStillBeatsFewerJumps", At(81).NoBoss().Jumps(9).r, At(80).NoBoss().Jumps(0).r},
    {"FewerInputChangesAtTheSameDistance", At(80).NoBoss().Changes(6).r, At(80).NoBoss().Changes(9).r},
    // A tile out of the way for a coin: the coin taker a little behind is ahead.
    {"ACoinIsWorthATile", At(79.1f).NoBoss().Coins(6).r, At(80).NoBoss().Coins(5).r},
    {"ButNotTwo", At(82).NoBoss().Coins(5).r, At(80).NoBoss().Coins(6).r},
    {"OnTheBonusTripDeeperIsAhead", At(60).NoBoss().Passages(2, 90).r, At(120).NoBoss().Passages(0, 50).r},
    {"GoingDownBeatsStandingOnTheMarker", At(50, -2).NoBoss().Passages(1, 50).r, At(50, 3).NoBoss().Passages(0, 50).r},
    {"DeeperDownThePassageIsAhead", At(50, 0.5f).NoBoss().Passages(1, 50, 5).r, At(50, 3.8f).NoBoss().Passages(1, 50, 5).r},
    {"DeeperDownTheWayOutIsAhead", At(205, -2).NoBoss().Passages(3, 136, 1).r, At(205, 2.5f).NoBoss().Passages(3, 136, 1).r},
    {"NearerTheWantedMarkerIsAhead", At(48).NoBoss().Passages(0, 50).r, At(56).NoBoss().Passages(0, 50).r},
    {"OnTheMarkersPipeBeatsBesideIt", At(50, 3).NoBoss().Passages(2, 50).r, At(50, 1).NoBoss().Passages(2, 50).r},
    {"OnTheMarkersPipeBeatsJumpingOverIt", At(50, 3.2f).NoBoss().Passages(2, 50).r, At(50, 6).NoBoss().Passages(2, 50).r},
    {"BackOutTheDistanceDecides", At(90).NoBoss().Passages(4).r, At(80).NoBoss().Passages(4).r},
    {"WithoutABossSoonerAtTheSameSpot", At(80).NoBoss().Frame(500).r, At(80).NoBoss().Frame(700).r},
    {"BeforeTheArenaFartherIsAhead", At(120).Boss(60, 150).r, At(100).Boss(60, 150).r},
    {"HurtingTheBossBeatsDistance", At(145).Boss(50, 150).r, At(165).Boss(60, 150).r},
    {"AtTheBossBeatsFartherWhileItHopsAway", At(141).Boss(60, 148).r, At(143).Boss(60, 159).r},
    {"AboveTheBossBeatsWaitingAtTheFarWall", At(150, 4).Boss(60, 150).r, At(169).Boss(60, 150).r},
    {"ComingBackToTheBossBeatsStayingPast", At(155).Boss(60, 150).r, At(165).Boss(60, 150).r},
    {"AboveTheBossBeatsBesideIt", At(151, 4).Boss(60, 150).r, At(151, 1).Boss(60, 150).r},
    {"AtTheSameSpotLessHurtIsAhead", At(152).Boss(60, 150).Health(100).r, At(152).Boss(60, 150).Health(80).r},
    {"AtTheSameSpotSoonerIsAhead", At(152).Boss(60, 150).Frame(900).r, At(152).Boss(60, 150).Frame(950).r},
    {"ABeatenBossLeavesDistanceToDecide", At(160).Boss(0, 150).r, At(150).Boss(0, 150).r},
    // Whatever order they reported in, two branches alike in all else are told apart by their moves.
    {"AlikeOnTheWayGoByTheirMoves", At(80).NoBoss().Path(3).r, At(80).NoBoss().Path(7).r},
    {"AlikeAtTheBossGoByTheirMoves", At(152).Boss(60, 150).Path(3).r, At(152).Boss(60, 150).Path(7).r},
};
INSTANTIATE_TEST_SUITE_P(Branches, Ranking, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ranking is the search's sort order: it must be a strict weak order, or std::sort may run off
// the end of the generation.
TEST(Ranking, NoBranchIsAheadOfItself) {
  for (const AheadCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Ahead(c.first, c.first));
    EXPECT_FALSE(Ahead(c.second, c.second));
  }
}

// A generation already sorted by Ahead: which of its branches go on.
struct SurvivorsCase {
  const char* name;
  std::vector<Report> branches;
  std::vector<bool> alive;
  int beam, climbers;
  std::vector<std::size_t> kept;
};
void PrintTo(const SurvivorsCase& c, std::ostream* os) { *os << c.name; }

class Beam : public ::testing::TestWithParam<SurvivorsCase> {};

TEST_P(Beam, KeepsTheLeadersAndTheHighestStanding) {
  const SurvivorsCase& c = GetParam();
  EXPECT_EQ(Survivors(c.branches, c.alive, c.beam, c.climbers), c.kept);
}

// Beside a lift: the leaders press on the wall (x 79, in the air), the riders stand lower on the way.
const SurvivorsCase kBeams[] = {
    {"WithoutClimbersTheLeadersAlone",
     {At(80).Key(1).r, At(79).Key(2).r, At(78, 4).Grounded().Key(3).r},
     {true, true, true}, 2, 0, {0, 1}},
    {"ARiderHigherUpTakesAClimbersSlot",
     {At(79, 5).Key(1).r, At(79, 4).Key(2).r, At(79, 3).Key(3).r, At(78, 2).Grounded().Key(4).r,
      At(78, 4).Grounded().Key(5).r},
     {true, true, true, true, true}, 3, 1, {0, 1, 4}},
    {"SlotsNoClimberFillsGoByTheOrder",
     {At(80).Key(1).r, At(79).Key(2).r, At(78).Key(3).r, At(77).Key(4).r},
     {true, true, true, true}, 3, 2, {0, 1, 2}},
    {"TheSameStateIsOneBranch",
     {At(80).Key(1).r, At(80).Key(1).r, At(78, 3).Grounded().Key(2).r, At(78, 3).Grounded().Key(2).r},
     {true, true, true, true}, 3, 1, {0, 2}},
    {"TheFallenGoNoFurther",
     {At(82, -4).Key(1).r, At(81, -3).Key(2).r, At(78, 3).Grounded().Key(3).r, At(77).Key(4).r},
     {false, false, true, true}, 2, 1, {2, 3}},
    {"EqualHeightsGoByTheOrder",
     {At(80).Key(1).r, At(79, 3).Grounded().Key(2).r, At(78, 3).Grounded().Key(3).r},
     {true, true, true}, 2, 1, {0, 1}},
};
INSTANTIATE_TEST_SUITE_P(Generations, Beam, ::testing::ValuesIn(kBeams),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace autoplay
