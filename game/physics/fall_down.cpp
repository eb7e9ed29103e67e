#include "game/physics/fall_down.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace bb {

namespace {
constexpr float kBelowTheLevel = -25;
}

void FallDown::Update() {
  // The object's own down: an object turned upside down rises instead.
  if (_isFalled) transform->Translate(transform->up() * (-speedFall * Time::deltaTime));
  if (transform->position().y < kBelowTheLevel && _isFalled) gameObject->SetActive(false);
}

BB_REGISTER_TYPES { TypeRegistry::Component<FallDown>("FallDown").Field("speedFall", &FallDown::speedFall); }

}  // namespace bb
