/*
 * Turns the colliders near a view into coloured line segments. A physics query gathers candidates,
 * a box test drops those outside the view, and each remaining shape is appended to the caller's
 * list: circles directly in world space, boxes and polygons as local corners that the collider's
 * matrix then places.
 */
#include "engine/render/collider_outlines.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"

namespace bb {

void CollectColliderOutlines(const Bounds& view, std::vector<OutlineSegment>& out) {
  // The physics world's own query finds what is near the view, whatever the level's size.
  float radius = std::sqrt(view.extents.x * view.extents.x + view.extents.y * view.extents.y);
  // The circle passes through the view's corners, so nothing inside the rectangle is missed:
  // extents of 10 by 5.625 give a radius of about 11.5.
  for (Collider2D* c : Physics2D::OverlapCircleAll(view.center, radius, Physics2D::AllLayers)) {
    // The circle reaches beyond the rectangle's sides, so some hits lie out of view.
    if (!c->bounds().Intersects(view)) continue;
    Color color = c->isTrigger ? Color{1, 0.92f, 0.016f, 1} : Color{0.2f, 1, 0.2f, 1};
    Affine m = c->transform->localToWorldMatrix();
    ShapeDesc2D s = c->shape();
    std::vector<Vector2> local;
    switch (s.kind) {
      case ShapeDesc2D::Kind::Box: {
        Vector2 h = s.size * 0.5f;
        local = {{s.offset.x - h.x, s.offset.y - h.y}, {s.offset.x + h.x, s.offset.y - h.y},
                 {s.offset.x + h.x, s.offset.y + h.y}, {s.offset.x - h.x, s.offset.y + h.y}};
        break;
      }
      case ShapeDesc2D::Kind::Circle: {
        // The ring is drawn in world units around the turned centre: circles ignore the turn.
        Vector3 centre = m.Point({s.offset.x, s.offset.y, 0});
        Vector3 sc = c->transform->lossyScale();
        // The larger absolute scale keeps the ring round: radius 0.5 under scale (-2, 1) gives 1.
        float r = s.radius * std::max(std::fabs(sc.x), std::fabs(sc.y));
        for (int i = 0; i < 16; ++i) {
          // Sixteen steps of 22.5 degrees close the ring.
          float a0 = float(i) * Mathf::PI / 8, a1 = float(i + 1) * Mathf::PI / 8;
          out.push_back({{centre.x + r * std::cos(a0), centre.y + r * std::sin(a0), 0},
                         {centre.x + r * std::cos(a1), centre.y + r * std::sin(a1), 0},
                         color});
        }
        // Skips the corner loop below, as the ring is already in the list.
        continue;
      }
      case ShapeDesc2D::Kind::Polygon:
        if (s.points)
          for (Vector2 p : *s.points) local.push_back(p + s.offset);
        break;
    }
    for (size_t i = 0; i < local.size(); ++i) {
      // The modulo joins the last corner to the first; an empty corner list never gets here.
      Vector2 a = local[i], b = local[(i + 1) % local.size()];
      out.push_back({m.Point({a.x, a.y, 0}), m.Point({b.x, b.y, 0}), color});
    }
  }
}

}  // namespace bb
