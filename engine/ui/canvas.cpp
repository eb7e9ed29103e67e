/*
 * Keeps the list of enabled canvases, puts them in drawing order and converts between view pixels
 * and reference pixels. The conversions and rect() go through scaleFactor, which reads the screen
 * size on each call, so a resized view needs no notice.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/render/screen.h"

namespace bb {
namespace {
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

void Canvas::OnEnable() {
  auto& all = Canvases();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() {
  auto& all = Canvases();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Canvas::scaleFactor() const {
  // A reference size of zero or less falls back to the view's own, giving that axis a ratio of 1.
  float rw = referenceResolution.x > 0 ? referenceResolution.x : float(Screen::width());
  float rh = referenceResolution.y > 0 ? referenceResolution.y : float(Screen::height());
  // The smaller ratio lets the whole reference area fit: a 640x480 view with a 320x180 reference
  // gives min(2, 2.67) = 2, and rect() becomes 320x240.
  return std::min(float(Screen::width()) / rw, float(Screen::height()) / rh);
}

Rect Canvas::rect() const {
  float s = scaleFactor();
  return {0, 0, float(Screen::width()) / s, float(Screen::height()) / s};
}

Vector2 Canvas::ViewToCanvas(Vector2 v) const { return v / scaleFactor(); }
Vector2 Canvas::CanvasToView(Vector2 c) const { return c * scaleFactor(); }

std::vector<Canvas*> Canvas::ordered() {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvases())
    if (c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // The tie-break keeps equal canvases in a fixed order, however they were switched on and off.
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return out;
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace bb
