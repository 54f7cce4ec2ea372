#pragma once
// MeshCombiner: a scene tool that merges the meshes of its object's subtree
// (its own mesh first, then every active descendant's, in hierarchy order) into
// one mesh on its own filter, drawn with `material`, and switches the source
// objects off. The object needs a MeshFilter and a MeshRenderer of its own.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class MeshCombiner : public engine::Component {
public:
    engine::Material material;

    void Combine();
};

}  // namespace game
