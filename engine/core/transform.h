#pragma once
// Position, rotation (Euler degrees) and scale relative to the parent, and the tree of children.
//
// Every write to a transform's local position, rotation or scale, or to its parent, raises its
// change stamp and logs it with its whole subtree for the engine systems that keep world-space
// copies (physics, culling), which re-read exactly what the log names.
#include <cstdint>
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

class TransformChangeReader;

class Transform : public Component {
 public:
  ~Transform() override;

  Vector3 localPosition() const { return _localPosition; }
  Vector3 localEulerAngles() const { return _localEuler; }
  Vector3 localScale() const { return _localScale; }
  // Writing the value a transform already has (bit for bit) is no change.
  void SetLocalPosition(Vector3 p);
  void SetLocalEulerAngles(Vector3 e);
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Vector3 eulerAngles() const;  // sum along the parent chain (exact for the game's z-only turns)
  void SetEulerAngles(Vector3 worldEuler);
  Vector3 lossyScale() const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDelta) { SetLocalEulerAngles(_localEuler + eulerDelta); }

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

  // Raised by every change to the world pose: a write to the local position, rotation, scale or
  // parent of this transform or of any ancestor. Equal stamps mean an unchanged pose.
  uint64_t changeStamp() const;
  // Raised only when this transform or an ancestor is put under another parent.
  uint64_t hierarchyStamp() const;

  // Engine bookkeeping, not for game code: the first collider record and the first culling slot
  // built from this transform (-1: none); the physics world and the culling grid chain the rest.
  int _physicsHook = -1;
  int _cullingHook = -1;

 private:
  friend class GameObject;
  friend class Runtime;
  friend class TransformChangeReader;
  void Changed(bool reparented = false);
  void LogSubtree();
  const Affine& WorldMatrix() const;
  Vector3 _localPosition;
  Vector3 _localEuler;
  Vector3 _localScale{1, 1, 1};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  uint64_t _stamp = 0, _parentStamp = 0;
  uint64_t _logIndex = ~uint64_t{0};  // where it stands in the change log (absolute)
  uint32_t _logSeal = 0;              // the log's seal when this subtree was last logged
  mutable Affine _world;                     // the world matrix, as of
  mutable uint64_t _worldStamp = ~uint64_t{0};  // this change stamp (none yet)
};

namespace detail {
// The change log: transforms of the running scene whose world pose may have changed, each at most
// once. A read by any reader "seals" what is there, so a transform written again is logged anew.
struct TransformChangeLog {
  std::vector<Transform*> entries;  // null: destroyed, or logged again further on
  uint64_t base = 0;                // absolute index of entries[0]
  uint32_t seal = 1;
  uint64_t sealedAt = 0;
  uint64_t clock = 0;
  std::vector<TransformChangeReader*> readers;
  uint64_t end() const { return base + entries.size(); }
  void Sealed();
  void Trim();
};
inline TransformChangeLog g_transformChanges;
}  // namespace detail

// One consumer of the change log (the physics world, the culling grid). Each transform logged
// since its last read is handed over once, whatever number of writes it took.
class TransformChangeReader {
 public:
  // At most this many transforms wait in the log; a reader that falls more than half as far behind
  // is told to re-read everything instead.
  static constexpr size_t kMaxLogged = size_t{1} << 20;

  TransformChangeReader();
  ~TransformChangeReader();
  TransformChangeReader(const TransformChangeReader&) = delete;
  TransformChangeReader& operator=(const TransformChangeReader&) = delete;

  bool HasNews() const { return _overflowed || _cursor != detail::g_transformChanges.end(); }
  // Lets go of what is logged, for a reader with no use for it now (nothing is drawn): the next
  // Read returns false, so the reader re-reads everything then.
  void Skip() {
    if (!HasNews()) return;
    _overflowed = true;
    _cursor = detail::g_transformChanges.end();
    detail::g_transformChanges.Sealed();
  }
  // Calls fn(Transform*) for each transform logged since the last read. False when the reader fell
  // too far behind: then fn saw nothing and the reader must re-read all it keeps.
  template <class F>
  bool Read(F&& fn) {
    auto& log = detail::g_transformChanges;
    if (_overflowed) {
      _overflowed = false;
      _cursor = log.end();
      log.Sealed();
      return false;
    }
    const uint64_t end = log.end();
    for (uint64_t i = _cursor; i < end; ++i)
      if (Transform* t = log.entries[static_cast<size_t>(i - log.base)]) fn(t);
    _cursor = end;
    log.Sealed();
    return true;
  }

 private:
  friend struct detail::TransformChangeLog;
  friend class Transform;
  uint64_t _cursor;
  bool _overflowed = false;
};

}  // namespace bb
