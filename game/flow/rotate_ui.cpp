/*
 * Turns its object about z by speed times the frame time, so the rate does not depend on the frame
 * rate.
 */
#include "game/flow/rotate_ui.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace bb {

void RotateUI::Update() { transform->Rotate(Vector3(0, 0, speed * Time::deltaTime)); }

BB_REGISTER_TYPES { TypeRegistry::Component<RotateUI>("RotateUI").Field("speed", &RotateUI::speed); }

}  // namespace bb
