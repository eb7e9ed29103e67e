#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"

namespace bb {

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  r.t = Point(o.t);
  return r;
}

Affine Affine::Inverse() const {
  Affine r;
  const auto& a = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  if (std::fabs(det) < 1e-12f) return r;  // a zero scale has no inverse; identity keeps callers finite
  float inv = 1.f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  Vector3 t = r.Vector(this->t);
  r.t = -t;
  return r;
}

// Rotation order as in the common engines: z first, then x, then y.
Affine Affine::TRS(Vector3 p, Vector3 e, Vector3 s) {
  Affine r;
  if (e.x == 0 && e.y == 0) {
    // Nearly every transform is unturned: no sine or cosine for those.
    float c = 1, sn = 0;
    if (e.z != 0) {
      const float rad = e.z * Mathf::Deg2Rad;
      c = std::cos(rad);
      sn = std::sin(rad);
    }
    r.m[0][0] = c * s.x; r.m[0][1] = -sn * s.y; r.m[0][2] = 0;
    r.m[1][0] = sn * s.x; r.m[1][1] = c * s.y; r.m[1][2] = 0;
    r.m[2][0] = 0; r.m[2][1] = 0; r.m[2][2] = s.z;
  } else {
    float x = e.x * Mathf::Deg2Rad, y = e.y * Mathf::Deg2Rad, z = e.z * Mathf::Deg2Rad;
    float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z), sz = std::sin(z);
    // R = Ry * Rx * Rz
    float R[3][3] = {{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
                     {cx * sz, cx * cz, -sx},
                     {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
    for (int i = 0; i < 3; ++i) {
      r.m[i][0] = R[i][0] * s.x;
      r.m[i][1] = R[i][1] * s.y;
      r.m[i][2] = R[i][2] * s.z;
    }
  }
  r.t = p;
  return r;
}

// ---- change stamps and the change log ------------------------------------------------------------

namespace detail {

void TransformChangeLog::Sealed() {
  if (sealedAt != end()) {
    ++seal;
    sealedAt = end();
  }
  // Entries every reader has passed go; the storage stays for the next frame.
  uint64_t oldest = end();
  for (const TransformChangeReader* r : readers) oldest = std::min(oldest, r->_cursor);
  if (oldest == end()) {
    entries.clear();
    base = oldest;
  } else if (oldest - base >= 4096 && oldest - base >= entries.size() / 2) {
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(oldest - base));
    base = oldest;
  }
}

// A reader that never reads (nothing drawn, time stopped) must not make the log grow without
// bound: one more than half the log behind starts over from a full re-read, and what every other
// reader has passed goes.
void TransformChangeLog::Trim() {
  uint64_t oldest = end();
  for (TransformChangeReader* r : readers) {
    if (end() - r->_cursor > TransformChangeReader::kMaxLogged / 2) {
      r->_overflowed = true;
      r->_cursor = end();
    }
    oldest = std::min(oldest, r->_cursor);
  }
  entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(oldest - base));
  base = oldest;
  ++seal;
  sealedAt = end();
}

}  // namespace detail

namespace {

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TransformChangeReader::TransformChangeReader() : _cursor(detail::g_transformChanges.end()) {
  detail::g_transformChanges.readers.push_back(this);
}

TransformChangeReader::~TransformChangeReader() {
  auto& readers = detail::g_transformChanges.readers;
  readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
}

Transform::~Transform() {
  if (_logIndex == ~uint64_t{0}) return;  // never logged (templates, which may outlive the log)
  auto& log = detail::g_transformChanges;
  if (_logIndex >= log.base && _logIndex < log.end()) {
    Transform*& entry = log.entries[static_cast<size_t>(_logIndex - log.base)];
    if (entry == this) entry = nullptr;
  }
}

uint64_t Transform::changeStamp() const {
  uint64_t s = _stamp;
  for (const Transform* p = _parent; p; p = p->_parent) s = std::max(s, p->_stamp);
  return s;
}

uint64_t Transform::hierarchyStamp() const {
  uint64_t s = _parentStamp;
  for (const Transform* p = _parent; p; p = p->_parent) s = std::max(s, p->_parentStamp);
  return s;
}

void Transform::Changed(bool reparented) {
  auto& log = detail::g_transformChanges;
  _stamp = ++log.clock;
  if (reparented) _parentStamp = _stamp;
  // Descendants need no stamp of their own: theirs is the highest along their chain.
  if (_logSeal != log.seal && gameObject && gameObject->_inScene) LogSubtree();
}

// Logs this transform and every descendant not yet logged since the last read. A transform logged
// since then has its whole subtree logged too (reparenting logs the moved subtree), so the walk
// stops there. Templates and detached copies are not logged: whatever they carry is read in full
// when it enters the scene.
void Transform::LogSubtree() {
  auto& log = detail::g_transformChanges;
  static std::vector<Transform*> stack;  // no recursion: trees may be deep
  stack.clear();
  stack.push_back(this);
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->_logSeal == log.seal || !t->gameObject || !t->gameObject->_inScene) continue;
    if (log.entries.size() >= TransformChangeReader::kMaxLogged) log.Trim();
    if (t->_logIndex >= log.base && t->_logIndex < log.end()) {
      Transform*& old = log.entries[static_cast<size_t>(t->_logIndex - log.base)];
      if (old == t) old = nullptr;
    }
    t->_logSeal = log.seal;
    t->_logIndex = log.end();
    log.entries.push_back(t);
    for (Transform* c : t->_children) stack.push_back(c);
  }
}

void Transform::SetLocalPosition(Vector3 p) {
  if (SameBits(p, _localPosition)) return;
  _localPosition = p;
  Changed();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
  if (SameBits(e, _localEuler)) return;
  _localEuler = e;
  Changed();
}

void Transform::SetLocalScale(Vector3 s) {
  if (SameBits(s, _localScale)) return;
  _localScale = s;
  Changed();
}

// ---- poses --------------------------------------------------------------------------------------

// Kept until the change stamp moves: any write to this transform or an ancestor raises it past
// the stamp the matrix was made at, so a kept matrix is always the one that would be made now.
const Affine& Transform::WorldMatrix() const {
  const uint64_t stamp = changeStamp();
  if (stamp != _worldStamp) {
    const Affine local = Affine::TRS(_localPosition, _localEuler, _localScale);
    _world = _parent ? _parent->WorldMatrix() * local : local;
    _worldStamp = stamp;
  }
  return _world;
}

Affine Transform::localToWorldMatrix() const { return WorldMatrix(); }

Vector3 Transform::position() const {
  if (!_parent) return _localPosition;
  return _parent->WorldMatrix().Point(_localPosition);
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(_parent ? _parent->worldToLocalMatrix().Point(p) : p); }

Vector3 Transform::eulerAngles() const {
  Vector3 e = _localEuler;
  for (Transform* p = _parent; p; p = p->_parent) e += p->_localEuler;
  auto wrap = [](float a) { return Mathf::Repeat(a, 360.f); };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

void Transform::SetEulerAngles(Vector3 worldEuler) {
  Vector3 parentEuler;
  for (Transform* p = _parent; p; p = p->_parent) parentEuler += p->_localEuler;
  SetLocalEulerAngles(worldEuler - parentEuler);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = _localScale;
  for (Transform* p = _parent; p; p = p->_parent) s = {s.x * p->_localScale.x, s.y * p->_localScale.y, s.z * p->_localScale.z};
  return s;
}

Vector3 Transform::TransformDirection(Vector3 d) const {
  // Directions turn with the object but ignore its scale.
  Affine rot = Affine::TRS({}, eulerAngles(), {1, 1, 1});
  return rot.Vector(d);
}

Vector3 Transform::right() const { return TransformDirection({1, 0, 0}); }
Vector3 Transform::up() const { return TransformDirection({0, 1, 0}); }
Vector3 Transform::forward() const { return TransformDirection({0, 0, 1}); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
  Vector3 worldPos = position();
  Vector3 worldEuler = eulerAngles();
  Vector3 worldScale = lossyScale();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = newParent;
  if (_parent) _parent->_children.push_back(this);
  GameObject::ActivityChanged();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  Changed(true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children)
      if (c->gameObject->name == part && !c->gameObject->_destroyed) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace bb
