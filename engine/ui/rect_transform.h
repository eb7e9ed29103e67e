#pragma once
// The layout box of an interface object, carried next to its Transform. The box is computed from
// the parent's box (the nearest ancestor with a RectTransform, or the canvas): anchors are
// fractions of the parent's box, the pivot a fraction of this box, and
//   size = (anchorMax - anchorMin) x parent size + sizeDelta,
//   pivot point = the anchors' reference point (between anchorMin and anchorMax by the pivot)
//                 + anchoredPosition.
// The Transform's z rotation and scale turn and scale the drawing about the pivot; its position
// is not used by the layout.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bb {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // The box relative to the pivot point, as the common engines report it.
  Rect rect() const;
  // The box in canvas pixels (origin bottom-left of the canvas, y up).
  Rect canvasRect() const;
  Canvas* canvas() const;

  // The box of an interface object in canvas pixels: its RectTransform's, or, without one, its
  // parent's box (such objects stretch over their parent).
  static Rect CanvasRectOf(const GameObject* object);
};

}  // namespace bb
