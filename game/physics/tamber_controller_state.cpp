/*
 * Gives the controller's findings their start-of-step values and a one-line text form for
 * diagnostics, with flags as True or False and the angle as a plain number.
 */
#include "game/physics/tamber_controller_state.h"

#include <charconv>

#include "engine/core/number_chars.h"

namespace bb {
namespace {
const char* Text(bool b) { return b ? "True" : "False"; }

std::string Number(float v) {
  char buf[32];
  auto r = ToChars(buf, buf + sizeof buf, v);
  // The string is built from the written range, so the buffer needs no closing zero.
  return std::string(buf, r.ptr);
}
}  // namespace

void TamberControllerState::Reset() {
  IsCollidingLeft = false;
  IsCollidingRight = false;
  IsCollidingAbove = false;
  SlopeAngleOK = false;
  JustGotGrounded = false;
  IsFalling = true;
  SlopeAngle = 0;
}

std::string TamberControllerState::ToString() const {
  return std::string("(controller: r:") + Text(IsCollidingRight) + " l:" + Text(IsCollidingLeft) +
         " a:" + Text(IsCollidingAbove) + " b:" + Text(IsCollidingBelow) + " down-slope:- up-slope:- angle: " +
         Number(SlopeAngle);
}

}  // namespace bb
