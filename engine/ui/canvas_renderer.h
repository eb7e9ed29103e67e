#pragma once
// Draws every enabled canvas into the logical view, after the world: each canvas's objects in
// hierarchy order (parents before children, siblings in order), images then texts per object.
namespace bb {

class DrawContext;

// Returns the number of images and texts drawn.
int DrawCanvases(DrawContext& ctx);

}  // namespace bb
