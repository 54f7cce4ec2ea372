// What the decor rooms' furniture draws with: each variation shows something once it is
// placed (a mesh or model with a renderer beside it, or a sprite), and no renderer gives
// materials to more parts than its mesh has (an entry past the last colours nothing, so the
// override meant for a model's part went to the wrong one).
#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/checks/ContentChecks.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/LevelManager.h"

namespace game {
namespace {

// The variation itself waits inactive until chosen; below it only what is switched on draws.
bool Draws(const engine::GameObject& object) {
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    if (filter && filter->sharedMesh() && !filter->sharedMesh()->Empty() &&
        object.GetComponent<engine::MeshRenderer>()) {
        return true;
    }
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (sprite && sprite->sprite) return true;
    for (const engine::Transform* child : object.transform().children()) {
        if (child->gameObject().activeSelf() && Draws(child->gameObject())) return true;
    }
    return false;
}

template <class Controller>
void CheckVariations(const Controller& c, const std::string& field, ContentProblems& problems) {
    const auto& objects = c.level.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& variations = objects[i].VariationPrefabs;
        for (std::size_t v = 0; v < variations.size(); ++v) {
            const engine::GameObject* variation = variations[v].TryGet();
            if (variation && !Draws(*variation)) {
                problems.Add(*variation, Indexed(Indexed(field + ".level.objects", i) + ".VariationPrefabs", v),
                             "the variation draws nothing: no mesh or model with a MeshRenderer, nor a sprite");
            }
        }
    }
}

void CheckModels(const engine::Scene& scene, ContentProblems& problems) {
    for (const GameStateManager* c : AllComponents<GameStateManager>(scene))
        CheckVariations(*c, "GameStateManager", problems);
    for (const LevelManager* c : AllComponents<LevelManager>(scene)) CheckVariations(*c, "LevelManager", problems);
    for (const engine::MeshRenderer* r : AllComponents<engine::MeshRenderer>(scene)) {
        const auto* filter = r->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const std::size_t parts = std::max<std::size_t>(1, filter->sharedMesh()->subMeshCount());
        if (r->materials.size() > parts) {
            problems.Add(r->gameObject(), "MeshRenderer.materials",
                         std::to_string(r->materials.size()) + " materials for the " + std::to_string(parts) +
                             (parts == 1 ? " part" : " parts") + " of \"" + filter->sharedMesh()->name + "\"");
        }
    }
}

const bool registered = RegisterContentCheck(&CheckModels);

}  // namespace
}  // namespace game
