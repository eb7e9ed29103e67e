#include "game/frontend/shop_manager.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/core/saturating.h"

namespace bb {
namespace {
void SetText(Text* t, const char* value) {
  if (t) t->text = value;
}
}  // namespace

void ShopManager::Start() { UpdatePurchaseText(); }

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

void ShopManager::SubCoin(int _sub) {
  PlayerPrefs::SetInt("Coin", SaturatingSub(PlayerPrefs::GetInt("Coin"), _sub));
  UpdateCoin();
}

void ShopManager::Buy3Life() {
  if (PlayerPrefs::GetInt("Coin") < kThreeLivesPrice || PlayerPrefs::GetInt("Life") == 3) return;
  SubCoin(kThreeLivesPrice);
  PlayerPrefs::SetInt("Life", 3);
  UpdatePurchaseText();
}

void ShopManager::Buy4Life() {
  if (PlayerPrefs::GetInt("Coin") < kFourLivesPrice || PlayerPrefs::GetInt("Life") == 4) return;
  SubCoin(kFourLivesPrice);
  PlayerPrefs::SetInt("Life", 4);
  UpdatePurchaseText();
}

void ShopManager::BuyMoreTime() {
  if (PlayerPrefs::GetInt("Coin") < kMoreTimePrice || PlayerPrefs::GetInt("MoreTime") != 0) return;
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
      .Method("UpdatePurchaseText", &ShopManager::UpdatePurchaseText)
      .Method("UpdateCoin", &ShopManager::UpdateCoin)
      .Method("AddCoin", &ShopManager::AddCoin)
      .Method("SubCoin", &ShopManager::SubCoin)
      .Method("Buy3Life", &ShopManager::Buy3Life)
      .Method("Buy4Life", &ShopManager::Buy4Life)
      .Method("BuyMoreTime", &ShopManager::BuyMoreTime);
}

}  // namespace bb
