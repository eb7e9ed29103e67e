#pragma once
// An orthographic camera looking down the z axis. Screen points are logical view pixels
// (0..pixelWidth, 0..pixelHeight) with y up; their z is the distance in front of the camera.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bb {

class Camera : public Component {
 public:
  float orthographicSize = 5.625f;  // half the view height in units: 180 px at 16 px per unit
  Color backgroundColor{0.36f, 0.58f, 0.98f, 1};
  float depth = -1;  // among several cameras, the lowest draws first

  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera on the object tagged "MainCamera", else the first enabled camera; null
  // when there is none.
  static Camera* main();
  // Enabled cameras, in creation order.
  static const std::vector<Camera*>& allCameras();

  float aspect() const;     // width / height of the fixed view: 16:9
  int pixelWidth() const;   // 320
  int pixelHeight() const;  // 180
  float pixelsPerUnit() const;  // view pixels per world unit (16 at the default size)
  // World-space box of what the camera sees (z extent zero).
  Bounds viewBounds() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
};

}  // namespace bb
