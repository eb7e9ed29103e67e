/*
 * Registers Image's editable fields by name; _stateTint is left out because a Button sets it at
 * run time.
 */
#include "engine/ui/image.h"

#include "engine/core/reflection.h"

namespace bb {

BB_REGISTER_TYPES {
  TypeRegistry::Component<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("sliceBorder", &Image::sliceBorder);
}

}  // namespace bb
