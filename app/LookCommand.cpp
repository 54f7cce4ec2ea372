// The automation command `look DX DY`: a mouse drag of DX, DY pixels through the
// pointer, as a player drags to look around. The pointer goes down at the centre
// of the screen, moves in even steps over a few frames and is released where the
// drag ends; whatever reads the pointer (the touchpad of the touch controls, the
// UI, colliders) sees it as a real drag. DY counts upwards, as screen points do.
#include <cmath>
#include <cstdlib>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "engine/render/Screen.h"

namespace roomy {
namespace {

// Frames the movement is spread over; the frame of the press itself moves nothing.
constexpr int kMoveFrames = 4;

CommandOutcome Look(ScriptContext& ctx, const ScriptCommand& c) {
    const glm::vec2 drag(std::strtof(c.args[0].text.c_str(), nullptr), std::strtof(c.args[1].text.c_str(), nullptr));
    if (!std::isfinite(drag.x) || !std::isfinite(drag.y)) {
        return CommandOutcome::Error("look: DX and DY must be finite");
    }
    const glm::vec2 start(engine::Screen::width * 0.5f, engine::Screen::height * 0.5f);
    engine::PointerState& pointer = ctx.host().pointer();
    pointer.QueueMove(start);
    pointer.QueueButton(true);
    ctx.RunFrames(1);
    for (int i = 1; i <= kMoveFrames; ++i) {
        pointer.QueueMove(start + drag * (static_cast<float>(i) / kMoveFrames));
        ctx.RunFrames(1);
    }
    pointer.QueueButton(false);
    ctx.RunFrames(1);  // the release is seen before the next command
    return CommandOutcome::Ok();
}

const CommandRegistration kLook{{"look", {ArgShape::Number, ArgShape::Number}, 0, false, {}, Look}};

}  // namespace
}  // namespace roomy
