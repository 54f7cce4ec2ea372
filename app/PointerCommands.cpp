// Automation commands that act through the pointer and the touch controls:
//   click SELECTOR          pointer down on the screen point of the object's
//                           collider centre, held 0.1 s, released
//   touchpad X Y [FRAMES]   the touchpad control reports (X, Y) for FRAMES frames (1)
#include <sstream>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "app/Selector.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/services/TouchControls.h"

namespace roomy {
namespace {

// Handed to RunUnscaledSeconds, which stops on a frame boundary: at 1/60 s per frame the pointer
// stays down for six frames.
constexpr double kClickHoldSeconds = 0.1;

// Click dereferences its parsed selector without a test, so this check has to refuse a bad one
// first. It runs while the script is parsed, before any command has run.
std::string CheckSelector(const ScriptCommand& c) {
    std::string error;
    return Selector::Parse(c.args[0].text, c.args[0].quoted, error) ? std::string() : error;
}

CommandOutcome Click(ScriptContext& ctx, const ScriptCommand& c) {
    std::string error;
    const std::optional<Selector> selector = Selector::Parse(c.args[0].text, c.args[0].quoted, error);
    // Resolved when the command runs, so the selector sees the scene as the earlier commands left
    // it.
    engine::GameObject* object = selector->Resolve(ctx.host().world());
    if (!object) return CommandOutcome::Failed("click " + selector->ToString() + ": the selector matched nothing");
    if (!object->activeInHierarchy()) {
        return CommandOutcome::Failed("click " + selector->ToString() + ": \"" + object->Path() + "\" is inactive");
    }
    auto* collider = object->GetComponent<engine::Collider>();
    if (!collider) {
        return CommandOutcome::Error("click " + selector->ToString() + ": \"" + object->Path() + "\" has no collider");
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return CommandOutcome::Error("click: the scene has no main camera");
    const glm::vec3 screen = camera->WorldToScreenPoint(collider->WorldCenter());
    // z is the depth in front of the camera. A point behind it can still project to some x and y,
    // so without this test the click could land on an unrelated spot.
    if (screen.z <= 0.0f) {
        return CommandOutcome::Failed("click " + selector->ToString() + ": \"" + object->Path() +
                                      "\" is behind the main camera");
    }
    engine::PointerState& pointer = ctx.host().pointer();
    // The move is queued ahead of the press so that the press belongs to the new position.
    pointer.QueueMove(glm::vec2(screen));
    pointer.QueueButton(true);
    ctx.RunUnscaledSeconds(kClickHoldSeconds);
    pointer.QueueButton(false);
    ctx.RunFrames(1);  // the release is seen before the next command
    return CommandOutcome::Ok();
}

CommandOutcome Touchpad(ScriptContext& ctx, const ScriptCommand& c) {
    engine::TouchControls* controls = engine::TouchControls::Current();
    if (!controls) return CommandOutcome::Error("touchpad: no touch-controls layer");
    const glm::vec2 value(std::stof(c.args[0].text), std::stof(c.args[1].text));
    const int frames = c.args.size() > 2 ? std::stoi(c.args[2].text) : 1;
    if (frames < 1) return CommandOutcome::Error("touchpad: FRAMES must be at least 1");
    // Hold and RunFrames get the same count, so the next command starts after the held frames:
    // `touchpad 0.5 0 3` runs three frames, and without FRAMES it runs one.
    controls->Hold(engine::TouchControls::kTouchpad, value, frames);
    ctx.RunFrames(frames);
    return CommandOutcome::Ok();
}

const CommandRegistration kClick{{"click", {ArgShape::Selector}, 0, false, CheckSelector, Click}};
const CommandRegistration kTouchpad{
    {"touchpad", {ArgShape::Number, ArgShape::Number, ArgShape::Integer}, 1, false, {}, Touchpad}};

}  // namespace
}  // namespace roomy
