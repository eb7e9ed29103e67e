// The coin shop on the shipped home screen: prices, refusals, the state labels, and its balance
// text against the home screen's.
#include "game/frontend/shop_manager.h"

#include <climits>

#include "tests/game/frontend/home_scene_fixture.h"

namespace bb::test {
namespace {

using Buy = void (ShopManager::*)();

// One row of the table: the stored values before, the purchase to call and the values expected
// after. Holding the purchase as a member pointer lets a single test body cover all three offers.
struct Purchase {
  const char* name;
  int coin, life, moreTime;  // before
  Buy buy;
  int coinAfter, lifeAfter, moreTimeAfter;
};
// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

class ShopPurchaseTest : public HomeSceneTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ShopPurchaseTest, TakesThePriceOnlyWhenTheConditionHolds) {
  const Purchase& p = GetParam();
  // Stored before the scene opens, so the managers start with these values.
  PlayerPrefs::SetInt("Coin", p.coin);
  PlayerPrefs::SetInt("Life", p.life);
  PlayerPrefs::SetInt("MoreTime", p.moreTime);
  OpenHome();
  OpenShop();
  (Shop()->*p.buy)();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), p.coinAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("Life"), p.lifeAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("MoreTime"), p.moreTimeAfter);
  // Read without running a frame: the purchase itself has to refresh the text.
  EXPECT_EQ(Shop()->coinText->text, std::to_string(p.coinAfter));
}

// The rows sit on both sides of each heart price: 300 buys and leaves 0, 299 is refused. Hearts
// are set, not added, so three hearts bought with four held leave 3. The names become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Offers, ShopPurchaseTest,
    ::testing::Values(
        Purchase{"ThreeHearts", 300, 0, 0, &ShopManager::Buy3Life, 0, 3, 0},
        Purchase{"ThreeHeartsShortOfCoins", 299, 0, 0, &ShopManager::Buy3Life, 299, 0, 0},
        Purchase{"ThreeHeartsAlreadyHeld", 900, 3, 0, &ShopManager::Buy3Life, 900, 3, 0},
        Purchase{"ThreeHeartsReplaceFour", 300, 4, 0, &ShopManager::Buy3Life, 0, 3, 0},
        Purchase{"FourHearts", 500, 2, 1, &ShopManager::Buy4Life, 0, 4, 1},
        Purchase{"FourHeartsShortOfCoins", 499, 2, 0, &ShopManager::Buy4Life, 499, 2, 0},
        Purchase{"FourHeartsAlreadyHeld", 900, 4, 0, &ShopManager::Buy4Life, 900, 4, 0},
        Purchase{"MoreTime", 1000, 0, 0, &ShopManager::BuyMoreTime, 700, 0, 1},
        Purchase{"MoreTimeAlreadyHeld", 1000, 0, 1, &ShopManager::BuyMoreTime, 1000, 0, 1},
        Purchase{"MoreTimeShortOfCoins", 10, 0, 0, &ShopManager::BuyMoreTime, 10, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class ShopTest : public HomeSceneTest {};

TEST_F(ShopTest, LabelsSwitchBetweenTheHeartOffers) {
  PlayerPrefs::SetInt("Coin", 500);
  OpenHome();
  OpenShop();
  EXPECT_EQ(Label(1), "Purchase");
  EXPECT_EQ(Label(2), "Purchase");
  EXPECT_EQ(Label(3), "Purchase");
  // Spends all 500 coins, so each later purchase needs its own AddCoin(300).
  Shop()->Buy4Life();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
  EXPECT_EQ(Label(1), "Purchase");
  EXPECT_EQ(Label(2), "Purchased");
  Shop()->AddCoin(300);
  Shop()->Buy3Life();
  EXPECT_EQ(Label(1), "Purchased");
  EXPECT_EQ(Label(2), "Purchase");
  EXPECT_EQ(Label(3), "Purchase");
  Shop()->AddCoin(300);
  Shop()->BuyMoreTime();
  EXPECT_EQ(Label(3), "Purchased");
}

// No purchase is made here, so the labels must come from the stored values.
TEST_F(ShopTest, ExtrasHeldAtStartShowAsPurchased) {
  PlayerPrefs::SetInt("Life", 4);
  PlayerPrefs::SetInt("MoreTime", 1);
  OpenHome();
  OpenShop();
  EXPECT_EQ(Label(1), "Purchase");
  EXPECT_EQ(Label(2), "Purchased");
  EXPECT_EQ(Label(3), "Purchased");
}

TEST_F(ShopTest, APurchaseUpdatesTheShopsBalanceButNotTheHomeTextUntilItsNextUpdate) {
  PlayerPrefs::SetInt("Coin", 800);
  OpenHome();
  OpenShop();
  Shop()->Buy4Life();
  EXPECT_EQ(Shop()->coinText->text, "300");
  EXPECT_EQ(Home()->coinText->text, "800");
  Home()->UpdateCoin();
  EXPECT_EQ(Home()->coinText->text, "300");
}

TEST_F(ShopTest, ClosingTheShopBringsTheHomeBalanceUpToDate) {
  PlayerPrefs::SetInt("Coin", 800);
  OpenHome();
  Home()->policyPanel->SetActive(false);
  OpenShop();
  Shop()->Buy3Life();
  // Goes through the close button, because closing is what refreshes the home text: 800 - 300 =
  // 500.
  ASSERT_TRUE(EventSystem::ClickByName("ShopCloseButton"));
  EXPECT_FALSE(Home()->shopPanel->activeSelf());
  EXPECT_EQ(Home()->coinText->text, "500");
}

// Refused for want of coins, a purchase says why on the note line and shows the price it lacks
// in red; a refusal for an extra already held says nothing (its label reads "Purchased").
TEST_F(ShopTest, APurchaseShortOfCoinsSaysSoForTwoSecondsAndItsPriceIsRed) {
  // 400 lies between the two heart prices, so just one of them is out of reach.
  PlayerPrefs::SetInt("Coin", 400);
  OpenHome();
  OpenShop();
  Frames(1);
  const std::string note = Shop()->noticeText->text;
  EXPECT_NE(Shop()->priceText2->color, Shop()->priceText1->color) << "500 is out of reach, 300 is not";
  Shop()->Buy4Life();
  EXPECT_EQ(Shop()->noticeText->text, ShopManager::kNotEnoughCoins);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 400);
  // Two seconds at 60 frames each, plus 2 spare frames to get past the end: 122.
  Frames(int(ShopManager::kNoticeSeconds * 60) + 2);
  EXPECT_EQ(Shop()->noticeText->text, note);
  // The 400 coins would cover the 300 asked, so holding the extra is the only ground for refusal.
  PlayerPrefs::SetInt("MoreTime", 1);
  Shop()->BuyMoreTime();
  EXPECT_EQ(Shop()->noticeText->text, note);
}

TEST_F(ShopTest, CoinSumsSaturateAtTheStoreLimits) {
  PlayerPrefs::SetInt("Coin", INT_MAX - 5);
  OpenHome();
  OpenShop();
  // A plain int sum would overflow here, which is undefined in C++; the balance has to stop at
  // INT_MAX.
  Shop()->AddCoin(100);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), INT_MAX);
  // Written behind the open shop's back: SubCoin must start from the stored value, not from a
  // remembered balance.
  PlayerPrefs::SetInt("Coin", INT_MIN + 5);
  Shop()->SubCoin(100);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), INT_MIN);
}

}  // namespace
}  // namespace bb::test
