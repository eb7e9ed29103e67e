#pragma once
// Draws the scene into a video output at the end of each frame.
#include "engine/backends/video_output.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace bb {

class RenderSystem : public EngineSystem {
 public:
  static RenderSystem& Get();
  // The output drawn into at the end of each frame; null draws nothing (plain headless runs).
  void SetOutput(VideoOutput* output) { _output = output; }
  VideoOutput* output() const { return _output; }
  void EndFrame() override;
  // Draws the current scene into the output now.
  void Draw();

  bool debugView = false;  // F3
  Color clearColor{0.36f, 0.58f, 0.98f, 1};

 private:
  VideoOutput* _output = nullptr;
};

}  // namespace bb
