// The automation command `screenshot FILE`: the last frame drawn, as a PNG.
// It draws nothing new, so what a script checks is what the player saw.
// The file goes in the data directory, as for `dump`.
#include <filesystem>
#include <string>

#include "app/Host.h"
#include "app/ScreenCapture.h"
#include "app/ScriptParser.h"
#include "engine/core/Log.h"
#include "engine/render/detail/Renderer.h"

namespace roomy {
namespace {

CommandOutcome Screenshot(ScriptContext& ctx, const ScriptCommand& c) {
    engine::Renderer* renderer = ctx.host().renderer();
    if (!renderer) return CommandOutcome::Error("screenshot: no renderer is running");
    const std::filesystem::path file = ctx.OutputPath(c.args[0].text);
    if (!WriteScreenCapture(*renderer, file)) {
        return CommandOutcome::Error("cannot write " + file.string());
    }
    // Named as the script wrote it, so a script can check for the line.
    engine::Log::Info("Screenshot written to " + c.args[0].text);
    return CommandOutcome::Ok();
}

const CommandRegistration registration{{"screenshot", {ArgShape::Text}, 0, false, CheckOutputPath, Screenshot}};

}  // namespace
}  // namespace roomy
