/*
 * Registers the fields of both viewpoint structs with the engine's reflection under fixed names;
 * neither struct has behaviour of its own.
 */
#include "game/decor/CamTransforms.h"

#include "engine/core/Reflection.h"

namespace game {

ROOMY_REFLECT(CamTransforms, "CamTransforms", t) { t.Field("transformsGO", &CamTransforms::transformsGO); }

ROOMY_REFLECT(CameraTransforms, "CameraTransforms", t) {
    t.Field("cameraPositions", &CameraTransforms::cameraPositions);
    t.Field("cameraRotations", &CameraTransforms::cameraRotations);
}

}  // namespace game
