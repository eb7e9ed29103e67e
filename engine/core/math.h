/*
 * Supplies small values that are passed and returned by copy, so arithmetic yields new values and
 * only the compound assignments change an operand. Vector2 and Vector3 convert into each other
 * implicitly, which lets 2D code use 3D positions at the price of z. Scalar helpers sit in Mathf
 * at the end; the vector interpolations do their own clamping, while the colour conversion and the
 * damping implemented in the source file build on Mathf.
 */
#pragma once
// Value types shared by every module: vectors, colours, bounds, rectangles and the scalar helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bb {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component; use Mathf::Approximately where rounding must be forgiven.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // Vectors of length 1e-5 or less become zero, which avoids dividing by almost nothing. Callers
    // must be ready for a result that is not unit length.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Clamped by hand because Mathf::Clamp01 is not constexpr and is declared further down. With t
    // = 1.5 the result is b, not a point beyond it.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector2 from, Vector2 to);
  // Lands exactly on target once it is within maxDelta, so repeated calls arrive and do not
  // oscillate. A negative maxDelta moves away from it.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
};
// Lets the scalar stand on the left, as in 2 * v.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the common engines
  // Drops z silently, so a round trip through Vector2 comes back with z = 0.
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Each axis is damped and speed-limited on its own, so a diagonal move can exceed maxSpeed in
  // total length. The infinite default leaves the speed unlimited.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = INFINITY);
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Float colour, components 0..1.
struct Color {
  // Defaults to opaque white. Nothing here enforces the range; Color32::From clamps when
  // converting.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// 8-bit colour, for pixels.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  // Dividing by 255 maps 255 to exactly 1, and From rounds each result back to the byte it came
  // from.
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// Axis-aligned box by centre and extents (half size), as physics bounds are reported.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 size() const { return extents * 2; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Tests x and y only, edges included; z plays no part.
  bool Contains(Vector3 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  // Two boxes overlap on an axis when their centres are no further apart than the sum of their
  // half sizes. Extents of 1 and 2 with centres 3 apart still count, as touching edges do. Depth
  // is ignored here too.
  bool Intersects(const Bounds& o) const {
    return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // The low edges are inside and the high edges outside, so a point on the border shared by two
  // adjacent rectangles belongs to just one. A zero or negative width or height contains nothing.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// So small that adding it to 1 changes nothing; Approximately uses its own tolerance instead.
inline constexpr float Epsilon = 1.401298e-45f;
inline constexpr float Infinity = INFINITY;
inline float Abs(float v) { return std::fabs(v); }
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }  // 0 counts as positive, as engines do
// Assumes lo <= hi. A NaN fails both comparisons and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for descending ranges as well: a = 10, b = 0, v = 7.5 gives -2.5 / -10 = 0.25. Equal ends
// return 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Snapping here prevents overshoot: from 9 towards 10 with maxDelta 3 the result is 10, not 12.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger operand: around 1000 it is about 0.001. The tiny constant
  // takes over near zero, so that two zeros compare equal despite the strict less-than.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
// Floor makes negative input wrap upwards: t = -1 with length 3 gives -1 + 3 = 2. The clamp
// absorbs rounding at the ends. Length must not be zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
  // One full cycle is there and back, hence twice the length. With length 3, t = 4 stays 4 and
  // yields 3 - 1 = 2, already on the way back.
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Rounds towards negative infinity, so -0.5 gives -1 where a plain cast would give 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
}  // namespace Mathf

}  // namespace bb
