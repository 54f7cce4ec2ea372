// The automation command `screenshot FILE`: the last frame drawn, as a PNG.
// It draws nothing new, so what a script checks is what the player saw.
// The file goes in the data directory, as for `dump`.
#include <filesystem>
#include <string>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "engine/core/Log.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Renderer.h"

namespace roomy {
namespace {

CommandOutcome Screenshot(ScriptContext& ctx, const ScriptCommand& c) {
    engine::Renderer* renderer = ctx.host().renderer();
    if (!renderer) return CommandOutcome::Error("screenshot: no renderer is running");
    const std::filesystem::path file = ctx.OutputPath(c.args[0].text);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!engine::WritePngFile(renderer->CaptureScreen(engine::Image::Format::RGB24), file)) {
        return CommandOutcome::Error("cannot write " + file.string());
    }
    // Named as the script wrote it, so a script can check for the line.
    engine::Log::Info("Screenshot written to " + c.args[0].text);
    return CommandOutcome::Ok();
}

const CommandRegistration registration{{"screenshot", {ArgShape::Text}, 0, false, CheckOutputPath, Screenshot}};

}  // namespace
}  // namespace roomy
