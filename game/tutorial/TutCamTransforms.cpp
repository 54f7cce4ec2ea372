/*
 * Registers the viewpoint list by name, so scene data can fill it.
 */
#include "game/tutorial/TutCamTransforms.h"

#include "engine/core/Reflection.h"

namespace game {

ROOMY_REFLECT(TutCamTransforms, "TutCamTransforms", t) { t.Field("transformsGO", &TutCamTransforms::transformsGO); }

}  // namespace game
