#pragma once
// Walks a ray through a grid in stretches of a few cells, so that a long ray stops soon after its
// nearest hit: the caller's `clip` (the fraction of the ray still wanted, lowered as hits come in)
// is read before each stretch, and `fn` gets each stretch's bounding box.
#include <algorithm>

#include <box2d/box2d.h>

namespace bb::physics {

template <class F>
void ForEachSegmentStretch(b2Vec2 p1, b2Vec2 d, const float& clip, float cell, F&& fn) {
  const float length = d.Length();
  const int chunks = length > 4 * cell ? int(std::min(length / (4 * cell), 1e6f)) + 1 : 1;
  for (int k = 0; k < chunks; ++k) {
    const float t0 = float(k) / float(chunks), t1 = k + 1 == chunks ? 1.f : float(k + 1) / float(chunks);
    if (t0 > clip) return;
    const b2Vec2 a = p1 + t0 * d, b = p1 + std::min(t1, std::max(clip, t0)) * d;
    b2AABB box;
    box.lowerBound = b2Min(a, b);
    box.upperBound = b2Max(a, b);
    fn(box);
  }
}

}  // namespace bb::physics
