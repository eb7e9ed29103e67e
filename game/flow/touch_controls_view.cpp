#include "game/flow/touch_controls_view.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/input/devices/touch_presence.h"
#include "engine/ui/image.h"

namespace bb {

void TouchControlsView::Apply() {
  const int shown = TouchPresence::shown() ? 1 : 0;
  if (shown == _shown) return;
  _shown = shown;
  // The images stay active (the fire button's colour is still kept up to date), only undrawn.
  for (Transform* child : transform->children())
    if (auto* image = child->gameObject->GetComponent<Image>()) image->SetEnabled(shown != 0);
}

BB_REGISTER_TYPES { TypeRegistry::Component<TouchControlsView>("TouchControlsView"); }

}  // namespace bb
