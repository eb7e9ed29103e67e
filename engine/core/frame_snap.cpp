#include "engine/core/frame_snap.h"

#include <algorithm>
#include <cmath>

namespace bb {

double FrameSnap::operator()(double measured) {
  if (measured < 0) measured = 0;
  double raw = measured + _carry;
  // Whole periods, rounded down unless the next one is less than a quarter period away: rounding
  // up gives a frame the time of the next one, which would then be left with nothing.
  double periods = std::floor(raw / _period + _roundUp);
  double given = periods >= 1 ? periods * _period : std::max(raw, 0.0);
  _carry = raw - given;
  return given;
}

}  // namespace bb
