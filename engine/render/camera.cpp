/*
 * Keeps a shared list of enabled cameras and converts points between world, screen and viewport
 * space. OnEnable and OnDisable maintain the list, which main searches. The conversions place the
 * camera's position at the centre of the view and scale by pixelsPerUnit; the viewport pair is
 * built on the screen pair, so a change there carries over.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/render/screen.h"

namespace bb {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  auto& all = Cameras();
  // Enabling twice must not list the camera twice.
  if (std::find(all.begin(), all.end(), this) != all.end()) return;
  // Creation order, whatever order they were enabled in.
  auto at = std::upper_bound(all.begin(), all.end(), this,
                             [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  all.insert(at, this);
}

void Camera::OnDisable() {
  auto& all = Cameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

// A tagged camera wins wherever it stands in the list; otherwise the earliest created active one
// is returned.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// By default 180 / (2 * 5.625) = 16. A size of zero or less uses the fixed scale, which avoids
// dividing by zero.
float Camera::pixelsPerUnit() const {
  return orthographicSize > 0 ? float(Screen::height()) / (2 * orthographicSize) : Screen::kPixelsPerUnit;
}

Bounds Camera::viewBounds() const {
  Vector3 p = transform->position();
  // Extents are half sizes: 5.625 * 320 / 180 = 10 units across and 5.625 up.
  return {{p.x, p.y, p.z}, {orthographicSize * aspect(), orthographicSize, 0}};
}

// With the camera at the origin and default size, world (1, 0) lands on screen (176, 90).
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector3 p = transform->position();
  float ppu = pixelsPerUnit();
  return {(w.x - p.x) * ppu + float(pixelWidth()) / 2, (w.y - p.y) * ppu + float(pixelHeight()) / 2, w.z - p.z};
}

// Exact inverse of WorldToScreenPoint apart from rounding, so both must change together.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Vector3 p = transform->position();
  float ppu = pixelsPerUnit();
  return {p.x + (s.x - float(pixelWidth()) / 2) / ppu, p.y + (s.y - float(pixelHeight()) / 2) / ppu, p.z + s.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Vector3 s = WorldToScreenPoint(w);
  // The view spans 0 to 1 on both axes; z stays a distance in world units.
  return {s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  return ScreenToWorldPoint({v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z});
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

}  // namespace bb
