/*
 * Stepping, angle and colour conversion here work on their arguments alone and keep no state.
 * Damping does carry state: the caller owns the velocity, which each call reads and rewrites, so
 * the same variable must be passed back on the next step. The vector form runs the scalar one once
 * per axis.
 */
#include "engine/core/math.h"

namespace bb {

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the ratio just past 1, where acos gives NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float dist = d.magnitude();
  // The zero test matters when maxDelta is negative: without it, equal points would divide 0 by 0.
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

Color32 Color32::From(Color c) {
  // Rounds to nearest after clamping: 0.5 becomes 127.5 and is stored as 128.
  auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

// The critically damped spring the common engines use for camera follow.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Caps the gap, and so the speed: maxSpeed 5 with smoothTime 0.5 limits it to 2.5.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Going from 0 to 10, an output of 10.5 makes both sides true and is pulled back to 10.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace bb
