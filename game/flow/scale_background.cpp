/*
 * Stretches a sprite to fill the main camera's view, using the screen's aspect for the width.
 */
#include "game/flow/scale_background.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"

namespace bb {

void ScaleBackground::Resize() {
  SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
  if (!renderer) return;
  // Reset before the checks below, so without a sprite or a camera the object stays at scale one.
  transform->SetLocalScale(Vector3::one());
  Camera* cam = Camera::main();
  if (!renderer->sprite || !cam) return;
  Vector2 size = renderer->sprite->worldSize();
  if (size.x <= 0 || size.y <= 0) return;
  float viewHeight = 2 * cam->orthographicSize;
  float viewWidth = viewHeight / float(Screen::height()) * float(Screen::width());
  // Each axis has its own factor, so the picture's proportions can change. A 10 by 5 sprite in a
  // 20 by 15 view with delta 0.01 gets 2.01 and 3.01.
  transform->SetLocalScale(Vector3(viewWidth / size.x + delta, viewHeight / size.y + delta, 1));
}

BB_REGISTER_TYPES { TypeRegistry::Component<ScaleBackground>("ScaleBackground").Field("delta", &ScaleBackground::delta); }

}  // namespace bb
