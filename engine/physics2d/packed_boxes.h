#pragma once
// Internal to the physics world: a short list of boxes kept as four packed columns, asked which of
// them touch a box. A body's rays each ask this of the dozen or so pieces gathered around it; most
// miss, so four are tested at once and the answer is the same as b2TestOverlap's, box by box.
#include <cstdint>
#include <cstring>
#include <vector>

#include <box2d/box2d.h>

namespace bb::physics {

class PackedBoxes {
 public:
  void Clear() {
    _lowX.clear();
    _lowY.clear();
    _highX.clear();
    _highY.clear();
  }
  void Add(const b2AABB& box) {
    _lowX.push_back(box.lowerBound.x);
    _lowY.push_back(box.lowerBound.y);
    _highX.push_back(box.upperBound.x);
    _highY.push_back(box.upperBound.y);
  }
  size_t size() const { return _lowX.size(); }

  // Writes the indices of the boxes that touch `box` to `out` (room for size() of them), in
  // increasing order, and returns how many. Touching is b2TestOverlap(stored, box), NaN included.
  size_t Touching(const b2AABB& box, uint32_t* out) const {
    const size_t n = size();
    size_t count = 0;
    size_t i = 0;
#if defined(__GNUC__) || defined(__clang__)
    using F4 = float __attribute__((vector_size(16)));
    using I4 = int32_t __attribute__((vector_size(16)));
    const F4 lx = {box.lowerBound.x, box.lowerBound.x, box.lowerBound.x, box.lowerBound.x};
    const F4 ly = {box.lowerBound.y, box.lowerBound.y, box.lowerBound.y, box.lowerBound.y};
    const F4 hx = {box.upperBound.x, box.upperBound.x, box.upperBound.x, box.upperBound.x};
    const F4 hy = {box.upperBound.y, box.upperBound.y, box.upperBound.y, box.upperBound.y};
    const F4 zero = {0, 0, 0, 0};
    for (; i + 4 <= n; i += 4) {
      F4 lowX, lowY, highX, highY;
      std::memcpy(&lowX, &_lowX[i], sizeof lowX);
      std::memcpy(&lowY, &_lowY[i], sizeof lowY);
      std::memcpy(&highX, &_highX[i], sizeof highX);
      std::memcpy(&highY, &_highY[i], sizeof highY);
      // The differences b2TestOverlap takes, compared with zero as it does.
      const I4 apart = (lx - highX > zero) | (ly - highY > zero) | (lowX - hx > zero) | (lowY - hy > zero);
      for (int k = 0; k < 4; ++k) {
        out[count] = static_cast<uint32_t>(i) + static_cast<uint32_t>(k);
        count += apart[k] == 0;
      }
    }
#endif
    for (; i < n; ++i) {
      // Whole numbers, not booleans, so the four tests are or-ed without a branch between them.
      const int apart = int(box.lowerBound.x - _highX[i] > 0.0f) | int(box.lowerBound.y - _highY[i] > 0.0f) |
                        int(_lowX[i] - box.upperBound.x > 0.0f) | int(_lowY[i] - box.upperBound.y > 0.0f);
      out[count] = static_cast<uint32_t>(i);
      count += apart == 0;
    }
    return count;
  }

 private:
  std::vector<float> _lowX, _lowY, _highX, _highY;
};

}  // namespace bb::physics
