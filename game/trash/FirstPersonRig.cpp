#include "game/trash/FirstPersonRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFocus.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/services/TouchControls.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

using engine::KeyCode;

constexpr float kKneeHeight = 0.35f;  // low enough for beds and crates, above floor litter
constexpr float kProbeHeights[] = {kKneeHeight, 0.9f, 1.5f};
// Gap that the edge rays keep from a surface.
constexpr float kSkin = 0.05f;
constexpr float kProbeTop = 2.9f;  // under the ceiling, above the furniture
// Largest height difference, up or down, at which a surface still counts as the floor underfoot.
constexpr float kStepHeight = 0.15f;

bool IsPickable(const engine::GameObject& object) {
    return object.CompareTag("PickableItem") || object.CompareTag("PickableBag") ||
           object.CompareTag("PickableObject");
}

// The closest hit that is not a pickable: litter and bags never block the way.
bool SolidHit(glm::vec3 origin, glm::vec3 direction, float length, engine::RaycastHit& hit) {
    // Distance already covered, so that the result is measured from the original origin: litter
    // hit at 1.00 moves the start to 1.01, and a wall 0.49 further on is reported at 1.50. This
    // holds only for a direction of unit length.
    float travelled = 0.0f;
    // The loop is bounded: a ray whose first sixteen hits are all pickables reports no hit.
    for (int i = 0; i < 16; ++i) {
        if (!engine::Physics::Raycast(origin, direction, hit, length - travelled)) return false;
        if (!IsPickable(hit.gameObject())) {
            hit.distance += travelled;
            return true;
        }
        // The extra centimetre carries the next cast past the surface just hit, so it does not
        // find the same point again.
        const float step = hit.distance + 0.01f;
        travelled += step;
        origin += direction * step;
        if (travelled >= length) return false;
    }
    return false;
}

// Gives 1, -1 or 0. Opposite keys cancel out, and holding both keys of one side counts once.
float Axis(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    using engine::Input;
    return static_cast<float>(Input::GetKey(plusA) || Input::GetKey(plusB)) -
           static_cast<float>(Input::GetKey(minusA) || Input::GetKey(minusB));
}

}  // namespace

void FirstPersonRig::Start() {
    // The facing set in the scene is read before ApplyView writes yaw and pitch back over both
    // transforms.
    yaw = transform().localEulerAngles().y;
    pitch = cameraTransform->localEulerAngles().x;
    cameraTransform->SetLocalPosition({0.0f, eyeHeight, 0.0f});
    ApplyView();
}

// The arrows walk here: the focus ring takes them only while the game is paused.
void FirstPersonRig::OnEnable() { engine::UiFocus::ClaimArrows(); }
void FirstPersonRig::OnDisable() { engine::UiFocus::ReleaseArrows(); }

void FirstPersonRig::Update() {
    const glm::vec2 drag = engine::TouchControls::GetAxis(engine::TouchControls::kTouchpad);
    if (drag != glm::vec2(0.0f)) Look(-drag.x * lookSpeed, drag.y * lookSpeed);

    // A game controller's right stick looks and its left stick walks, as far as it is pushed.
    const glm::vec2 look = engine::Gamepad::RightStick() * (padLookSpeed * engine::Time::deltaTime);
    if (look != glm::vec2(0.0f)) Look(-look.x, look.y);
    const glm::vec2 stick = engine::Gamepad::LeftStick();
    const float strafe = std::clamp(Axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow) + stick.x,
                                    -1.0f, 1.0f);
    const float ahead = std::clamp(Axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow) + stick.y, -1.0f,
                                   1.0f);
    if (strafe != 0.0f || ahead != 0.0f) {
        const float r = glm::radians(yaw);
        const glm::vec3 forward(-std::sin(r), 0.0f, -std::cos(r));
        const glm::vec3 right(std::cos(r), 0.0f, -std::sin(r));
        glm::vec3 way = forward * ahead + right * strafe;
        if (glm::length(way) > 1.0f) way = glm::normalize(way);
        Move(way * walkSpeed * engine::Time::deltaTime);
    }

    using engine::Input;
    // The pause panel stops the pointer reaching the button; the keys stop with the game's time.
    const bool action = Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::E) ||
                        engine::Gamepad::GetButtonDown(engine::GamepadButton::A);
    if (engine::Time::timeScale > 0.0f && action) {
        if (actionButton->acceptsPointer()) actionButton->RaiseClick();
    }
}

// Expects a horizontal direction of unit length. With nothing in the way it returns the full
// length and a zero normal; otherwise the shortest free distance over nine rays, three across the
// body at each of three heights.
FirstPersonRig::Blocker FirstPersonRig::Probe(glm::vec3 from, glm::vec3 direction, float length) const {
    Blocker blocker{length, glm::vec3(0.0f)};
    const glm::vec3 side(-direction.z, 0.0f, direction.x);
    // The centre ray meets an obstacle `radius` before the body does; the edge rays at once.
    const struct {
        float offset, lead;
    } rays[] = {{0.0f, radius}, {-radius, kSkin}, {radius, kSkin}};
    for (float height : kProbeHeights) {
        for (const auto& ray : rays) {
            const glm::vec3 origin = from + glm::vec3(0.0f, height, 0.0f) + side * ray.offset;
            engine::RaycastHit hit;
            if (!SolidHit(origin, direction, length + ray.lead, hit)) continue;
            // With a radius of 0.3, a wall 1.0 ahead leaves the centre ray 0.7 and the edge rays
            // 0.95, so the centre decides; the edge rays matter for things that only clip the
            // body's side. A surface already too near gives 0, never a step backwards.
            const float free = std::max(0.0f, hit.distance - ray.lead);
            if (free < blocker.freeDistance) blocker = {free, glm::vec3(hit.normal.x, 0.0f, hit.normal.z)};
        }
    }
    return blocker;
}

glm::vec3 FirstPersonRig::Move(glm::vec3 delta) {
    const glm::vec3 start = transform().position();
    glm::vec3 at = start;
    // The vertical part of the request is dropped, so walking never changes the body's height.
    glm::vec3 rest(delta.x, 0.0f, delta.z);
    // Up to two slides along whatever stops the first try (a wall, then a corner).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float length = glm::length(rest);
        // Stops when nothing worth moving is left, which also keeps the division below away from
        // zero.
        if (length < 1e-5f) break;
        const glm::vec3 direction = rest / length;
        const Blocker blocker = Probe(at, direction, length);
        const float go = std::min(length, blocker.freeDistance);
        at += direction * go;
        if (go >= length) break;
        rest -= direction * go;
        // Without a horizontal normal there is no wall direction to slide along, so the move ends
        // here.
        if (glm::length(blocker.normal) < 1e-4f) break;
        const glm::vec3 n = glm::normalize(blocker.normal);
        // Takes out the part that points into the wall: a rest of (1, 0, 1) against a normal of
        // (-1, 0, 0) leaves (0, 0, 1).
        rest -= n * glm::dot(rest, n);
    }
    transform().SetPosition(KeepClear(at));
    return at - start;
}

// The probes along the way see straight ahead and at the body's edges; a slant
// approach can still bring a wall or corner nearer than the radius, so the body
// steps back out along the surface normals all round.
glm::vec3 FirstPersonRig::KeepClear(glm::vec3 at) const {
    constexpr int kDirections = 8;
    // A push away from one wall can bring the body too near another, as in a corner, so the eight
    // directions are gone round twice. Each push moves `at` at once, and later rays start from the
    // corrected place.
    for (int pass = 0; pass < 2; ++pass) {
        for (int d = 0; d < kDirections; ++d) {
            const float angle = glm::two_pi<float>() * static_cast<float>(d) / kDirections;
            const glm::vec3 direction(std::cos(angle), 0.0f, std::sin(angle));
            for (float height : kProbeHeights) {
                engine::RaycastHit hit;
                if (!SolidHit(at + glm::vec3(0.0f, height, 0.0f), direction, radius, hit)) continue;
                glm::vec3 n(hit.normal.x, 0.0f, hit.normal.z);
                if (glm::length(n) < 1e-4f) continue;
                n = glm::normalize(n);
                // Turns the slanted ray length into the straight distance to the surface: a hit at
                // 0.30 under 45 degrees is a gap of about 0.21, so a radius of 0.35 pushes out by
                // about 0.14.
                const float gap = hit.distance * -glm::dot(direction, n);
                if (gap < radius) at += n * (radius - gap);
            }
        }
    }
    return at;
}

bool FirstPersonRig::CanStandAt(glm::vec3 at) const {
    // Nothing nearer than the radius all round (a vertical probe starting inside a wall would not see it).
    if (glm::length(KeepClear(at) - at) > 1e-4f) return false;
    // The floor is checked under the centre and at four points on the body's edge, so a place half
    // over a drop or half under a table is refused.
    const glm::vec3 spots[] = {{0, 0, 0}, {radius, 0, 0}, {-radius, 0, 0}, {0, 0, radius}, {0, 0, -radius}};
    for (const glm::vec3& spot : spots) {
        engine::RaycastHit hit;
        const glm::vec3 top = at + spot + glm::vec3(0.0f, kProbeTop, 0.0f);
        // Cast from 2.9 above the feet to 0.15 below them. For feet at 0, a surface at 0.1 passes
        // as floor and one at 0.5 counts as furniture.
        if (!SolidHit(top, {0.0f, -1.0f, 0.0f}, kProbeTop + kStepHeight, hit)) return false;  // no floor
        if (hit.point.y > at.y + kStepHeight) return false;  // furniture stands there
    }
    return true;
}

// Tests the straight line only, without the slides Move would try, and ignores any height
// difference. It says nothing about whether the end point can be stood on; CanStandAt answers
// that.
bool FirstPersonRig::IsPathClear(glm::vec3 from, glm::vec3 to) const {
    glm::vec3 way = to - from;
    way.y = 0.0f;
    const float length = glm::length(way);
    if (length < 1e-5f) return true;
    return Probe(from, way / length, length).freeDistance >= length - 1e-4f;
}

void FirstPersonRig::Face(glm::vec3 point) {
    const glm::vec3 to = point - eyePosition();
    // Both signs are turned because yaw 0 looks along -Z: a point due +X of the eye gives -90.
    // Pitch is measured against the horizontal distance and then clamped, so a point steeper than
    // the limit is not centred.
    yaw = glm::degrees(std::atan2(-to.x, -to.z));
    pitch = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    pitch = std::clamp(pitch, -pitchLimit, pitchLimit);
    ApplyView();
}

void FirstPersonRig::Look(float yawDegrees, float pitchDegrees) {
    // fmod keeps the sign, so yaw stays between -360 and 360: 350 plus 20 becomes 10, and -350
    // minus 20 becomes -10.
    yaw = std::fmod(yaw + yawDegrees, 360.0f);
    pitch = std::clamp(pitch + pitchDegrees, -pitchLimit, pitchLimit);
    ApplyView();
}

glm::vec3 FirstPersonRig::feet() const { return transform().position(); }

glm::vec3 FirstPersonRig::eyePosition() const { return feet() + glm::vec3(0.0f, eyeHeight, 0.0f); }

// Yaw turns the body and pitch only the camera, so looking up or down never tilts the body.
void FirstPersonRig::ApplyView() {
    transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    cameraTransform->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

struct FirstPersonRigFields {
    static void Register(engine::TypeBuilder<FirstPersonRig>& t) {
        t.Field("eyeHeight", &FirstPersonRig::eyeHeight);
        t.Field("radius", &FirstPersonRig::radius);
        t.Field("walkSpeed", &FirstPersonRig::walkSpeed);
        t.Field("lookSpeed", &FirstPersonRig::lookSpeed);
        t.Field("padLookSpeed", &FirstPersonRig::padLookSpeed);
        t.Field("pitchLimit", &FirstPersonRig::pitchLimit);
        t.Field("cameraTransform", &FirstPersonRig::cameraTransform);
        t.Field("actionButton", &FirstPersonRig::actionButton);
        t.State("yaw", &FirstPersonRig::yaw);
        t.State("pitch", &FirstPersonRig::pitch);
    }
};

ROOMY_REFLECT(FirstPersonRig, "FirstPersonRig", t) { FirstPersonRigFields::Register(t); }

}  // namespace game
