// The interface's timer and end states: ratings, the game-over offers and continues, level clear
// and what it saves, and the dialogs' keys.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "game/flow/dialog_keys.h"
#include "tests/game/flow/flow_world.h"

namespace bb::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class EndStates : public FlowWorld {
 protected:
  // The clear dialog opens about a second after the gate is reached; the extra 0.05 seconds steps
  // past that moment, so callers can read the dialog, the stars and the saved values straight
  // away.
  void Clear() {
    ui->LevelClear();
    Seconds(1.05f);
  }
  // The game-over routine from the death of the last heart.
  void LoseAllHearts() {
    // With one heart left, this single kill is the last death, so no respawns have to be played
    // through first.
    GameManager::_heart = 1;
    manager->KillPlayer();
    Seconds(3.05f);
  }
  void RunOutOfTime() {
    // Half a second of clock is gone early in the 1.6 seconds stepped, which leaves about 1.1
    // seconds for the game-over routine to put up its dialog.
    ui->currentTimer = 0.5f;
    Seconds(1.6f);
  }
};

TEST_F(EndStates, MoreTimeStartsTheTimerAtFourHundredAndThreeHundredLeftIsThreeStars) {
  // Stored before Build so that the timer starts with the extra hundred seconds: 300 + 100 = 400.
  PlayerPrefs::SetInt("MoreTime", 1);
  Build();
  EXPECT_EQ(ui->timerText->text, "400");
  EXPECT_EQ(ui->shownTimer(), 400);
  ui->currentTimer = 300;
  Clear();
  EXPECT_EQ(ui->stars(), 3);
}

TEST_F(EndStates, TheTimerShowsWholeSecondsRoundedUp) {
  Build();
  // One frame later a little under 1.5 is left, which rounds up to 2; cutting off the fraction
  // would show 1. In the same way 0.9 shows 1, not 0, so a zero on screen means the time is really
  // gone.
  ui->currentTimer = 1.5f;
  Frame();
  EXPECT_EQ(ui->timerText->text, "2");
  ui->currentTimer = 0.9f;
  Frame();
  EXPECT_EQ(ui->timerText->text, "1") << "the last second shows 1";
}

TEST_F(EndStates, RatingsAtTheExactThresholds) {
  struct Case {
    const char* name;
    float left;
    int stars;
  };
  // Out of 300 seconds, 225 is three quarters and 150 is half, and both limits belong to the
  // better rating. One star is the floor, even with nothing left.
  const Case cases[] = {{"exactly three quarters", 225, 3}, {"just under", 224.9f, 2}, {"exactly half", 150, 2},
                        {"just under half", 149.9f, 1}, {"nothing left", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    // The countdown stands still (the interface's frame step is off) so that the routine rates
    // exactly this time.
    ui->SetEnabled(false);
    ui->currentTimer = c.left;
    Clear();
    EXPECT_EQ(ui->openPanel(), ui->levelClearPanel);
    EXPECT_EQ(ui->stars(), c.stars);
    // The sprites count from zero: three stars use starSpr[2], one star uses starSpr[0].
    EXPECT_EQ(ui->starImg->sprite, ui->starSpr[static_cast<size_t>(c.stars - 1)]);
    // The next turn calls Build again, so this world's objects go first and the fixture's list is
    // emptied along with them.
    Runtime::Get().Reset();
    stars.clear();
  }
}

TEST_F(EndStates, LevelClearSavesStarsProgressAndCoins) {
  PlayerPrefs::SetInt("CurrentLevel", 7);
  PlayerPrefs::SetInt("Level", 9);
  PlayerPrefs::SetInt("Coin", 12);
  Build();
  // The running total replaces the stored coins: 40 is written over the 12, not added to it, which
  // would give 52. The 100 seconds set next are a third of 300, below half, hence one star and the
  // first sprite.
  GameManager::_gotCoin = 40;
  ui->currentTimer = 100;
  Clear();
  EXPECT_EQ(PlayerPrefs::GetInt("Star7"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 9) << "not the highest level: nothing unlocked";
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 8);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 40);
  EXPECT_EQ(ui->coinResultValue->text, "40");
  EXPECT_EQ(ui->starImg->sprite, ui->starSpr[0]);
}

// The store is not validated: a level number at the 32-bit limit stays there.
TEST_F(EndStates, ProgressAtTheLimitSaturates) {
  PlayerPrefs::SetInt("CurrentLevel", kMax);
  PlayerPrefs::SetInt("Level", kMax);
  Build();
  Clear();
  // One more than the largest int would overflow, which is undefined for signed numbers, so both
  // keys have to stay where they are.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), kMax);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), kMax);
}

TEST_F(EndStates, NextAndRetryAfterAClear) {
  PlayerPrefs::SetInt("CurrentLevel", 3);
  Build();
  Clear();
  // The clear has already moved CurrentLevel from 3 to 4, so going on must not add another one,
  // while a retry has to bring back the number that was cleared.
  ui->NextLevel();
  EXPECT_TRUE(SceneManager::hasPendingLoad());
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 4) << "next plays level 4";
  ui->RetryClearedLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3) << "retry plays the cleared level again";
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(EndStates, OutOfTimeIsNotADeathAndAContinueLeavesNoLimit) {
  PlayerPrefs::SetInt("Life", 3);
  PlayerPrefs::SetInt("MoreTime", 1);
  PlayerPrefs::SetInt("Coin", 150);
  Build();
  RunOutOfTime();
  EXPECT_FALSE(GameManager::isGameOver) << "a continue is offered: not over yet";
  EXPECT_EQ(ui->result(), UIManager::Result::Playing);
  EXPECT_FALSE(Dead());
  EXPECT_EQ(ui->openPanel(), ui->retrievePanel);
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  // The boosts are spent as soon as the clock runs out, before the player has answered the offer.
  EXPECT_EQ(PlayerPrefs::GetInt("Life"), 2) << "bought extras are used up";
  EXPECT_EQ(PlayerPrefs::GetInt("MoreTime"), 0);
  // The continue costs 100 coins, so 150 leaves 50. Running out of time took no heart, so the new
  // one comes on top of the three: 3 + 1 = 4.
  ui->Retrieve();
  EXPECT_EQ(GameManager::_heart, 4) << "one heart more than it had";
  EXPECT_EQ(GameManager::_gotCoin, 50);
  EXPECT_EQ(ui->openPanel(), nullptr);
  // Time runs again here, and five seconds is far longer than the first game over needed, so a
  // clock that could run out twice would show it.
  Seconds(5);
  EXPECT_EQ(ui->timerText->text, "0");
  EXPECT_FALSE(GameManager::isGameOver) << "it plays on";
  EXPECT_EQ(ui->openPanel(), nullptr) << "no second game over: the level has no limit now";
}

TEST_F(EndStates, AContinueAfterTheLastHeartGoesOnWithOneHeart) {
  // Exactly the price of a continue, the smallest sum that gets the offer; the test with 99 coins
  // covers the other side.
  PlayerPrefs::SetInt("Coin", 100);
  Build();
  LoseAllHearts();
  ASSERT_EQ(ui->openPanel(), ui->retrievePanel);
  ui->Retrieve();
  EXPECT_EQ(GameManager::_heart, 1);
  EXPECT_EQ(ui->lifeText->text, "x1");
  EXPECT_FALSE(Dead());
  EXPECT_FLOAT_EQ(X(player), manager->currentCheckPoint.x);
  // Read after the continue, so the comparison shows the clock moving again and not the time lost
  // before the death.
  const int before = ui->shownTimer();
  Seconds(2);
  EXPECT_LT(ui->shownTimer(), before) << "the timer runs again";
}

TEST_F(EndStates, AWatchedVideoAlsoAddsOneHeart) {
  Build();
  GameManager::_heart = 0;
  ui->ShowReward();
  // Called directly in place of a video watched to its end, so the test needs no ad. From no
  // hearts the reward leads to one, closes the dialog and sets time going again.
  ui->AdForLifeSeen();
  EXPECT_EQ(GameManager::_heart, 1);
  EXPECT_EQ(ui->openPanel(), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(EndStates, WithoutTheCoinsTheGameOverDialogSavesTheCoins) {
  // One coin short of the price, so the routine skips the offer and goes straight to the game-over
  // dialog.
  PlayerPrefs::SetInt("Coin", 99);
  Build();
  GameManager::_gotCoin = 99;
  LoseAllHearts();
  EXPECT_EQ(ui->openPanel(), ui->gameOverPanel);
  EXPECT_EQ(ui->result(), UIManager::Result::GameOver);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 99);
}

TEST_F(EndStates, DecliningTheContinueEndsTheGame) {
  PlayerPrefs::SetInt("Coin", 500);
  Build();
  LoseAllHearts();
  // Turning the offer down must cost nothing: the 500 coins stay, where accepting would take 100.
  ui->CloseRetrive();
  EXPECT_EQ(ui->openPanel(), ui->gameOverPanel);
  EXPECT_FALSE(ui->retrievePanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 500);
}

// Without a video ready (the ad front has none), whoever can pay is offered the paid continue,
// whatever the draw.
TEST_F(EndStates, WithoutAVideoThePaidContinueIsOfferedForEveryDraw) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the world is built, so each turn repeats the same draws, and the trace names
    // the seed that brings a failure back.
    Random::InitState(seed);
    PlayerPrefs::SetInt("Coin", 100);
    Build();
    LoseAllHearts();
    EXPECT_EQ(ui->openPanel(), ui->retrievePanel);
    Runtime::Get().Reset();
    stars.clear();
  }
}

// A continue bought with the coins left at the bottom of the range stays there.
TEST_F(EndStates, ContinuesSaturate) {
  PlayerPrefs::SetInt("Coin", 100);
  Build();
  LoseAllHearts();
  // Set only after the offer is up, since getting it takes 100 coins. Paying 100 from ten above
  // the minimum would land 90 below it, and a heart more than kMax would overflow; both must stop
  // at the limit.
  GameManager::_gotCoin = std::numeric_limits<int>::min() + 10;
  GameManager::_heart = kMax;
  ui->Retrieve();
  EXPECT_EQ(GameManager::_gotCoin, std::numeric_limits<int>::min());
  EXPECT_EQ(GameManager::_heart, kMax);
}

// The clock running out in the second between the gate and the clear dialog is no game over.
TEST_F(EndStates, TheGateWinsOverTheClockRunningOutMeanwhile) {
  PlayerPrefs::SetInt("Coin", 500);
  Build();
  // The clock would reach zero halfway through the second the clear routine waits. With 500 coins
  // stored, a wrongly started game over could show up as the continue offer, so both panels are
  // checked.
  ui->currentTimer = 0.5f;
  ui->LevelClear();
  Seconds(2);
  EXPECT_EQ(ui->openPanel(), ui->levelClearPanel);
  EXPECT_FALSE(ui->retrievePanel->activeSelf());
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
  ui->currentTimer = 0.5f;
  ui->GameOver();  // a game-over routine already under way when the gate is reached
  ui->LevelClear();
  // Time is set running again so that a game-over routine that was not stopped would get its
  // chance to open a dialog.
  Time::timeScale = 1;
  Seconds(2);
  EXPECT_FALSE(ui->retrievePanel->activeSelf());
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
}

TEST_F(EndStates, PauseStopsTimeAndResumeGoesOn) {
  Build();
  ui->Pause();
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  EXPECT_EQ(ui->openPanel(), ui->pausePanel);
  EXPECT_TRUE(ui->maskPanel->activeSelf());
  const float left = ui->currentTimer;
  // A second of frames with the time scale at 0 must leave the countdown exactly where it was.
  Seconds(1);
  EXPECT_FLOAT_EQ(ui->currentTimer, left);
  ui->Resume();
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_EQ(ui->openPanel(), nullptr);
  EXPECT_FALSE(ui->maskPanel->activeSelf());
}

// ---- the dialogs' keys --------------------------------------------------------------------------

class DialogKeysTest : public EndStates {
 protected:
  // One frame with the button down and one with it up, so that pressing the same key twice counts
  // as two presses and not as one long hold.
  void Press(InputButton b) {
    Input::SetButton(std::string(InputButtonName(b)), true);
    Frame();
    Input::SetButton(std::string(InputButtonName(b)), false);
    Frame();
  }
};

TEST_F(DialogKeysTest, PauseKeyPausesAndResumesBackResumesToo) {
  Build();
  ui->gameObject->AddComponent<DialogKeys>();
  Frame();
  Press(InputButton::Pause);
  EXPECT_EQ(ui->openPanel(), ui->pausePanel);
  Press(InputButton::Pause);
  EXPECT_EQ(ui->openPanel(), nullptr);
  // Opens the pause dialog a third time, so that Cancel has something to close.
  Press(InputButton::Pause);
  Press(InputButton::Cancel);
  EXPECT_EQ(ui->openPanel(), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(DialogKeysTest, NoPauseWhileLoadingOrAfterTheEnd) {
  Build();
  ui->gameObject->AddComponent<DialogKeys>();
  // GameLoad leaves the ready panel hidden, so hiding it here puts the interface in its loading
  // state without a level file.
  ui->readyPanel->SetActive(false);
  Press(InputButton::Pause);
  EXPECT_EQ(ui->openPanel(), nullptr);
  ui->readyPanel->SetActive(true);
  Clear();
  Press(InputButton::Pause);
  EXPECT_EQ(ui->openPanel(), ui->levelClearPanel);
}

TEST_F(DialogKeysTest, BackDeclinesTheContinue) {
  PlayerPrefs::SetInt("Coin", 100);
  Build();
  ui->gameObject->AddComponent<DialogKeys>();
  LoseAllHearts();
  ASSERT_EQ(ui->openPanel(), ui->retrievePanel);
  // Cancel acts as a refusal here: it leads on to the game-over dialog and does not just close the
  // offer and leave the player with no hearts.
  Press(InputButton::Cancel);
  EXPECT_EQ(ui->openPanel(), ui->gameOverPanel);
}

}  // namespace
}  // namespace bb::test
