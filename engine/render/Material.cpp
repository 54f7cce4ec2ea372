/*
 * Registers Material's fields for reflection under the key names that scene files use.
 */
#include "engine/render/Material.h"

#include "engine/core/Reflection.h"

namespace engine {

ROOMY_REFLECT(Material, "Material", t) {
    t.Field("color", &Material::color);
    t.Field("texture", &Material::texture);
    t.Field("unlit", &Material::unlit);
    t.Field("specular", &Material::specular);
}

}  // namespace engine
