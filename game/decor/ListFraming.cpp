/*
 * Tilts a camera so that the spot being furnished stays visible above an open list. Each
 * LateUpdate first settles which rotation counts as resting, then asks TargetTilt for the angle
 * needed and moves `tilt` towards it by a limited step. The rotation last written is remembered,
 * and a mismatch with the current one reveals a change made elsewhere.
 */
#include "game/decor/ListFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {
namespace {

// Multiplying on the right turns about the camera's own X axis, whatever way it faces.
glm::quat Tilted(const glm::quat& rest, float degreesDown) {
    return rest * glm::angleAxis(glm::radians(-degreesDown), glm::vec3(1.0f, 0.0f, 0.0f));
}

// A quaternion and its negative are the same rotation, hence the absolute value. Differences below
// roughly 0.16 degrees count as equal.
bool Same(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.999999f; }

}  // namespace

float ListFraming::TargetTilt(const glm::quat& rest) {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return 0.0f;
    const std::size_t count = std::min(lists.size(), spots.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* list = lists[i].TryGet();
        engine::GameObject* spot = spots[i].TryGet();
        // The first open list with a live spot decides; later ones are not looked at.
        if (!list || !spot || !list->activeSelf()) continue;
        // Measured from the resting rotation, so the answer does not depend on the tilt so far.
        const glm::quat now = transform().rotation();
        // Turned only for the projection and put back before any return.
        transform().SetRotation(rest);
        const glm::vec3 p = camera->WorldToScreenPoint(spot->transform().position());
        transform().SetRotation(now);
        if (p.z <= 0.0f) return 0.0f;
        const float halfHeight = 0.5f * static_cast<float>(engine::Screen::height);
        // For height 1000, a 60 degree view and clearBelow 0.3, focal is about 866. The wanted
        // line at 300 lies 13.0 degrees below centre; a spot at 100 lies 24.8 below, giving a tilt
        // of 11.8. A spot already above the line gives 0.
        const float focal = halfHeight / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        const float wanted = std::atan((clearBelow * 2.0f * halfHeight - halfHeight) / focal);
        const float seen = std::atan((p.y - halfHeight) / focal);
        return std::max(0.0f, glm::degrees(wanted - seen));
    }
    return 0.0f;
}

void ListFraming::LateUpdate() {
    engine::Transform& t = transform();
    if (!tracking_ || !Same(t.rotation(), written_)) {
        rest_ = t.rotation();
        tilt = 0.0f;
        tracking_ = true;
    }
    // A held finger may be on a marker: nothing moves under it before the release.
    if (engine::Pointer::pressed()) return;
    const float target = TargetTilt(rest_);
    // Exact equality is reachable because the clamps below land on the target itself.
    if (target == tilt) {
        written_ = t.rotation();
        return;
    }
    const float step = degreesPerSecond * engine::Time::deltaTime;
    // At 60 degrees per second a 0.02 s frame moves 1.2 degrees; from 11.0 towards 11.8 it stops
    // at 11.8.
    tilt = target > tilt ? std::min(target, tilt + step) : std::max(target, tilt - step);
    // Built from the resting rotation each time, so rounding does not add up over frames.
    written_ = Tilted(rest_, tilt);
    t.SetRotation(written_);
}

struct ListFramingFields {
    static void Register(engine::TypeBuilder<ListFraming>& t) {
        t.Field("lists", &ListFraming::lists);
        t.Field("spots", &ListFraming::spots);
        t.Field("clearBelow", &ListFraming::clearBelow);
        t.Field("degreesPerSecond", &ListFraming::degreesPerSecond);
        // Of the private members only the tilt is registered; the resting and written rotations
        // are not.
        t.State("tilt", &ListFraming::tilt);
    }
};

ROOMY_REFLECT(ListFraming, "ListFraming", t) { ListFramingFields::Register(t); }

}  // namespace game
