#pragma once
// BottleFlip: the play of a challenge level. Holding the toss control (the
// pointer on the screen, or Space) fills the power bar; releasing it tosses
// the bottle, a Rigidbody that moves and turns only in the screen plane, in the
// aimed direction (the arrow keys or W/S turn the aim). When the bottle comes
// to rest on the table standing upright, over its target when it has one and
// after the turns the level asks for, it reports one completed challenge;
// resting any other way, or falling off, reports a miss and says why ("Too
// strong", "Too weak"). Either way it is then set back on its start spot, which
// may be a stand of its own beside the table. Util::isGrounded is true exactly
// while the bottle is not in the air.
//
// A bottle whose first touchdown after the toss is nearly upright and turning
// slowly is helped to stand: from then on its turn is steered towards upright,
// a damped settle, so a toss near the sweet spot stays up. Rocking after a bad
// landing is never helped.
//
// While it waits for a toss the bottle's body is out of the physics world, so
// every toss starts from the same state and the same hold gives the same flight.
#include <string>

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
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChallengeGameManager;

class BottleFlip : public engine::Component {
public:
    enum class Phase { Ready, Charging, Flying, Landed };
    enum class Result { None, Upright, TooStrong, TooWeak };

    engine::Ref<engine::BoxCollider> table;              // the bottle must rest on its top face
    engine::Ref<engine::BoxCollider> stand;              // optional: what it stands on before a toss
    engine::Ref<engine::BoxCollider> target;             // optional: its centre must rest over this
    engine::Ref<ChallengeGameManager> manager;           // asked whether attempts still count
    engine::Ref<engine::GameObject> powerBar;            // shown while the control is held
    engine::Ref<engine::RectTransform> powerFill;        // its fill, stretched to the power
    float chargeSeconds = 2.0f;   // hold time for full power
    float minSpeed = 3.0f;        // launch speed at power 0, units per second
    float maxSpeed = 7.0f;        // at power 1
    float launchAngle = 70.0f;    // the aim: degrees above the table, towards +X
    float minAim = 45.0f;         // how far the player may turn the aim
    float maxAim = 85.0f;
    float aimSpeed = 25.0f;       // degrees per second while an aim key is held
    int turns = 1;                // whole turns a toss must make to count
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
    float missSeconds = 1.4f;     // how long the reason for a miss stays up
    engine::AudioClipRef landSound;  // played by the AudioSource on the bottle at an upright landing
    engine::Ref<engine::Transform> aimArrow;  // turned to the aim, shown while a toss can be made
    engine::Ref<engine::Text> missText;       // "Too strong" after a miss
    engine::Ref<engine::GameObject> missPanel;  // optional: shown with it, behind it

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Tosses with `power` (clamped to 0..1) as a release of the control would.
    void Toss(float power);
    // Puts the bottle back on its start spot, ready for the next toss.
    void SetBack();
    // Turns the aim to `degrees`, within minAim..maxAim.
    void Aim(float degrees);
    // Takes the bottle's current pose as its start spot (after a level moved it).
    void TakeStartSpot();

    Phase phase() const { return phase_; }
    float power() const { return power_; }
    Result result() const { return result_; }
    // The toss has come down on the table and has not been set back yet.
    bool touchedDown() const { return phase_ == Phase::Landed || (phase_ == Phase::Flying && touchedDown_); }
    static const char* ResultText(Result result);
    // Frames of `frameSeconds` the control must be held to reach `power`.
    int HoldFramesFor(float power, float frameSeconds) const;

private:
    friend struct BottleFlipFields;
    bool ControlWentDown() const;
    bool ControlHeld() const;
    bool AcceptsToss() const;
    bool InPlay(glm::vec3 position) const;
    bool Upright() const;
    bool OverTarget() const;
    float TableTop() const;
    Result Judge(bool standing) const;
    Result ByPlace() const;
    void Report(Result result);
    void ShowAim();
    void ShowMiss(bool shown);
    float Tilt() const;  // signed, radians, about the screen normal
    bool TouchingDown() const;
    void Assist();
    void ShowPower();
    engine::Rigidbody& Body() const;

    Phase phase_ = Phase::Ready;
    float power_ = 0.0f;
    double heldSeconds_ = 0.0;
    float flightSeconds_ = 0.0f;
    float stillSeconds_ = 0.0f;
    float landedSeconds_ = 0.0f;
    float missShownSeconds_ = 0.0f;
    float turned_ = 0.0f;       // radians turned clockwise since the toss
    float touchdownTurn_ = 0.0f;  // as it first came down on the table
    Result result_ = Result::None;
    std::string resultName_;    // the result as shown, for scripts
    bool settling_ = false;
    bool airborne_ = false;     // the toss has left the table
    bool touchedDown_ = false;  // and come down on it again
    int tosses_ = 0;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
