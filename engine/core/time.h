#pragma once
// Game time as the frame loop publishes it. Inside a fixed step, time and deltaTime are the fixed
// step's own, so code reads the same clock whichever callback it runs in.
#include <cstdint>

namespace bb {

struct Time {
  static inline float time = 0;               // scaled seconds since start
  static inline float deltaTime = 0;          // scaled; fixedDeltaTime inside a fixed step
  static inline float unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float fixedTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 0.2f;  // a long frame never asks for more than this
  static inline float timeScale = 1;          // dialogs set 0 to stop play and 1 to resume
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset();
};

}  // namespace bb
