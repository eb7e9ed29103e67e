#pragma once
// The noisy player behind the second difficulty figure: holds right (running) from the first
// frame and jumps at random moments, 0.4 to 1.2 s apart, holding the jump 0.1 to 0.45 s. The same
// level and run always give the same player.
#include <algorithm>
#include <cstdint>
#include <string>

namespace autoplay {

constexpr int kNoisyRunFrames = 60 * 80;

inline std::string NoisyRunScript(int level, int run) {
  std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(level * 131 + run) + 7u;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  std::string text = "1 Horizontal 1\n1 Run 1\n";
  for (int t = 24 + next(48); t < kNoisyRunFrames; t += 24 + next(48)) {
    const int hold = 6 + next(21);
    // A release past the run's end would land after its closing line, and the game refuses a
    // script out of frame order: the run would count as lost without being played.
    text += std::to_string(t) + " Jump 1\n" + std::to_string(std::min(t + hold, kNoisyRunFrames)) + " Jump 0\n";
    t += hold;
  }
  text += std::to_string(kNoisyRunFrames) + " Horizontal 0\n";
  return text;
}

}  // namespace autoplay
