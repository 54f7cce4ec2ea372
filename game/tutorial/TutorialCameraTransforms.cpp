/*
 * Binds both vectors to the names under which the configuration supplies them; there is no other
 * behaviour here.
 */
#include "game/tutorial/TutorialCameraTransforms.h"

#include "engine/core/Reflection.h"

namespace game {

ROOMY_REFLECT(TutorialCameraTransforms, "TutorialCameraTransforms", t) {
    t.Field("cameraPositions", &TutorialCameraTransforms::cameraPositions);
    t.Field("cameraRotations", &TutorialCameraTransforms::cameraRotations);
}

}  // namespace game
