#pragma once
// Shape primitives for the procedural sprites: filled and shaded ellipses, lines, polygons.
#include <utility>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry);
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
// Lit from the top left: the rim facing the light is light, the far rim dark.
void ShadedEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba light, Rgba mid, Rgba dark);
void Line(Image& img, int x0, int y0, int x1, int y1, Rgba c);
void FillPolygon(Image& img, const std::vector<std::pair<float, float>>& points, Rgba c);
void FillRect(Image& img, int x, int y, int w, int h, Rgba c);

}  // namespace artgen
