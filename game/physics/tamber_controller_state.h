#pragma once
// What the controller's rays found during the last fixed step. The controller owns one for its
// whole life and rewrites it every step; everyone else only reads it (by reference).
#include <string>

namespace bb {

class TamberControllerState {
 public:
  virtual ~TamberControllerState() = default;

  bool IsCollidingRight = false;
  bool IsCollidingLeft = false;
  bool IsCollidingAbove = false;
  bool IsCollidingBelow = false;
  float SlopeAngle = 0;
  bool SlopeAngleOK = false;
  bool OnAMovingPlatform = false;
  bool IsFalling = false;
  bool WasGroundedLastFrame = false;
  bool WasTouchingTheCeilingLastFrame = false;
  bool JustGotGrounded = false;

  bool IsGrounded() const { return IsCollidingBelow; }
  bool HasCollisions() const { return IsCollidingRight || IsCollidingLeft || IsCollidingAbove || IsCollidingBelow; }

  // Start of a step: the side and ceiling findings are cleared, the body counts as falling until
  // the downward rays say otherwise; ground, platform and last-step copies are kept.
  virtual void Reset();

  // For diagnostics. The two slope slots have no value of their own in this record and read "-".
  virtual std::string ToString() const;
};

}  // namespace bb
