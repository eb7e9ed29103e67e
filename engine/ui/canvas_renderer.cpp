#include "engine/ui/canvas_renderer.h"

namespace bb {

int DrawCanvases(DrawContext&) { return 0; }

}  // namespace bb
