#include "game/level/open_game.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/level_loader.h"

namespace bb {
namespace {
constexpr int kMargin = 16;  // canvas pixels kept clear at the banner's two ends together
}  // namespace

void OpenGame::Awake() {
  if (levelText) {
    // A designer's file name can be longer than the banner: it is cut, the READY is not.
    const std::string ready = " READY!!!";
    const BitmapFont& font = levelText->usedFont();
    const int scale = std::max(1, levelText->fontSize);
    const float room = RectTransform::CanvasRectOf(levelText->gameObject).width - float(kMargin) -
                       float(TextWidth(ready, font) * scale);
    levelText->text = FitWithEllipsis(LevelLoader::LevelTitle(PlayerPrefs::GetInt("CurrentLevel")), font, room, scale) + ready;
  }
  StartCoroutine(Disable());
}

Routine OpenGame::Disable() {
  co_await WaitForSeconds(2);
  // The words go as the halves part: riding up with the top half they slid under the HUD.
  if (levelText) levelText->SetEnabled(false);
  if (_top) {
    Vector2 p = _top->anchoredPosition;
    StartCoroutine(MoveObject(_top, p, p + Vector2(0, 500), _time));
  }
  if (_bottom) {
    Vector2 p = _bottom->anchoredPosition;
    StartCoroutine(MoveObject(_bottom, p, p - Vector2(0, 500), _time));
  }
  co_await WaitForSeconds(0.5f);
  // Also ends the slides if they are still running.
  gameObject->SetActive(false);
}

Routine OpenGame::MoveObject(RectTransform* thisTransform, Vector2 startPos, Vector2 endPos, float /*time*/) {
  float i = 0;
  // Progress per second: a _time of 0.25 gives 4, so a frame of 0.05 s adds 0.2 to i. A zero or
  // negative _time gives 0, which the loop takes as finishing at once.
  const float rate = _time > 0 ? 1.0f / _time : 0;
  while (i < 1) {
    // A zero duration ends the slide in its first frame, even while time stands still.
    i = rate > 0 ? i + Time::deltaTime * rate : 1;
    thisTransform->anchoredPosition = Vector2::Lerp(startPos, endPos, i);
    if (i >= 1) break;
    co_await NextFrame{};
  }
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<OpenGame>("OpenGame")
      .Field("_top", &OpenGame::_top)
      .Field("_bottom", &OpenGame::_bottom)
      .Field("levelText", &OpenGame::levelText)
      .Field("_time", &OpenGame::_time);
}

}  // namespace bb
