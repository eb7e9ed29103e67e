/*
 * Sells extra lives and extra time for coins; the balance and the purchases live as integers in
 * PlayerPrefs, not in the component. A buy method first checks that the extra is not already held,
 * then asks CanPay, charges through SubCoin, stores the purchase and refreshes the labels. Update
 * recolours the prices from the stored balance each frame and runs down the notice that CanPay
 * starts. The balance text changes only through UpdateCoin, which Start does not call.
 */
#include "game/frontend/shop_manager.h"

#include <string>
#include <utility>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/core/saturating.h"

namespace bb {
namespace {
void SetText(Text* t, const char* value) {
  if (t) t->text = value;
}
const Color kRefused{0.80f, 0.12f, 0.10f, 1};
const Color kInk{0.13f, 0.08f, 0.12f, 1};
}  // namespace

void ShopManager::Start() {
  // Keeps the note line's own wording before a refusal can overwrite it, since Update restores the
  // line from this copy.
  if (noticeText) _note = noticeText->text;
  UpdatePurchaseText();
}

void ShopManager::Update() {
  const int coin = PlayerPrefs::GetInt("Coin");
  const std::pair<Text*, int> prices[] = {{priceText1, kThreeLivesPrice}, {priceText2, kFourLivesPrice}, {priceText3, kMoreTimePrice}};
  for (const auto& [text, price] : prices)
    if (text) text->color = coin < price ? kRefused : kInk;
  if (_noticeLeft <= 0) return;
  // Unscaled time lets the notice run out even while the time scale is 0.
  _noticeLeft -= Time::unscaledDeltaTime;
  if (_noticeLeft <= 0 && noticeText) {
    noticeText->text = _note;
    noticeText->color = kInk;
  }
}

bool ShopManager::CanPay(int price) {
  if (PlayerPrefs::GetInt("Coin") >= price) return true;
  if (noticeText) {
    noticeText->text = kNotEnoughCoins;
    noticeText->color = kRefused;
  }
  // Each refusal restarts the full time, so repeated clicks keep the notice up.
  _noticeLeft = kNoticeSeconds;
  return false;
}

void ShopManager::UpdatePurchaseText() {
  SetText(purchaseText3, PlayerPrefs::GetInt("MoreTime") != 0 ? "Purchased" : "Purchase");
  const int life = PlayerPrefs::GetInt("Life");
  if (life == 3) {
    SetText(purchaseText1, "Purchased");
    SetText(purchaseText2, "Purchase");
  } else if (life == 4) {
    SetText(purchaseText1, "Purchase");
    SetText(purchaseText2, "Purchased");
  }
}

void ShopManager::UpdateCoin() {
  if (coinText) coinText->text = std::to_string(PlayerPrefs::GetInt("Coin"));
}

void ShopManager::AddCoin(int _add) {
  PlayerPrefs::SetInt("Coin", SaturatingAdd(PlayerPrefs::GetInt("Coin"), _add));
  UpdateCoin();
}

// Does not test the balance itself: the buy methods go through CanPay first.
void ShopManager::SubCoin(int _sub) {
  PlayerPrefs::SetInt("Coin", SaturatingSub(PlayerPrefs::GetInt("Coin"), _sub));
  UpdateCoin();
}

void ShopManager::Buy3Life() {
  // The order of the two tests matters: CanPay also shows the notice, so an extra already held
  // must return before it is asked. With exactly 300 coins the purchase goes through and leaves 0;
  // with 299 nothing is charged.
  if (PlayerPrefs::GetInt("Life") == 3 || !CanPay(kThreeLivesPrice)) return;
  SubCoin(kThreeLivesPrice);
  PlayerPrefs::SetInt("Life", 3);
  UpdatePurchaseText();
}

void ShopManager::Buy4Life() {
  if (PlayerPrefs::GetInt("Life") == 4 || !CanPay(kFourLivesPrice)) return;
  SubCoin(kFourLivesPrice);
  PlayerPrefs::SetInt("Life", 4);
  UpdatePurchaseText();
}

void ShopManager::BuyMoreTime() {
  if (PlayerPrefs::GetInt("MoreTime") != 0 || !CanPay(kMoreTimePrice)) return;
  SubCoin(kMoreTimePrice);
  PlayerPrefs::SetInt("MoreTime", 1);
  UpdatePurchaseText();
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<ShopManager>("ShopManager")
      .Field("coinText", &ShopManager::coinText)
      .Field("purchaseText1", &ShopManager::purchaseText1)
      .Field("purchaseText2", &ShopManager::purchaseText2)
      .Field("purchaseText3", &ShopManager::purchaseText3)
      .Field("noticeText", &ShopManager::noticeText)
      .Field("priceText1", &ShopManager::priceText1)
      .Field("priceText2", &ShopManager::priceText2)
      .Field("priceText3", &ShopManager::priceText3)
      .Method("UpdatePurchaseText", &ShopManager::UpdatePurchaseText)
      .Method("UpdateCoin", &ShopManager::UpdateCoin)
      .Method("AddCoin", &ShopManager::AddCoin)
      .Method("SubCoin", &ShopManager::SubCoin)
      .Method("Buy3Life", &ShopManager::Buy3Life)
      .Method("Buy4Life", &ShopManager::Buy4Life)
      .Method("BuyMoreTime", &ShopManager::BuyMoreTime);
}

}  // namespace bb
