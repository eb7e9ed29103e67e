#pragma once
// The root of an interface: a screen-space overlay drawn after the world, laid out in reference
// pixels. The reference resolution is scaled uniformly to fit the logical view; the other axis
// grows to fill it, so anchors at the edges stay at the edges.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bb {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{320, 180};
  int sortingOrder = 0;  // higher canvases draw later, on top

  void OnEnable() override;
  void OnDisable() override;

  // View pixels per reference pixel.
  float scaleFactor() const;
  // The canvas's own rectangle in reference pixels: origin bottom-left, y up.
  Rect rect() const;
  // Logical view pixels (y up) to canvas pixels and back.
  Vector2 ViewToCanvas(Vector2 viewPixel) const;
  Vector2 CanvasToView(Vector2 canvasPixel) const;

  // Enabled canvases in drawing order (sorting order, then creation order).
  static std::vector<Canvas*> ordered();
};

}  // namespace bb
