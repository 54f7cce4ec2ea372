#pragma once
// FirstPersonRig: the player's body in a trash room. Turns with a drag (the
// touch controls' "Touchpad", which a mouse drag off the UI also drives),
// walks with WASD or the arrow keys at eye height, and stays out of walls and
// furniture by probing the room's colliders with rays (pickables do not block
// it). Space or E presses the action button. A game controller walks, looks
// and presses it too (left stick, right stick, A). The camera is a child object
// that only pitches; the rig's own object yaws and stands on the floor.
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
    float pitchLimit = 80.0f; // degrees up or down
    float padLookSpeed = 120.0f;  // degrees per second, a controller's stick pushed fully
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Button> actionButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the feet by `delta` (its height is ignored) as far as the room lets
    // them, sliding along what blocks the way. Returns the move made.
    glm::vec3 Move(glm::vec3 delta);
    // The feet fit at this floor point: floor under every edge, nothing standing there.
    bool CanStandAt(glm::vec3 feet) const;
    // A straight walk from one floor point to another meets nothing.
    bool IsPathClear(glm::vec3 from, glm::vec3 to) const;
    // Turns body and camera so the view centre rests on `point`.
    void Face(glm::vec3 point);
    void Look(float yawDegrees, float pitchDegrees);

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
    void ApplyView();

    float yaw = 0.0f;
    float pitch = 0.0f;
};

}  // namespace game
