#include "game/physics/surface_modifier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics2d/collider2d.h"
#include "game/physics/tamber_controller.h"

namespace bb {

void SurfaceModifier::OnTriggerStay2D(Collider2D* other) {
  if (!other) return;
  auto* controller = other->GetComponent<TamberController>();
  if (!controller) return;
  controller->AddHorizontalForce(AddedForce.x);
  // Under upward gravity the root has no value; such a surface adds no lift.
  controller->AddVerticalForce(std::sqrt(std::max(0.f, AddedForce.y * -2 * controller->Parameters().Gravity)));
}

BB_REGISTER_TYPES {
  TypeRegistry::Component<SurfaceModifier>("SurfaceModifier")
      .Field("Friction", &SurfaceModifier::Friction)
      .Field("AddedForce", &SurfaceModifier::AddedForce);
}

}  // namespace bb
