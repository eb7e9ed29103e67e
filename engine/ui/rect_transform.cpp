/*
 * Computes layout boxes on demand by recursing up the hierarchy to a canvas. canvasRect and
 * CanvasRectOf call each other, one level up at a time, and nothing is cached, so a changed anchor
 * or parent shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/canvas.h"

namespace bb {

Rect RectTransform::CanvasRectOf(const GameObject* object) {
  if (!object) return {};
  if (auto* rt = object->GetComponent<RectTransform>()) return rt->canvasRect();
  if (auto* c = object->GetComponent<Canvas>()) return c->rect();
  Transform* parent = object->transform->parent();
  // Without a canvas or RectTransform anywhere above, the recursion ends in a default Rect.
  return parent ? CanvasRectOf(parent->gameObject) : Rect{};
}

Rect RectTransform::canvasRect() const {
  Rect parentBox;
  if (auto* c = gameObject->GetComponent<Canvas>()) {
    // The canvas's own box is the whole canvas, whatever its RectTransform says.
    return c->rect();
  }
  if (Transform* p = transform->parent()) parentBox = CanvasRectOf(p->gameObject);
  Vector2 aMin{parentBox.x + anchorMin.x * parentBox.width, parentBox.y + anchorMin.y * parentBox.height};
  Vector2 aMax{parentBox.x + anchorMax.x * parentBox.width, parentBox.y + anchorMax.y * parentBox.height};
  // With a parent 200 wide at x 0, anchors 0 to 1, sizeDelta.x -20 and pivot 0.5, the width is
  // 180, the reference point 100 and the left edge 100 - 90 = 10.
  Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
  Vector2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
  Vector2 at = ref + anchoredPosition;
  return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  Rect r = canvasRect();
  return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Canvas* RectTransform::canvas() const { return gameObject->GetComponentInParent<Canvas>(); }

BB_REGISTER_TYPES {
  TypeRegistry::Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace bb
