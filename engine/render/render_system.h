#pragma once
// Draws the scene into a video output at the end of each frame: the world through the main
// camera at the logical resolution into one target, the debug lines, the UI canvases, and then
// that target scaled once into the window's letterbox.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backends/video_output.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/collider_outlines.h"

struct SDL_Texture;

namespace bb {

class DrawContext;
class SpriteRenderer;
class SpriteGrid;
class TextureCache;

// What the last drawn frame did, for tests and the benchmark.
struct RenderStats {
  int spritesDrawn = 0;      // sprites of the world copied to the target
  int spritesConsidered = 0;  // renderers in the cells under the view, tested against it
  int spritesMeasured = 0;    // renderers re-measured by the culling: new, moved or given a sprite
  int uiElementsDrawn = 0;
  int debugLinesDrawn = 0;
};

class RenderSystem : public EngineSystem {
 public:
  static RenderSystem& Get();
  // The output drawn into at the end of each frame; null draws nothing (plain headless runs).
  // Changing it drops the textures made for the previous output.
  void SetOutput(VideoOutput* output);
  VideoOutput* output() const { return _output; }
  void BeginFrame() override;
  void EndFrame() override;
  // Draws the current scene into the output now (without presenting it).
  void Draw();

  // While the time scale is 0 (a dialog holds play) and the picture is the one last presented,
  // draw and present nothing: a paused game costs next to nothing. The window turns it on.
  bool presentOnlyChanges = false;
  // The window needs drawing again whatever it shows (uncovered, resized).
  void Invalidate() { _presented = false; }
  // Frames the output was not drawn in (hidden, or an unchanged paused picture); for tests.
  int64_t framesNotDrawn() const { return _framesNotDrawn; }

  bool debugView = false;         // F3: debug lines (ray casts) and collider outlines over the world
  bool colliderOutlines = true;   // part of the debug view
  Color clearColor{0.36f, 0.58f, 0.98f, 1};  // when no camera is enabled
  Color barColor{0, 0, 0, 1};                // the letterbox bars

  // What is drawn over the world, in screen space (the interface's canvases): the ui layer sits
  // above render and registers its drawing here. Returns the number of elements drawn.
  using OverlayDrawer = int (*)(DrawContext& ctx);
  static void SetOverlayDrawer(OverlayDrawer draw) { _overlay = draw; }

  const RenderStats& stats() const { return _stats; }
  // The world renderers drawn by the last frame, in drawing order (tests).
  const std::vector<SpriteRenderer*>& lastDrawn() const { return _drawn; }

  // Renderers enter and leave the culling grid as they are enabled and disabled.
  void Register(SpriteRenderer* renderer);
  void Unregister(SpriteRenderer* renderer);
  void SpriteChanged(SpriteRenderer* renderer);
  size_t registeredCount() const;

  TextureCache& textures();

 private:
  static inline OverlayDrawer _overlay = nullptr;
  RenderSystem();
  ~RenderSystem() override;
  void DropDeviceObjects();
  void DrawWorld(SDL_Texture* target);
  void CollectWorld();
  unsigned long long PictureSignature();
  VideoOutput* _output = nullptr;
  SDL_Texture* _target = nullptr;
  int _targetWidth = 0, _targetHeight = 0;
  std::unique_ptr<SpriteGrid> _grid;
  std::unique_ptr<TextureCache> _textures;
  std::vector<SpriteRenderer*> _drawn;
  std::vector<OutlineSegment> _outlines;
  RenderStats _stats;
  bool _presented = false;
  unsigned long long _presentedSignature = 0;
  int64_t _framesNotDrawn = 0;
};

}  // namespace bb
