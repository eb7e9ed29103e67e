#pragma once
// The coin shop: three hearts per level (300 coins), four hearts per level (500) and 100 s more per
// level (300). The extras live in the preferences ("Life", "MoreTime") until the next game over.
// A purchase updates the shop's own balance text only; the home screen's follows at its next
// UpdateCoin().
#include "engine/core/behaviour.h"

namespace bb {

class Text;

class ShopManager : public Behaviour {
 public:
  static constexpr int kThreeLivesPrice = 300;
  static constexpr int kFourLivesPrice = 500;
  static constexpr int kMoreTimePrice = 300;

  Text* coinText = nullptr;
  Text* purchaseText1 = nullptr;  // three hearts
  Text* purchaseText2 = nullptr;  // four hearts
  Text* purchaseText3 = nullptr;  // more time

  void Start() override;

  void UpdatePurchaseText();
  void UpdateCoin();
  void AddCoin(int _add);
  void SubCoin(int _sub);
  void Buy3Life();
  void Buy4Life();
  void BuyMoreTime();
};

}  // namespace bb
