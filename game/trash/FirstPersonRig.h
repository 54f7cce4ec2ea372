#pragma once
// FirstPersonRig: the player's body in a trash room. Turns with a drag (the
// touch controls' "Touchpad", which a mouse drag off the UI also drives),
// walks with WASD or the arrow keys at eye height, and stays out of walls and
// furniture by probing the room's colliders with rays (pickables do not block
// it). Space or E presses the action button. A game controller walks, looks
// and presses it too (left stick, right stick, A). The camera is a child object
// that only pitches; the rig's own object yaws and stands on the floor. A
// sweep takes the view back to where the rig first stood and pans across the
// room, the player's input waiting until it ends. On a desktop a click in the
// room (not a drag) captures the mouse for mouse-look, where a click picks up;
// Escape, a pause or leaving the room lets it go.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class FirstPersonRig : public engine::Component {
public:
    float eyeHeight = 1.6f;
    float radius = 0.3f;
    float walkSpeed = 2.0f;   // units per second
    float lookSpeed = 1.5f;   // degrees per touchpad unit
    float mouseLookSpeed = 0.15f;  // degrees per pixel of a captured mouse
    float padLookSpeed = 120.0f;   // degrees per second, a controller's stick pushed fully
    static constexpr float kClickSlop = 6.0f;  // pixels a press may move and still be a click
    // Degrees up or down. Steeper, a sideways drag spins the floor round the view centre
    // and reads as turning the wrong way.
    float pitchLimit = 60.0f;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Button> actionButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the feet by `delta` (its height is ignored) as far as the room lets
    // them, sliding along what blocks the way, and stepping round something
    // narrow met head-on (a chair, a post) by its nearer side. Returns the move made.
    glm::vec3 Move(glm::vec3 delta);
    // The feet fit at this floor point: floor under every edge, nothing standing there.
    bool CanStandAt(glm::vec3 feet) const;
    // A straight walk from one floor point to another meets nothing.
    bool IsPathClear(glm::vec3 from, glm::vec3 to) const;
    // Turns body and camera so the view centre rests on `point`.
    void Face(glm::vec3 point);
    void Look(float yawDegrees, float pitchDegrees);
    // Over `seconds` of game time, from the place and heading the rig started at, the view
    // pans from kSweepDegrees / 2 left to as far right, a little below the horizon, and comes
    // to rest facing into the room.
    void Sweep(float seconds);
    bool sweeping() const { return sweepRunning; }
    static constexpr float kSweepDegrees = 100.0f;
    static constexpr float kSweepPitch = -12.0f;

    glm::vec3 feet() const;
    glm::vec3 eyePosition() const;
    float yawDegrees() const { return yaw; }
    float pitchDegrees() const { return pitch; }

private:
    friend struct FirstPersonRigFields;
    struct Blocker {
        float freeDistance;  // how far the feet may go
        glm::vec3 normal;    // of what stops them (zero when nothing does)
    };
    Blocker Probe(glm::vec3 from, glm::vec3 direction, float length) const;
    glm::vec3 KeepClear(glm::vec3 at) const;
    glm::vec3 StepRound(glm::vec3 at, glm::vec3 direction) const;
    void ApplyView();
    engine::Routine SweepAcross(float seconds);

    void MouseLook();

    float yaw = 0.0f;
    float pitch = 0.0f;
    glm::vec2 pressedAt{0.0f};
    bool pressInView = false;  // the pointer went down off the UI
    glm::vec3 startFeet{0.0f};
    float startYaw = 0.0f;
    bool sweepRunning = false;
    glm::vec3 stepAside{0.0f};  // what is left of a step round an obstacle
    glm::vec3 stepFor{0.0f};    // the walk's way when it began
};

}  // namespace game
