#include "engine/core/frame_snap.h"

#include <cmath>

namespace bb {

double FrameSnap::operator()(double measured) {
  if (measured < 0) measured = 0;
  double raw = measured + _carry;
  double periods = std::round(raw / _period);
  double snapped = periods * _period;
  if (periods >= 1 && std::fabs(raw - snapped) <= _tolerance) {
    _carry = raw - snapped;
    return snapped;
  }
  _carry = 0;
  return raw;
}

}  // namespace bb
