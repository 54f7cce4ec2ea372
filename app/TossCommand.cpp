// The challenge's toss, as a player makes it:
//   toss POWER   wait until the bottle is ready, hold Space for the frames that
//                give POWER (0 to 1), release, and run until the bottle rests
#include <string>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "app/Selector.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/challenge/BottleFlip.h"

namespace roomy {
namespace {

using game::BottleFlip;

constexpr double kSettleLimitSeconds = 30.0;  // a toss that never rests is a script error

std::string CheckPower(const ScriptCommand& c) {
    const double power = std::stod(c.args[0].text);
    return power >= 0.0 && power <= 1.0 ? std::string() : "toss: POWER must be from 0 to 1, got " + c.args[0].text;
}

BottleFlip* FindBottle(ScriptContext& ctx) {
    std::string error;
    const std::optional<Selector> selector = Selector::Parse("BottleFlip", false, error);
    engine::GameObject* object = selector->Resolve(ctx.host().world());
    return object && object->activeInHierarchy() ? object->GetComponent<BottleFlip>() : nullptr;
}

// Runs frames while `busy` holds, up to the limit; false when the limit was reached.
template <class F>
bool RunWhile(ScriptContext& ctx, double frameSeconds, F&& busy) {
    for (double waited = 0.0; busy(); waited += frameSeconds) {
        if (waited > kSettleLimitSeconds) return false;
        ctx.RunFrames(1);
    }
    return true;
}

CommandOutcome Toss(ScriptContext& ctx, const ScriptCommand& c) {
    // Held by reference: a scene change while frames run must not leave it dangling.
    const engine::Ref<BottleFlip> bottle = FindBottle(ctx);
    if (!bottle) return CommandOutcome::Error("toss: the scene has no active BottleFlip");
    const double frameSeconds = ctx.host().options().fixedDt * engine::Time::timeScale;
    if (frameSeconds <= 0.0) return CommandOutcome::Error("toss: the game is paused (time scale 0)");
    if (!RunWhile(ctx, frameSeconds, [&] { return bottle && bottle->phase() != BottleFlip::Phase::Ready; })) {
        return CommandOutcome::Error("toss: the bottle did not come back to its start spot");
    }
    const float power = std::stof(c.args[0].text);
    engine::KeyboardState& keyboard = ctx.host().keyboard();
    keyboard.QueueKey(engine::KeyCode::Space, true);
    ctx.RunFrames(bottle->HoldFramesFor(power, static_cast<float>(frameSeconds)));
    keyboard.QueueKey(engine::KeyCode::Space, false);
    ctx.RunFrames(1);  // the release tosses
    if (!RunWhile(ctx, frameSeconds, [&] { return bottle && bottle->phase() == BottleFlip::Phase::Flying; })) {
        return CommandOutcome::Error("toss: the bottle did not come to rest");
    }
    return CommandOutcome::Ok();
}

const CommandRegistration kToss{{"toss", {ArgShape::Number}, 0, false, CheckPower, Toss}};

}  // namespace
}  // namespace roomy
