#pragma once
// The backdrop behind the level: one of five pictures, chosen by the level number.
#include "engine/core/behaviour.h"

namespace bb {

class Sprite;
class SpriteRenderer;

enum class Backdrop { Unchanged, Jungle, Cave, Snow, Desert, Castle };
// Which picture a level number shows; Unchanged below 0 and above 100.
Backdrop BackdropForLevel(int level);

class BackgroundManager : public Behaviour {
 public:
  SpriteRenderer* layerBg = nullptr;
  Sprite* jungleBg = nullptr;
  Sprite* caveBg = nullptr;
  Sprite* snowBg = nullptr;
  Sprite* desertBg = nullptr;
  Sprite* castleBg = nullptr;

  void Awake() override;
  void Start() override;
};

}  // namespace bb
