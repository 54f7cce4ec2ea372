#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter with `material`, or
// sub-mesh i with materials[i] where that entry exists. A model's sub-meshes
// without such an entry keep the model's own materials (Mesh::materials). Nothing is drawn
// without a MeshFilter beside it, or while disabled or inactive. It casts a
// shadow from the sun and shows the shadows of others unless told not to (a
// ceiling seen from below should not darken the whole room, a glowing bulb
// should not be shadowed).
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    Material material;
    std::vector<Material> materials;  // per sub-mesh; optional
    bool castShadows = true;
    bool receiveShadows = true;

    const Material& MaterialFor(std::size_t subMesh, const Mesh* mesh = nullptr) const {
        if (subMesh < materials.size()) return materials[subMesh];
        if (mesh && subMesh < mesh->materials.size()) return mesh->materials[subMesh];
        return material;
    }

    // Renderers on active objects that are enabled, in the order they were enabled.
    static const std::vector<MeshRenderer*>& live();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
