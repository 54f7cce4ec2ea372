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
#include "game/challenge/ChallengeGameManager.h"
#include "game/core/Util.h"
#include "game/core/SceneLookup.h"

namespace game {
namespace {
// Below the table top by this much, the bottle has left the table.
constexpr float kFallenBelowTop = 0.2f;
// A corner this close above the table top is touching it.
constexpr float kContactGap = 0.03f;
}  // namespace

engine::Rigidbody& BottleFlip::Body() const { return RequireComponent<engine::Rigidbody>(gameObject()); }

void BottleFlip::Awake() {
    // The pose is taken before the body falls a single step: it is the start spot.
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    SetBack();
}

void BottleFlip::SetBack() {
    Body().SetEnabled(false);
    transform().SetPosition(startPosition_);
    transform().SetRotation(startRotation_);
    phase_ = Phase::Ready;
    power_ = 0.0f;
    ShowPower();
    Util::isGrounded = true;
}

bool BottleFlip::ControlWentDown() const {
    return engine::Input::GetKeyDown(engine::KeyCode::Space) ||
           engine::Gamepad::GetButtonDown(engine::GamepadButton::A) ||
           (engine::Pointer::wentDown() && !engine::Pointer::overUi());
}

bool BottleFlip::ControlHeld() const {
    return engine::Input::GetKey(engine::KeyCode::Space) || engine::Gamepad::GetButton(engine::GamepadButton::A) ||
           engine::Pointer::pressed();
}

bool BottleFlip::AcceptsToss() const {
    // Without a manager (a practice scene) every toss counts.
    if (!manager.isSet()) return true;
    const ChallengeGameManager* m = manager.TryGet();
    return m && m->AcceptsAttempts();
}

void BottleFlip::Update() {
    switch (phase_) {
        case Phase::Ready:
            if (!ControlWentDown() || !AcceptsToss()) break;
            phase_ = Phase::Charging;
            heldSeconds_ = 0.0;
            [[fallthrough]];
        case Phase::Charging:
            if (ControlHeld()) {
                heldSeconds_ += engine::Time::deltaTime;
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

void BottleFlip::Toss(float power) {
    power = std::clamp(power, 0.0f, 1.0f);
    transform().SetPosition(startPosition_);
    transform().SetRotation(startRotation_);
    engine::Rigidbody& body = Body();
    body.SetEnabled(true);  // a fresh body at the start spot
    const float angle = glm::radians(launchAngle);
    const float speed = minSpeed + (maxSpeed - minSpeed) * power;
    body.SetVelocity(glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * speed);
    body.SetAngularVelocity(glm::vec3(0.0f, 0.0f, -(minSpin + (maxSpin - minSpin) * power)));
    phase_ = Phase::Flying;
    power_ = power;
    flightSeconds_ = 0.0f;
    stillSeconds_ = 0.0f;
    settling_ = false;
    touchedDown_ = false;
    airborne_ = false;
    ++tosses_;
    Util::isGrounded = false;
    if (powerBar) powerBar->SetActive(false);
}

float BottleFlip::TableTop() const {
    const engine::BoxCollider& box = *table;
    const glm::mat4& m = box.transform().localToWorldMatrix();
    return (m * glm::vec4(box.center + glm::vec3(0.0f, 0.5f * box.size.y, 0.0f), 1.0f)).y;
}

bool BottleFlip::OnTable(glm::vec3 position) const {
    const engine::BoxCollider& box = *table;
    const glm::mat4& m = box.transform().localToWorldMatrix();
    const float left = (m * glm::vec4(box.center - glm::vec3(0.5f * box.size.x, 0.0f, 0.0f), 1.0f)).x;
    const float right = (m * glm::vec4(box.center + glm::vec3(0.5f * box.size.x, 0.0f, 0.0f), 1.0f)).x;
    return position.y > TableTop() - kFallenBelowTop && position.x >= std::min(left, right) &&
           position.x <= std::max(left, right);
}

bool BottleFlip::Upright() const {
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return up.y >= std::cos(glm::radians(uprightDegrees));
}

float BottleFlip::Tilt() const {
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return std::atan2(-up.x, up.y);
}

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
        if (!touching) airborne_ = true;
        if (!touching || !airborne_) return;
        touchedDown_ = true;
        settling_ = std::abs(Tilt()) < glm::radians(assistDegrees) && glm::length(body.angularVelocity()) < assistSpin;
        if (!settling_) return;
    }
    // Steering the turn (not the pose) keeps the table's contact in charge of where the bottle stands.
    body.SetAngularVelocity(glm::vec3(0.0f, 0.0f, -Tilt() * settleRate));
}

void BottleFlip::FixedUpdate() {
    if (phase_ != Phase::Flying) return;
    flightSeconds_ += engine::Time::fixedDeltaTime;
    if (!OnTable(transform().position())) {
        ChallengeGameManager::countMiss = true;
        SetBack();
        return;
    }
    Assist();
    const engine::Rigidbody& body = Body();
    const bool still = glm::length(body.velocity()) < restSpeed && glm::length(body.angularVelocity()) < restSpin;
    stillSeconds_ = still ? stillSeconds_ + engine::Time::fixedDeltaTime : 0.0f;
    if (stillSeconds_ >= restSeconds) {
        Judge(Upright());
    } else if (flightSeconds_ >= flightTimeout) {
        Judge(false);
    }
}

void BottleFlip::Judge(bool upright) {
    if (upright) {
        ChallengeGameManager::countCorrect = true;
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(landSound);
    } else {
        ChallengeGameManager::countMiss = true;
    }
    phase_ = Phase::Landed;
    landedSeconds_ = 0.0f;
    Util::isGrounded = true;
}

void BottleFlip::ShowPower() {
    if (powerFill) powerFill->anchorMax.x = power_;
    if (powerBar) powerBar->SetActive(phase_ == Phase::Charging);
}

struct BottleFlipFields {
    static void Register(engine::TypeBuilder<BottleFlip>& t) {
        using B = BottleFlip;
        t.Field("table", &B::table);
        t.Field("manager", &B::manager);
        t.Field("powerBar", &B::powerBar);
        t.Field("powerFill", &B::powerFill);
        t.Field("chargeSeconds", &B::chargeSeconds);
        t.Field("minSpeed", &B::minSpeed);
        t.Field("maxSpeed", &B::maxSpeed);
        t.Field("launchAngle", &B::launchAngle);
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
        t.Field("landSound", &B::landSound);
        t.State("phase", &B::phase_);
        t.State("power", &B::power_);
        t.State("tosses", &B::tosses_);
        t.Method("Toss", &B::Toss);
        t.Method("SetBack", &B::SetBack);
    }
};

ROOMY_REFLECT(BottleFlip, "BottleFlip", t) { BottleFlipFields::Register(t); }

}  // namespace game
