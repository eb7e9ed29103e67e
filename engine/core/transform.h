#pragma once
// Position, rotation (Euler degrees) and scale relative to the parent, and the tree of children.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bb {

// Affine 3D transform as a 3×3 linear part plus translation.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 t;
  Vector3 Point(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
  }
  Vector3 Vector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Affine operator*(const Affine& o) const;
  Affine Inverse() const;
  static Affine TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
};

class Transform : public Component {
 public:
  Vector3 localPosition() const { return _localPosition; }
  Vector3 localEulerAngles() const { return _localEuler; }
  Vector3 localScale() const { return _localScale; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  void SetLocalEulerAngles(Vector3 e) { _localEuler = e; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Vector3 eulerAngles() const;  // sum along the parent chain (exact for the game's z-only turns)
  void SetEulerAngles(Vector3 worldEuler);
  Vector3 lossyScale() const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDelta) { _localEuler += eulerDelta; }

  // World directions of the local axes.
  Vector3 right() const;
  Vector3 up() const;
  Vector3 forward() const;

  Affine localToWorldMatrix() const;
  Affine worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().Point(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().Point(p); }
  Vector3 TransformDirection(Vector3 d) const;

  Transform* parent() const { return _parent; }
  Transform* root();
  // Keeps the world position (and turn and scale) by default, like the common engines.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;

 private:
  friend class GameObject;
  friend class Runtime;
  Vector3 _localPosition;
  Vector3 _localEuler;
  Vector3 _localScale{1, 1, 1};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace bb
