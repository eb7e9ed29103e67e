/*
 * Draws the game into a texture the size of the logical view, then scales that once into the
 * window's letterbox. Sprites register in a grid; a frame asks it for those in the camera's box,
 * sorts them and draws them, with debug lines and then the overlay on top. EndFrame() first
 * decides whether to draw at all: while time is stopped it can run the same sprite and overlay
 * code through a signing DrawContext and skip a picture that has not changed.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/collider_outlines.h"
#include "engine/render/debug_draw.h"
#include "engine/render/draw_context.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_grid.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"

namespace bb {
namespace {

// Alpha is forced to 255, whatever the colour holds, so clears are opaque.
void SetDrawColor(SDL_Renderer* r, Color c) {
  Color32 k = Color32::From(c);
  SDL_SetRenderDrawColor(r, k.r, k.g, k.b, 255);
}

// One world sprite into the view target (view pixels, y down).
void DrawWorldSprite(DrawContext& ctx, const SpriteRenderer& r, Vector3 camera, float ppu, int viewW, int viewH) {
  const Sprite& sprite = *r.sprite;
  Affine m = r.transform->localToWorldMatrix();
  // Split the 2D part into a turn and a scale; a mirrored matrix is read as mirrored in x.
  float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
  // Each column of the matrix is where one local axis ends up, so its length is the scale along
  // that axis.
  float sx = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0]);
  float sy = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1]);
  float angle;
  // Negating the first column takes the mirroring out before the angle is read. A plain x mirror
  // has the column (-1, 0), which would otherwise read as a half turn; negated it gives angle 0
  // with sx = -1.
  if (det < 0) {
    sx = -sx;
    angle = std::atan2(-m.m[1][0], -m.m[0][0]);
  } else {
    angle = std::atan2(m.m[1][0], m.m[0][0]);
  }
  if (sx == 0 || sy == 0) return;
  // A mirrored matrix and flipX cancel each other out.
  bool mirrorX = (sx < 0) != r.flipX;
  bool mirrorY = r.flipY;
  // Texture pixels become world units, then view pixels: 32 px at 16 per unit, scaled by 1.5 and
  // shown at 16 px per unit, is 48 view pixels wide.
  float w = sprite.rect.width / sprite.pixelsPerUnit * std::fabs(sx) * ppu;
  float h = sprite.rect.height / sprite.pixelsPerUnit * sy * ppu;
  // The pivot is a fraction from the bottom left, but `dest` is measured from its top left, so y
  // is turned over. Pivot (0.25, 0) on a 16 by 32 sprite gives 4 and 32; mirrored in x it gives 12
  // and 32.
  float pivotLeft = (mirrorX ? 1 - sprite.pivot.x : sprite.pivot.x) * w;
  float pivotTop = (mirrorY ? sprite.pivot.y : 1 - sprite.pivot.y) * h;
  // World y points up and view y down. In a 320 by 180 view at 16 px per unit, a point 2 right of
  // and 1 above the camera lands at (192, 74).
  float X = (m.t.x - camera.x) * ppu + float(viewW) / 2;
  float Y = float(viewH) / 2 - (m.t.y - camera.y) * ppu;
  // World angles run counter-clockwise and DrawSprite() takes clockwise ones. Rounding noise is
  // flattened to exactly 0, or an upright sprite would miss the snapping below.
  double degrees = -double(angle) * double(Mathf::Rad2Deg);
  if (std::fabs(degrees) < 1e-4) degrees = 0;
  Rect dest{X - pivotLeft, Y - pivotTop, w, h};
  // The renderer turns the rectangle into whole pixels: one far beyond any view (a scale of 3e38)
  // would overflow that, and shows nothing anyway.
  constexpr float kFar = 1 << 24;
  // Phrased as "not all within" so that NaN, which fails every comparison, is dropped too.
  if (!(std::fabs(dest.x) < kFar && std::fabs(dest.y) < kFar && dest.width < kFar && dest.height < kFar)) return;
  if (degrees == 0) {
    // Snap to whole view pixels so tiles meet without seams while the camera glides.
    float x0 = std::round(dest.x), y0 = std::round(dest.y);
    // Both edges are rounded, not the size. From 10.3 with width 10.4, the right edge 20.7 becomes
    // 21, where the neighbour also starts; a rounded width of 10 would stop at 20 and leave a gap.
    dest = {x0, y0, std::round(dest.x + dest.width) - x0, std::round(dest.y + dest.height) - y0};
  }
  ctx.DrawSprite(sprite, dest, r.color, degrees, {pivotLeft, pivotTop}, mirrorX, mirrorY);
}

}  // namespace

RenderSystem& RenderSystem::Get() {
  // Never deleted, so it stays valid for components torn down during program exit.
  static RenderSystem* system = new RenderSystem();
  return *system;
}

RenderSystem::RenderSystem() : _grid(std::make_unique<SpriteGrid>()), _textures(std::make_unique<TextureCache>()) {}
RenderSystem::~RenderSystem() { DropDeviceObjects(); }

TextureCache& RenderSystem::textures() { return *_textures; }

void RenderSystem::Register(SpriteRenderer* r) {
  // A slot of 0 or more means already registered; adding again would lose the first slot and leave
  // that entry in the grid.
  if (r->_renderSlot >= 0 || !r->gameObject || !r->gameObject->inScene()) return;
  r->_renderSlot = _grid->Add(r);
}

void RenderSystem::Unregister(SpriteRenderer* r) {
  if (r->_renderSlot < 0) return;
  _grid->Remove(r->_renderSlot);
  r->_renderSlot = -1;
  // `_drawn` keeps raw pointers between frames, so a departing renderer must leave it as well as
  // the grid.
  _drawn.erase(std::remove(_drawn.begin(), _drawn.end(), r), _drawn.end());
}

void RenderSystem::SpriteChanged(SpriteRenderer* r) {
  if (r->_renderSlot >= 0) _grid->SpriteChanged(r->_renderSlot);
}

size_t RenderSystem::registeredCount() const { return _grid->count(); }

void RenderSystem::DropDeviceObjects() {
  if (_target) SDL_DestroyTexture(_target);
  _target = nullptr;
  _targetWidth = _targetHeight = 0;
  _textures->Reset(nullptr);
}

void RenderSystem::SetOutput(VideoOutput* output) {
  if (output == _output) return;
  // The target texture belongs to the old output's renderer, so it is destroyed before the switch.
  DropDeviceObjects();
  _output = output;
  if (_output) {
    _textures->Reset(_output->renderer());
    int w = 0, h = 0;
    _output->OutputSize(w, h);
    Screen::SetWindowSize(w, h);
  }
}

void RenderSystem::BeginFrame() {
  // The line store records only while the view is on; last frame's own lines go now (those of
  // fixed steps stay until the next step, which the physics world sees to).
  DebugLines::enabled = debugView;
  DebugLines::FrameBegan();
}

void RenderSystem::EndFrame() {
  if (!_output) {
    _grid->Idle();  // headless without pictures: the transforms' change log must not wait for us
    return;
  }
  if (!_output->visible()) {
    _grid->Idle();
    ++_framesNotDrawn;
    // Forces a real draw once the output is visible again, even if the signature would match.
    _presented = false;
    return;
  }
  // The debug view is excluded because its lines are not part of the signature; a change in them
  // would go unseen.
  if (presentOnlyChanges && Time::timeScale == 0 && !debugView) {
    unsigned long long signature = PictureSignature();
    if (_presented && signature == _presentedSignature) {
      ++_framesNotDrawn;
      return;
    }
    _presentedSignature = signature;
    _presented = true;
  } else {
    // Frames drawn here record no signature, so the first one after time stops is drawn rather
    // than compared with an old value.
    _presented = false;
  }
  Draw();
  _output->Present();
}

// Follows the steps of Draw() without drawing. The overlay has to pass whatever decides its look
// through `ctx`, or a change while time is stopped will not show.
unsigned long long RenderSystem::PictureSignature() {
  unsigned long long signature = 1469598103934665603ull;
  DrawContext ctx(signature, *_textures);
  int ow = 0, oh = 0, vw = Screen::width(), vh = Screen::height();
  _output->OutputSize(ow, oh);
  Camera* cam = Camera::main();
  Color background = cam ? cam->backgroundColor : clearColor;
  // The window size decides the letterbox, so a resize must change the signature.
  ctx.Sign(&ow, sizeof ow);
  ctx.Sign(&oh, sizeof oh);
  ctx.Sign(&background, sizeof background);
  CollectWorld();
  if (cam) {
    Vector3 camPos = cam->transform->position();
    float ppu = cam->pixelsPerUnit();
    ctx.Sign(&camPos, sizeof camPos);
    for (SpriteRenderer* sr : _drawn) DrawWorldSprite(ctx, *sr, camPos, ppu, vw, vh);
  }
  if (_overlay) _overlay(ctx);
  return signature;
}

void RenderSystem::CollectWorld() {
  _drawn.clear();
  Camera* cam = Camera::main();
  if (!cam) return;
  const uint64_t measuredBefore = _grid->measureCount();
  _grid->Query(cam->viewBounds(), _drawn, _stats.spritesConsidered);
  // measureCount() is a running total; the difference is this query's share.
  _stats.spritesMeasured = static_cast<int>(_grid->measureCount() - measuredBefore);
  // The instance ID settles equal sorting orders, so overlapping sprites do not swap places when
  // the grid returns them in another order, which would also alter the signature.
  std::stable_sort(_drawn.begin(), _drawn.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

// Draws into whatever target is current, so Draw() must set it beforehand.
void RenderSystem::DrawWorld(SDL_Texture* target) {
  (void)target;
  SDL_Renderer* r = _output->renderer();
  Camera* cam = Camera::main();
  SetDrawColor(r, cam ? cam->backgroundColor : clearColor);
  SDL_RenderClear(r);
  CollectWorld();
  if (!cam) return;
  Bounds view = cam->viewBounds();
  DrawContext ctx(r, *_textures);
  Vector3 camPos = cam->transform->position();
  float ppu = cam->pixelsPerUnit();
  int vw = Screen::width(), vh = Screen::height();
  for (SpriteRenderer* sr : _drawn) DrawWorldSprite(ctx, *sr, camPos, ppu, vw, vh);
  _stats.spritesDrawn = static_cast<int>(_drawn.size());

  if (debugView) {
    // Sources run before lines() is read below, so what they add appears in this same frame.
    DebugDraw::CollectSources();
    // The same mapping as for sprites, without the snapping to whole pixels.
    auto toView = [&](Vector3 p) {
      return Vector2{(p.x - camPos.x) * ppu + float(vw) / 2, float(vh) / 2 - (p.y - camPos.y) * ppu};
    };
    if (colliderOutlines) {
      _outlines.clear();
      CollectColliderOutlines(view, _outlines);
      for (const OutlineSegment& o : _outlines) ctx.Line(toView(o.from), toView(o.to), o.color);
      _stats.debugLinesDrawn += static_cast<int>(_outlines.size());
    }
    for (const DebugLine& l : DebugDraw::lines()) ctx.Line(toView(l.start), toView(l.end), l.color);
    _stats.debugLinesDrawn += static_cast<int>(DebugDraw::lines().size());
  }
}

void RenderSystem::Draw() {
  if (!_output) return;
  SDL_Renderer* r = _output->renderer();
  _stats = {};
  int vw = Screen::width(), vh = Screen::height();
  // Rebuilt only when the view size changes, or on the next draw after a failed creation.
  if (!_target || _targetWidth != vw || _targetHeight != vh) {
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, vw, vh);
    if (_target) SDL_SetTextureScaleMode(_target, SDL_ScaleModeNearest);
    _targetWidth = vw;
    _targetHeight = vh;
  }
  int ow = 0, oh = 0;
  _output->OutputSize(ow, oh);
  Screen::SetWindowSize(ow, oh);
  // Without a target, the window is just cleared to the bar colour; world and overlay are skipped.
  if (!_target) {
    SetDrawColor(r, barColor);
    SDL_RenderClear(r);
    return;
  }
  SDL_SetRenderTarget(r, _target);
  DrawWorld(_target);
  // Runs after the world with the view texture still as target, so the overlay covers the sprites
  // and is scaled along with them.
  DrawContext ctx(r, *_textures);
  _stats.uiElementsDrawn = _overlay ? _overlay(ctx) : 0;

  // The whole view, scaled once into the letterbox.
  SDL_SetRenderTarget(r, nullptr);
  SetDrawColor(r, barColor);
  // Clears the whole window; what the copy below leaves uncovered remains as the bars.
  SDL_RenderClear(r);
  Letterbox box = Screen::letterbox();
  SDL_Rect dst{box.x, box.y, box.width, box.height};
  SDL_RenderCopy(r, _target, nullptr, &dst);
}

}  // namespace bb
