/*
 * Registers the two fields that graphics share, which ConfettiBurst takes in through
 * Base<Graphic>.
 */
#include "engine/ui/detail/Graphic.h"

#include "engine/core/Reflection.h"

namespace engine {

ROOMY_REFLECT(Graphic, "Graphic", t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
