/*
 * Points the player to the nearest remaining item once few are left and the count has not changed
 * for a while. Update watches the controller's count, times the quiet spell and, when it is long
 * enough, searches the tagged objects around the main camera. Direction turns the result into
 * words and Show switches the hint on or off. The search repeats each frame, so the text follows
 * the player's movement.
 */
#include "game/trash/LastItemsHint.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLookup.h"
#include "game/trash/Pickability.h"
#include "game/trash/TrashGameStateManager.h"

namespace game {
namespace {

// FirstPersonRig lets the player through objects with these same three tags; a new pickable tag
// has to go into both places.
constexpr const char* kPickableTags[] = {"PickableItem", "PickableBag", "PickableObject"};

}  // namespace

void LastItemsHint::Update() {
    const int remaining = trashController->remaining();
    if (remaining != lastRemaining) {
        lastRemaining = remaining;
        quiet = 0.0f;
        Show(false);
        return;
    }
    quiet += engine::Time::deltaTime;
    if (remaining <= 0 || remaining > fewLeft || quiet < quietSeconds) return;

    const engine::Transform& eye = RequireMainCamera().transform();
    const glm::vec3 from = eye.position();
    const engine::GameObject* nearest = nullptr;
    // The strict comparison below keeps the first object found when two are equally near.
    float best = std::numeric_limits<float>::max();
    for (const char* tag : kPickableTags) {
        for (const engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(tag)) {
            if (!CanPickNow(*o)) continue;
            const float d = glm::length(o->transform().position() - from);
            if (d < best) {
                best = d;
                nearest = o;
            }
        }
    }
    if (!nearest) return Show(false);
    const glm::vec3 to = nearest->transform().position() - from;
    const std::string what = remaining == 1 ? "The last one is "
                                            : "One of the last " + std::to_string(remaining) + " is ";
    const std::string way = Direction(eye.forward().x, eye.forward().z, to.x, to.z);
    // The arrow is split off at the first space, as it takes several bytes: "← to your left" with
    // one item remaining becomes "← The last one is to your left".
    hint->SetText(way.substr(0, way.find(' ')) + " " + what + way.substr(way.find(' ') + 1));
    Show(true);
}

// Only the ratio of the two sums matters, so the vectors need not be normalized. Facing (0, -1)
// with the item at (1, 0), they are 1 and 0, which gives 90 degrees: right.
std::string LastItemsHint::Direction(float forwardX, float forwardZ, float toX, float toZ) {
    // The angle from the view's heading to the item's, positive towards the view's right.
    const float angle = glm::degrees(std::atan2(forwardX * toZ - forwardZ * toX, forwardX * toX + forwardZ * toZ));
    if (std::abs(angle) <= 35.0f) return "↑ ahead";
    if (std::abs(angle) >= 135.0f) return "↓ behind you";
    return angle < 0.0f ? "← to your left" : "→ to your right";
}

void LastItemsHint::Show(bool shown) const {
    engine::GameObject* panel = hintPanel.TryGet();
    engine::GameObject& shownObject = panel ? *panel : hint->gameObject();
    // Update calls this every frame while the hint is up, so the object is switched only on a real
    // change.
    if (shownObject.activeSelf() != shown) shownObject.SetActive(shown);
}

struct LastItemsHintFields {
    static void Register(engine::TypeBuilder<LastItemsHint>& t) {
        t.Field("hint", &LastItemsHint::hint);
        t.Field("hintPanel", &LastItemsHint::hintPanel);
        t.Field("trashController", &LastItemsHint::trashController);
        t.Field("fewLeft", &LastItemsHint::fewLeft);
        t.Field("quietSeconds", &LastItemsHint::quietSeconds);
        t.State("quiet", &LastItemsHint::quiet);
    }
};

ROOMY_REFLECT(LastItemsHint, "LastItemsHint", t) { LastItemsHintFields::Register(t); }

}  // namespace game
