/*
 * Spaces the active icons evenly about centerX, so hidden ones leave no gap.
 */
#include "game/frontend/icon_row.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/rect_transform.h"

namespace bb {

void IconRow::Arrange() {
  int shown = 0;
  for (GameObject* icon : icons)
    if (icon && icon->activeSelf()) ++shown;
  int i = 0;
  for (GameObject* icon : icons) {
    if (!icon || !icon->activeSelf()) continue;
    // With 3 shown, spacing 100 and centerX 0, they land at -100, 0 and 100; a single icon sits on
    // centerX.
    if (auto* rt = icon->GetComponent<RectTransform>())
      rt->anchoredPosition.x = centerX + (float(i) - float(shown - 1) / 2) * spacing;
    ++i;
  }
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<IconRow>("IconRow")
      .Field("icons", &IconRow::icons)
      .Field("spacing", &IconRow::spacing)
      .Field("centerX", &IconRow::centerX);
}

}  // namespace bb
