#include "game/decor/MeshCombiner.h"

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SceneLookup.h"

namespace game {
namespace {

// The filters of `object` and of its active descendants, in hierarchy order.
void CollectFilters(engine::GameObject& object, std::vector<engine::MeshFilter*>& out) {
    for (engine::MeshFilter* filter : object.GetComponents<engine::MeshFilter>()) out.push_back(filter);
    for (engine::Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) CollectFilters(child->gameObject(), out);
    }
}

}  // namespace

void MeshCombiner::Combine() {
    engine::GameObject& root = gameObject();
    // Checked first: without them the sources would be switched off with nothing to show instead.
    engine::MeshFilter& rootFilter = RequireComponent<engine::MeshFilter>(root);
    engine::MeshRenderer& rootRenderer = RequireComponent<engine::MeshRenderer>(root);

    std::vector<engine::MeshFilter*> filters;
    CollectFilters(root, filters);
    // Vertices are baked into the root's own space, so that drawn through the
    // root's transform they stand where they stood, whatever its place, rotation and scale.
    const glm::mat4 toRoot = root.transform().worldToLocalMatrix();
    std::vector<engine::MeshRef> keepAlive;  // the root's own mesh is replaced below
    std::vector<std::pair<const engine::Mesh*, glm::mat4>> entries;
    for (engine::MeshFilter* filter : filters) {
        keepAlive.push_back(filter->sharedMesh());
        entries.emplace_back(filter->sharedMesh().get(), toRoot * filter->transform().localToWorldMatrix());
        filter->gameObject().SetActive(false);
    }

    rootFilter.SetMesh(std::make_shared<engine::Mesh>(engine::MergeMeshes(entries)));
    rootRenderer.material = material;
    rootRenderer.materials.clear();  // one sub-mesh, one material
    root.SetActive(true);
}

ROOMY_REFLECT(MeshCombiner, "MeshCombiner", t) {
    t.Field("material", &MeshCombiner::material);
    t.Method("Combine", &MeshCombiner::Combine);
}

}  // namespace game
