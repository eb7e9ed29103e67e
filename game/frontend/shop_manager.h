#pragma once
// The coin shop: three hearts per level (300 coins), four hearts per level (500) and 100 s more per
// level (300). The extras live in the preferences ("Life", "MoreTime") until the next game over.
// A purchase updates the shop's own balance text only; the home screen's follows at its next
// UpdateCoin(). A purchase refused for want of coins says so: `noticeText` shows "NOT ENOUGH
// COINS" in red for two seconds, and every price the balance cannot pay stands in red.
#include <string>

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
  Text* noticeText = nullptr;     // the shop's note line, where a refusal is told
  Text* priceText1 = nullptr;
  Text* priceText2 = nullptr;
  Text* priceText3 = nullptr;

  static constexpr float kNoticeSeconds = 2;
  static constexpr const char* kNotEnoughCoins = "NOT ENOUGH COINS";

  void Start() override;
  void Update() override;

  void UpdatePurchaseText();
  void UpdateCoin();
  void AddCoin(int _add);
  void SubCoin(int _sub);
  void Buy3Life();
  void Buy4Life();
  void BuyMoreTime();

 private:
  // False, after telling the player, when the balance is short of `price`.
  bool CanPay(int price);
  std::string _note;       // the note line's own text, back once the notice has been read
  float _noticeLeft = 0;   // seconds, unscaled
};

}  // namespace bb
