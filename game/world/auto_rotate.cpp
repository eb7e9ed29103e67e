#include "game/world/auto_rotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace bb {
namespace {

struct Mat3 {
  float m[3][3];
  Mat3 operator*(const Mat3& o) const {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  Mat3 Transposed() const {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
};

// Same rotation order as the transform (z, then x, then y).
Mat3 FromEuler(Vector3 e) {
  Affine a = Affine::TRS({}, e, {1, 1, 1});
  Mat3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][j];
  return r;
}

Vector3 ToEuler(const Mat3& r) {
  // R = Ry Rx Rz: r[1][2] = -sin x; r[0][2], r[2][2] carry y; r[1][0], r[1][1] carry z.
  float sx = std::clamp(-r.m[1][2], -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(r.m[0][2], r.m[2][2]);
    z = std::atan2(r.m[1][0], r.m[1][1]);
  } else {  // looking straight up or down: put the whole turn on y
    y = std::atan2(-r.m[2][0], r.m[0][0]);
    z = 0;
  }
  auto deg = [](float rad) { return Mathf::Repeat(rad * Mathf::Rad2Deg, 360.f); };
  return {deg(x), deg(y), deg(z)};
}

int SoleAxis(Vector3 v) {
  int axis = -1;
  const float c[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i)
    if (c[i] != 0) {
      if (axis >= 0) return -2;
      axis = i;
    }
  return axis;
}

}  // namespace

void AutoRotate::Update() {
  Vector3 delta = RotationSpeed * Time::deltaTime;
  Vector3 local = transform->localEulerAngles();
  // A turn about the one axis the object is already turned about is plain addition, exactly, in
  // either space when there is no turned parent; the general case composes matrices.
  int d = SoleAxis(delta), l = SoleAxis(local);
  bool parentTurned = false;
  for (Transform* p = transform->parent(); p; p = p->parent())
    if (!(p->localEulerAngles() == Vector3{})) parentTurned = true;
  if (d == -1) return;
  if (d >= 0 && (l == -1 || l == d) && (RotationSpace == Space::Self || !parentTurned)) {
    transform->SetLocalEulerAngles(local + delta);
    return;
  }
  Mat3 r = FromEuler(local);
  Mat3 turn = FromEuler(delta);
  if (RotationSpace == Space::Self) {
    r = r * turn;
  } else {
    Mat3 parent = FromEuler({});
    for (Transform* p = transform->parent(); p; p = p->parent()) parent = FromEuler(p->localEulerAngles()) * parent;
    r = parent.Transposed() * turn * parent * r;
  }
  transform->SetLocalEulerAngles(ToEuler(r));
}

BB_REGISTER_TYPES {
  TypeRegistry::Enum<Space>({{"World", Space::World}, {"Self", Space::Self}});
  TypeRegistry::Component<AutoRotate>("AutoRotate")
      .Field("RotationSpace", &AutoRotate::RotationSpace)
      .Field("RotationSpeed", &AutoRotate::RotationSpeed);
}

}  // namespace bb
