/*
 * Runs a bottle toss from aim to verdict through the phases Ready, Charging, Flying and Landed,
 * with SetBack leading back to Ready. Update reads the controls and runs the display timers;
 * FixedUpdate follows the flight, adding up the turn until the bottle rests, falls or runs out of
 * time. Toss clears the per-flight state that FixedUpdate, Assist and Judge share, so a flight has
 * to start there. Report hands the verdict on through static flags of ChallengeGameManager. Awake
 * must have taken the start spot before SetBack or Toss places the bottle.
 */
#include "game/challenge/BottleFlip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/core/Util.h"
#include "game/core/SceneLookup.h"

namespace game {
namespace {
// Below the table top by this much, the bottle has left the table.
constexpr float kFallenBelowTop = 0.2f;
// A corner this close above the table top is touching it.
constexpr float kContactGap = 0.03f;
// Radians in one full turn; turned_ and touchdownTurn_ are in radians too.
constexpr float kTurn = 6.2831853f;

// The x range and top of a box collider in world space.
struct Span {
    float left, right, top;
};
// Transforms the middles of the box's left, right and top faces. A box of width 2 centred at x = 3
// spans 2 to 4; min and max keep left below right when the object is mirrored or turned about.
Span SpanOf(const engine::BoxCollider& box) {
    const glm::mat4& m = box.transform().localToWorldMatrix();
    const float a = (m * glm::vec4(box.center - glm::vec3(0.5f * box.size.x, 0.0f, 0.0f), 1.0f)).x;
    const float b = (m * glm::vec4(box.center + glm::vec3(0.5f * box.size.x, 0.0f, 0.0f), 1.0f)).x;
    const float top = (m * glm::vec4(box.center + glm::vec3(0.0f, 0.5f * box.size.y, 0.0f), 1.0f)).y;
    return {std::min(a, b), std::max(a, b), top};
}
bool Over(const Span& s, float x) { return x >= s.left && x <= s.right; }
}  // namespace

const char* BottleFlip::ResultText(Result result) {
    switch (result) {
        case Result::Upright: return "Landed!";
        case Result::TooStrong: return "Too strong";
        case Result::TooWeak: return "Too weak";
        case Result::None: break;
    }
    return "";
}

engine::Rigidbody& BottleFlip::Body() const { return RequireComponent<engine::Rigidbody>(gameObject()); }

void BottleFlip::Awake() {
    // The pose is taken before the body falls a single step: it is the start spot.
    TakeStartSpot();
}

void BottleFlip::TakeStartSpot() {
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    SetBack();
}

void BottleFlip::Aim(float degrees) {
    // Ordering the limits first keeps std::clamp defined when minAim and maxAim are set the wrong
    // way round.
    launchAngle = std::clamp(degrees, std::min(minAim, maxAim), std::max(minAim, maxAim));
    ShowAim();
}

void BottleFlip::ShowAim() {
    engine::Transform* arrow = aimArrow.TryGet();
    if (!arrow) return;
    const bool shown = (phase_ == Phase::Ready || phase_ == Phase::Charging) && AcceptsToss();
    if (arrow->gameObject().activeSelf() != shown) arrow->gameObject().SetActive(shown);
    // The arrow points along its local +Y: upright is an aim of 90 degrees.
    arrow->SetLocalRotation(glm::angleAxis(glm::radians(launchAngle - 90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void BottleFlip::SetBack() {
    // With the body off, physics cannot move the bottle while it waits at the start spot.
    Body().SetEnabled(false);
    transform().SetPosition(startPosition_);
    transform().SetRotation(startRotation_);
    // Phase and power are set before the two calls below, which read them to decide what is shown.
    phase_ = Phase::Ready;
    power_ = 0.0f;
    ShowPower();
    ShowAim();
    Util::isGrounded = true;
}

// A pointer press on the UI does not begin a toss, so tapping a button leaves the bottle alone.
bool BottleFlip::ControlWentDown() const {
    return engine::Input::GetKeyDown(engine::KeyCode::Space) ||
           engine::Gamepad::GetButtonDown(engine::GamepadButton::A) ||
           (engine::Pointer::wentDown() && !engine::Pointer::overUi());
}

// Unlike the press, the hold ignores the UI: a pointer that slides onto a button goes on charging.
bool BottleFlip::ControlHeld() const {
    return engine::Input::GetKey(engine::KeyCode::Space) || engine::Gamepad::GetButton(engine::GamepadButton::A) ||
           engine::Pointer::pressed();
}

bool BottleFlip::AcceptsToss() const {
    // Without a manager (a practice scene) every toss counts.
    if (!manager.isSet()) return true;
    // A manager that was set but no longer resolves refuses tosses, unlike one that was never set.
    const ChallengeGameManager* m = manager.TryGet();
    return m && m->AcceptsAttempts();
}

void BottleFlip::Update() {
    if (missShownSeconds_ > 0.0f) {
        missShownSeconds_ -= engine::Time::deltaTime;
        if (missShownSeconds_ <= 0.0f) ShowMiss(false);
    }
    if ((phase_ == Phase::Ready || phase_ == Phase::Charging) && AcceptsToss()) {
        using engine::Input;
        using engine::KeyCode;
        // Opposite keys held together cancel out to 0 and leave the aim where it is.
        const int steer = (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W) ? 1 : 0) -
                          (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S) ? 1 : 0);
        if (steer != 0) Aim(launchAngle + static_cast<float>(steer) * aimSpeed * engine::Time::deltaTime);
    }
    ShowAim();  // hidden while tosses are refused (paused, or the result shown)
    switch (phase_) {
        case Phase::Ready:
            if (!ControlWentDown() || !AcceptsToss()) break;
            phase_ = Phase::Charging;
            heldSeconds_ = 0.0;
            // The frame of the press already counts as charging time. If the control is up again
            // within that frame, the toss goes off at power 0, which still has minSpeed and
            // minSpin.
            [[fallthrough]];
        case Phase::Charging:
            if (ControlHeld()) {
                heldSeconds_ += engine::Time::deltaTime;
                // Power grows linearly and stays at 1 once full: 0.6 s held with chargeSeconds at
                // 1.2 gives 0.5. The lower bound avoids dividing by zero.
                power_ = static_cast<float>(std::min(1.0, heldSeconds_ / std::max(chargeSeconds, 1e-3f)));
                ShowPower();
            } else if (AcceptsToss()) {
                Toss(power_);
            } else {
                SetBack();  // released after the time ran out or the result was shown
            }
            break;
        case Phase::Landed:
            landedSeconds_ += engine::Time::deltaTime;
            if (landedSeconds_ >= showSeconds) SetBack();
            break;
        case Phase::Flying: break;
    }
}

int BottleFlip::HoldFramesFor(float power, float frameSeconds) const {
    const double seconds = std::clamp(power, 0.0f, 1.0f) * static_cast<double>(chargeSeconds);
    return std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6)));
}

// Starts a flight from any phase, without asking AcceptsToss; Update checks that before it calls.
// Power 0.5 between speeds 4 and 8 gives 6, and spin is blended the same way.
void BottleFlip::Toss(float power) {
    power = std::clamp(power, 0.0f, 1.0f);
    transform().SetPosition(startPosition_);
    transform().SetRotation(startRotation_);
    engine::Rigidbody& body = Body();
    body.SetEnabled(true);  // a fresh body at the start spot
    const float angle = glm::radians(launchAngle);
    const float speed = minSpeed + (maxSpeed - minSpeed) * power;
    body.SetVelocity(glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * speed);
    // Negative z turns the top of the bottle towards +X, the way it flies when aimed below 90
    // degrees.
    body.SetAngularVelocity(glm::vec3(0.0f, 0.0f, -(minSpin + (maxSpin - minSpin) * power)));
    phase_ = Phase::Flying;
    power_ = power;
    flightSeconds_ = 0.0f;
    stillSeconds_ = 0.0f;
    settling_ = false;
    touchedDown_ = false;
    airborne_ = false;
    turned_ = 0.0f;
    touchdownTurn_ = 0.0f;
    result_ = Result::None;
    resultName_.clear();
    ++tosses_;
    Util::isGrounded = false;
    if (powerBar) powerBar->SetActive(false);
    ShowAim();
}

float BottleFlip::TableTop() const { return SpanOf(*table).top; }

bool BottleFlip::InPlay(glm::vec3 position) const {
    // In the air or on a surface until it drops past the lower of the table's and the stand's tops.
    float lowest = SpanOf(*table).top;
    if (const engine::BoxCollider* s = stand.TryGet()) lowest = std::min(lowest, SpanOf(*s).top);
    return position.y > lowest - kFallenBelowTop;
}

// Judges x and height and ignores z. Without a mat the whole table is the target.
bool BottleFlip::OverTarget() const {
    const float x = transform().position().x;
    const Span t = SpanOf(*table);
    if (!Over(t, x) || transform().position().y < t.top) return false;
    const engine::BoxCollider* mat = target.TryGet();
    return !mat || Over(SpanOf(*mat), x);
}

// Where it ended against where it should: beyond the target is too strong, short of it too weak.
BottleFlip::Result BottleFlip::ByPlace() const {
    const engine::BoxCollider* mat = target.TryGet();
    const Span goal = mat ? SpanOf(*mat) : SpanOf(*table);
    // The middle of the goal divides the two misses, so this gives a miss even for a bottle inside
    // the goal; Judge asks OverTarget first.
    return transform().position().x > 0.5f * (goal.left + goal.right) ? Result::TooStrong : Result::TooWeak;
}

BottleFlip::Result BottleFlip::Judge(bool standing) const {
    // A negative `turns` counts as 0. With `turns` at 1 the goal is one full turn, and a standing
    // bottle passes with anything from half a turn to one and a half.
    const float goal = kTurn * static_cast<float>(std::max(turns, 0));
    // The turn it came down with: how it tipped over afterwards says nothing of the toss.
    const float turned = touchedDown_ ? touchdownTurn_ : turned_;
    if (!standing) {
        // A fallen bottle over-turned or under-turned: the turn it made tells which.
        if (OverTarget()) return turned > goal ? Result::TooStrong : Result::TooWeak;
        return ByPlace();
    }
    if (!OverTarget()) return ByPlace();
    // Standing after fewer turns than asked (half a turn's slack either way).
    if (turned < goal - 0.5f * kTurn) return Result::TooWeak;
    if (turned > goal + 0.5f * kTurn) return Result::TooStrong;
    return Result::Upright;
}

bool BottleFlip::Upright() const {
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The y of the unit up vector is the cosine of the lean, so a limit of 10 degrees asks for at
    // least about 0.985.
    return up.y >= std::cos(glm::radians(uprightDegrees));
}

// Signed lean about z in radians, from -pi to pi: 0 is upright, positive leans towards -X. Whole
// turns are lost here, which is why turned_ is added up separately.
float BottleFlip::Tilt() const {
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return std::atan2(-up.x, up.y);
}

// Compares the lowest of the box's four corners, taken in its middle z plane, with the table top.
// Height alone decides, and without a box collider the answer is no, so Assist never starts.
bool BottleFlip::TouchingDown() const {
    const engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    if (!box) return false;
    const glm::mat4& m = transform().localToWorldMatrix();
    float lowest = INFINITY;
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            const glm::vec3 corner = box->center + box->size * glm::vec3(sx, sy, 0.0f);
            lowest = std::min(lowest, (m * glm::vec4(corner, 1.0f)).y);
        }
    }
    return lowest < TableTop() + kContactGap;
}

void BottleFlip::Assist() {
    engine::Rigidbody& body = Body();
    if (!settling_) {
        // Only the first touchdown counts: a bottle rocking after a bad landing is not helped up.
        if (touchedDown_) return;
        const bool touching = TouchingDown();
        // A bottle starting at table height would count as touching at once; it has to be clear of
        // that height for a step before a touchdown counts.
        if (!touching) airborne_ = true;
        if (!touching || !airborne_) return;
        touchedDown_ = true;
        touchdownTurn_ = turned_;
        // Help is given for a touchdown that is both nearly upright and slow in spin. Once granted
        // it lasts until the next Toss; once refused it is not offered again in this flight.
        settling_ = std::abs(Tilt()) < glm::radians(assistDegrees) && glm::length(body.angularVelocity()) < assistSpin;
        if (!settling_) return;
    }
    // Steering the turn (not the pose) keeps the table's contact in charge of where the bottle stands.
    body.SetAngularVelocity(glm::vec3(0.0f, 0.0f, -Tilt() * settleRate));
}

void BottleFlip::FixedUpdate() {
    if (phase_ != Phase::Flying) return;
    flightSeconds_ += engine::Time::fixedDeltaTime;
    const engine::Rigidbody& body = Body();
    // Forward spin is negative z, so subtracting makes it count up: -6 rad/s over a 0.02 s step
    // adds 0.12. This runs before Assist so that touchdownTurn_ includes the current step.
    turned_ -= body.angularVelocity().z * engine::Time::fixedDeltaTime;
    if (!InPlay(transform().position())) {
        // The place has to be judged before SetBack moves the bottle home. A fall skips Landed, so
        // the next toss can be charged while the miss is still on show.
        Report(ByPlace());
        SetBack();
        return;
    }
    Assist();
    const bool still = glm::length(body.velocity()) < restSpeed && glm::length(body.angularVelocity()) < restSpin;
    // One step of movement restarts the count, so a bottle that is slow for a moment, as at the
    // top of its rock, is not judged yet.
    stillSeconds_ = still ? stillSeconds_ + engine::Time::fixedDeltaTime : 0.0f;
    if (stillSeconds_ >= restSeconds) {
        Report(Judge(Upright()));
    } else if (flightSeconds_ >= flightTimeout) {
        // A bottle that has not come to rest by the timeout is judged as fallen, even if it is
        // upright at that moment.
        Report(Judge(false));
    } else {
        return;
    }
    // Reached by both verdicts above. The body stays enabled until Update calls SetBack after
    // showSeconds.
    phase_ = Phase::Landed;
    landedSeconds_ = 0.0f;
    Util::isGrounded = true;
}

void BottleFlip::Report(Result result) {
    result_ = result;
    resultName_ = ResultText(result);
    if (result == Result::Upright) {
        ChallengeGameManager::countCorrect = true;
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(landSound);
    } else {
        ChallengeGameManager::countMiss = true;
    }
    const bool miss = result != Result::Upright;
    if (engine::Text* label = missText.TryGet(); label && miss) label->SetText(ResultText(result));
    // On a landing this also clears a miss still on show from the toss before, and the zero below
    // stops its timer.
    ShowMiss(miss);
    missShownSeconds_ = miss ? missSeconds : 0.0f;
}

void BottleFlip::ShowMiss(bool shown) {
    if (engine::Text* label = missText.TryGet()) label->gameObject().SetActive(shown);
    if (engine::GameObject* panel = missPanel.TryGet()) panel->SetActive(shown);
}

void BottleFlip::ShowPower() {
    // The fill's right anchor follows the power, so 0.5 ends it halfway across its parent.
    if (powerFill) powerFill->anchorMax.x = power_;
    if (powerBar) powerBar->SetActive(phase_ == Phase::Charging);
}

struct BottleFlipFields {
    static void Register(engine::TypeBuilder<BottleFlip>& t) {
        using B = BottleFlip;
        t.Field("table", &B::table);
        t.Field("stand", &B::stand);
        t.Field("target", &B::target);
        t.Field("manager", &B::manager);
        t.Field("powerBar", &B::powerBar);
        t.Field("powerFill", &B::powerFill);
        t.Field("chargeSeconds", &B::chargeSeconds);
        t.Field("minSpeed", &B::minSpeed);
        t.Field("maxSpeed", &B::maxSpeed);
        t.Field("launchAngle", &B::launchAngle);
        t.Field("minAim", &B::minAim);
        t.Field("maxAim", &B::maxAim);
        t.Field("aimSpeed", &B::aimSpeed);
        t.Field("turns", &B::turns);
        t.Field("minSpin", &B::minSpin);
        t.Field("maxSpin", &B::maxSpin);
        t.Field("uprightDegrees", &B::uprightDegrees);
        t.Field("assistDegrees", &B::assistDegrees);
        t.Field("assistSpin", &B::assistSpin);
        t.Field("settleRate", &B::settleRate);
        t.Field("restSpeed", &B::restSpeed);
        t.Field("restSpin", &B::restSpin);
        t.Field("restSeconds", &B::restSeconds);
        t.Field("flightTimeout", &B::flightTimeout);
        t.Field("showSeconds", &B::showSeconds);
        t.Field("missSeconds", &B::missSeconds);
        t.Field("landSound", &B::landSound);
        t.Field("aimArrow", &B::aimArrow);
        t.Field("missText", &B::missText);
        t.Field("missPanel", &B::missPanel);
        t.State("phase", &B::phase_);
        t.State("power", &B::power_);
        t.State("tosses", &B::tosses_);
        // Exposes the verdict as its text, which is empty from a toss until its report.
        t.State("result", &B::resultName_);
        t.State("turned", &B::turned_);
        t.Method("Toss", &B::Toss);
        t.Method("SetBack", &B::SetBack);
        t.Method("Aim", &B::Aim);
    }
};

ROOMY_REFLECT(BottleFlip, "BottleFlip", t) { BottleFlipFields::Register(t); }

}  // namespace game
