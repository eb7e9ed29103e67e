/*
 * Turns a local shape description into world-space convex pieces and measures them. BuildPieces
 * maps points through the affine first, so scale, rotation and mirroring are already in the
 * vertices and later tests run at the identity transform. A box or a small convex outline becomes
 * one polygon, other outlines are cut by Triangulate, and MakePolygon drops degenerate polygons on
 * each of these paths. The distance functions pick a direct formula where a box or circle allows
 * one.
 */
#include "engine/physics2d/collider_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bb::physics {
namespace {

constexpr float kMinArea = 1e-10f;
const b2Transform kIdentity = [] {
  b2Transform t;
  t.SetIdentity();
  return t;
}();

b2Vec2 Apply(const Affine& m, Vector2 p) {
  return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.t.x, m.m[1][0] * p.x + m.m[1][1] * p.y + m.t.y};
}

// Shoelace sum, positive for counter-clockwise order and negative for clockwise. The square (0,0),
// (1,0), (1,1), (0,1) has crosses 0, 1, 1, 0 and gives 1.
float SignedArea(const std::vector<b2Vec2>& v) {
  float a = 0;
  for (size_t i = 0; i < v.size(); ++i) a += b2Cross(v[i], v[(i + 1) % v.size()]);
  return a * 0.5f;
}

bool IsConvex(const std::vector<b2Vec2>& v) {
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    b2Vec2 e1 = v[(i + 1) % n] - v[i];
    b2Vec2 e2 = v[(i + 2) % n] - v[(i + 1) % n];
    // The tolerance grows with the edge lengths, so rounding along a straight run of points does
    // not count as a right turn. The test assumes counter-clockwise order.
    if (b2Cross(e1, e2) < -1e-7f * (e1.Length() * e2.Length() + 1e-12f)) return false;
  }
  return true;
}

// Fills a counter-clockwise convex outline in directly: Box2D's own Set() would rebuild the hull
// and weld points, which is slower and asserts on thin shapes we would rather drop ourselves.
bool MakePolygon(const b2Vec2* v, int n, Piece& piece) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  b2PolygonShape& p = piece.polygon;
  float area = 0;
  b2Vec2 c(0, 0);
  // Measuring from the first vertex keeps the products small far from the world origin, where
  // float rounding would spoil area and centroid.
  b2Vec2 ref = v[0];
  for (int i = 0; i < n; ++i) {
    b2Vec2 e = v[(i + 1) % n] - v[i];
    if (e.LengthSquared() < 1e-14f) return false;
    b2Vec2 a = v[i] - ref, b = v[(i + 1) % n] - ref;
    float t = 0.5f * b2Cross(a, b);
    area += t;
    // Each fan triangle has corners 0, a and b relative to ref, so its centroid is (a + b) / 3,
    // weighted here by its area.
    c += (t / 3.f) * (a + b);
  }
  // Clockwise input has a negative area and is refused here too, so callers fix the winding first.
  if (area < kMinArea) return false;
  p.m_count = n;
  for (int i = 0; i < n; ++i) {
    p.m_vertices[i] = v[i];
    b2Vec2 e = v[(i + 1) % n] - v[i];
    // Turns the edge a quarter clockwise, which is outward for counter-clockwise order: edge (2,
    // 0) gives (0, -2).
    b2Vec2 normal = b2Cross(e, 1.0f);
    normal.Normalize();
    p.m_normals[i] = normal;
  }
  p.m_centroid = ref + (1.f / area) * c;
  p.m_radius = 0;
  piece.isCircle = false;
  p.ComputeAABB(&piece.aabb, kIdentity, 0);
  return true;
}

void AddOutline(std::vector<b2Vec2> v, std::vector<Piece>& out) {
  // Drop repeated points, which give edges without a direction.
  std::vector<b2Vec2> clean;
  for (auto& p : v)
    if (clean.empty() || (p - clean.back()).LengthSquared() > 1e-12f) clean.push_back(p);
  while (clean.size() > 1 && (clean.front() - clean.back()).LengthSquared() <= 1e-12f) clean.pop_back();
  if (clean.size() < 3) return;
  // The winding must be settled before IsConvex, which would see each corner of a clockwise
  // outline as reflex.
  if (SignedArea(clean) < 0) std::reverse(clean.begin(), clean.end());
  if (std::fabs(SignedArea(clean)) < kMinArea) return;
  if (clean.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(clean)) {
    Piece piece;
    if (MakePolygon(clean.data(), static_cast<int>(clean.size()), piece)) out.push_back(piece);
    return;
  }
  std::vector<std::array<b2Vec2, 3>> tris;
  Triangulate(clean, tris);
  for (auto& t : tris) {
    Piece piece;
    if (MakePolygon(t.data(), 3, piece)) out.push_back(piece);
  }
}

float PointPolygonDistance(const b2PolygonShape& poly, b2Vec2 p) {
  bool inside = true;
  // A point is inside a convex polygon when it lies behind each edge, so one positive side settles
  // it.
  for (int i = 0; i < poly.m_count; ++i)
    if (b2Dot(poly.m_normals[i], p - poly.m_vertices[i]) > 0) {
      inside = false;
      break;
    }
  if (inside) return 0;
  float best = b2_maxFloat;
  for (int i = 0; i < poly.m_count; ++i) {
    b2Vec2 a = poly.m_vertices[i], b = poly.m_vertices[(i + 1) % poly.m_count];
    b2Vec2 ab = b - a;
    float t = b2Dot(p - a, ab) / ab.LengthSquared();
    // Clamping keeps the nearest point on the edge itself rather than on its endless line.
    t = std::clamp(t, 0.f, 1.f);
    best = std::min(best, b2Distance(p, a + t * ab));
  }
  return best;
}

}  // namespace

void BuildPieces(const ShapeDesc2D& desc, const Affine& m, std::vector<Piece>& out) {
  switch (desc.kind) {
    case ShapeDesc2D::Kind::Box: {
      float hx = desc.size.x * 0.5f, hy = desc.size.y * 0.5f;
      Vector2 o = desc.offset;
      std::array<b2Vec2, 4> c{Apply(m, {o.x - hx, o.y - hy}), Apply(m, {o.x + hx, o.y - hy}),
                              Apply(m, {o.x + hx, o.y + hy}), Apply(m, {o.x - hx, o.y + hy})};
      // A mirrored transform (or a negative size) turns the corners clockwise.
      float cross = b2Cross(c[1] - c[0], c[2] - c[1]);
      if (cross < 0) std::reverse(c.begin(), c.end());
      Piece piece;
      if (!MakePolygon(c.data(), 4, piece)) return;
      // Exact zeros on either diagonal mean the box still fills its AABB, as with no rotation or a
      // swap of axes. A nearly straight box fails this and takes the general polygon path.
      bool straight = (m.m[0][1] == 0 && m.m[1][0] == 0) || (m.m[0][0] == 0 && m.m[1][1] == 0);
      piece.isBox = straight;
      out.push_back(piece);
      return;
    }
    case ShapeDesc2D::Kind::Circle: {
      float sx = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0]);
      float sy = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1]);
      // The matrix columns give the scale of each axis: scales 2 and 3 with radius 0.5 give 1.5.
      float r = std::fabs(desc.radius) * std::max(sx, sy);
      // Written as a negated comparison so that a NaN radius is dropped as well.
      if (!(r > 1e-6f)) return;
      Piece piece;
      piece.isCircle = true;
      piece.circle.m_p = Apply(m, desc.offset);
      piece.circle.m_radius = r;
      piece.circle.ComputeAABB(&piece.aabb, kIdentity, 0);
      out.push_back(piece);
      return;
    }
    case ShapeDesc2D::Kind::Polygon: {
      if (!desc.points) return;
      std::vector<b2Vec2> v;
      v.reserve(desc.points->size());
      for (Vector2 p : *desc.points) v.push_back(Apply(m, p + desc.offset));
      AddOutline(std::move(v), out);
      return;
    }
  }
}

bool PieceContains(const Piece& piece, b2Vec2 p) { return piece.shape().TestPoint(kIdentity, p); }

float PointDistance(const Piece& piece, b2Vec2 p) {
  if (piece.isCircle) return std::max(0.f, b2Distance(p, piece.circle.m_p) - piece.circle.m_radius);
  return PointPolygonDistance(piece.polygon, p);
}

float PieceDistance(const Piece& a, const Piece& b) {
  if (a.isBox && b.isBox) {
    // At most one of the two gaps is positive, and both are negative on overlap. Spans 0 to 1 and
    // 3 to 4 give max(0, -4, 2) = 2.
    float dx = std::max({0.f, a.aabb.lowerBound.x - b.aabb.upperBound.x, b.aabb.lowerBound.x - a.aabb.upperBound.x});
    float dy = std::max({0.f, a.aabb.lowerBound.y - b.aabb.upperBound.y, b.aabb.lowerBound.y - a.aabb.upperBound.y});
    return std::sqrt(dx * dx + dy * dy);
  }
  if (a.isCircle && b.isCircle)
    return std::max(0.f, b2Distance(a.circle.m_p, b.circle.m_p) - a.circle.m_radius - b.circle.m_radius);
  if (a.isCircle) return std::max(0.f, PointPolygonDistance(b.polygon, a.circle.m_p) - a.circle.m_radius);
  if (b.isCircle) return std::max(0.f, PointPolygonDistance(a.polygon, b.circle.m_p) - b.circle.m_radius);
  b2DistanceInput in;
  in.proxyA.Set(&a.polygon, 0);
  in.proxyB.Set(&b.polygon, 0);
  in.transformA = kIdentity;
  in.transformB = kIdentity;
  // The polygons carry no skin, so the distance is measured between the bare outlines.
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput o;
  b2Distance(&o, &cache, &in);
  return o.distance;
}

bool PieceRayCast(const Piece& piece, const b2RayCastInput& input, b2RayCastOutput* output) {
  return piece.shape().RayCast(output, input, kIdentity, 0);
}

void Triangulate(const std::vector<b2Vec2>& poly, std::vector<std::array<b2Vec2, 3>>& out) {
  std::vector<b2Vec2> v = poly;
  auto inside = [](b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Points on the border count as inside, so a vertex touching a candidate ear blocks it.
    return b2Cross(b - a, p - a) >= 0 && b2Cross(c - b, p - b) >= 0 && b2Cross(a - c, p - c) >= 0;
  };
  size_t guard = 0;
  // Each successful pass removes one vertex, so n corners need n - 3 cuts and the guard only
  // bounds the loop.
  while (v.size() > 3 && guard++ < poly.size() * poly.size()) {
    size_t n = v.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      b2Vec2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
      if (b2Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool ear = true;
      for (size_t j = 0; j < n && ear; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        if (inside(v[j], a, b, c)) ear = false;
      }
      if (!ear) continue;
      out.push_back({a, b, c});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple outline: keep what could be cut
  }
  if (v.size() == 3) out.push_back({v[0], v[1], v[2]});
}

}  // namespace bb::physics
