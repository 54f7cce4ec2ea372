#pragma once
// BottleFlip: the play of a challenge level. Holding the toss control (the
// pointer on the screen, or Space) fills the power bar; releasing it tosses
// the bottle, a Rigidbody that moves and turns only in the screen plane. When
// the bottle comes to rest on the table standing upright it reports one
// completed challenge; resting any other way, or leaving the table, reports a
// miss. Either way it is then set back on its start spot. Util::isGrounded is
// true exactly while the bottle is not in the air.
//
// A bottle whose first touchdown after the toss is nearly upright and turning
// slowly is helped to stand: from then on its turn is steered towards upright,
// a damped settle, so a toss near the sweet spot stays up. Rocking after a bad
// landing is never helped.
//
// While it waits for a toss the bottle's body is out of the physics world, so
// every toss starts from the same state and the same hold gives the same flight.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class GameObject;
class RectTransform;
class Rigidbody;
}  // namespace engine

namespace game {

class ChallengeGameManager;

class BottleFlip : public engine::Component {
public:
    enum class Phase { Ready, Charging, Flying, Landed };

    engine::Ref<engine::BoxCollider> table;              // the bottle must rest on its top face
    engine::Ref<ChallengeGameManager> manager;           // asked whether attempts still count
    engine::Ref<engine::GameObject> powerBar;            // shown while the control is held
    engine::Ref<engine::RectTransform> powerFill;        // its fill, stretched to the power
    float chargeSeconds = 1.6f;   // hold time for full power
    float minSpeed = 3.0f;        // launch speed at power 0, units per second
    float maxSpeed = 7.0f;        // at power 1
    float launchAngle = 70.0f;    // degrees above the table, towards +X
    float minSpin = 12.0f;        // turn rate at power 0, radians per second (clockwise on screen)
    float maxSpin = 30.0f;        // at power 1
    float uprightDegrees = 12.0f; // tilt still counted as standing
    float assistDegrees = 16.0f;  // first touchdown within this tilt (and below assistSpin) settles upright
    float assistSpin = 3.0f;      // radians per second
    float settleRate = 10.0f;     // how fast a settling bottle rights itself, per second
    float restSpeed = 0.05f;      // below this (and restSpin) the bottle counts as still
    float restSpin = 0.1f;
    float restSeconds = 0.25f;    // still for this long: at rest
    float flightTimeout = 8.0f;   // a toss that never settles is a miss
    float showSeconds = 0.6f;     // how long a landed bottle stays before it is set back
    engine::AudioClipRef landSound;  // played by the AudioSource on the bottle at an upright landing

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Tosses with `power` (clamped to 0..1) as a release of the control would.
    void Toss(float power);
    // Puts the bottle back on its start spot, ready for the next toss.
    void SetBack();

    Phase phase() const { return phase_; }
    float power() const { return power_; }
    // Frames of `frameSeconds` the control must be held to reach `power`.
    int HoldFramesFor(float power, float frameSeconds) const;

private:
    friend struct BottleFlipFields;
    bool ControlWentDown() const;
    bool ControlHeld() const;
    bool AcceptsToss() const;
    bool OnTable(glm::vec3 position) const;
    bool Upright() const;
    float TableTop() const;
    float Tilt() const;  // signed, radians, about the screen normal
    bool TouchingDown() const;
    void Assist();
    void Judge(bool upright);
    void ShowPower();
    engine::Rigidbody& Body() const;

    Phase phase_ = Phase::Ready;
    float power_ = 0.0f;
    double heldSeconds_ = 0.0;
    float flightSeconds_ = 0.0f;
    float stillSeconds_ = 0.0f;
    float landedSeconds_ = 0.0f;
    bool settling_ = false;
    bool airborne_ = false;     // the toss has left the table
    bool touchedDown_ = false;  // and come down on it again
    int tosses_ = 0;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
