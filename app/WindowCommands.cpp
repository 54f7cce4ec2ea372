// The automation command `background on|off`: what the window does when it is
// minimised and restored (the application-pause notification), for scripts.
#include "app/Host.h"
#include "app/ScriptParser.h"

namespace roomy {
namespace {

std::string CheckOnOff(const ScriptCommand& c) {
    const std::string& word = c.args[0].text;
    return word == "on" || word == "off" ? std::string{} : "background: expected on or off, got " + word;
}

CommandOutcome Background(ScriptContext& ctx, const ScriptCommand& c) {
    ctx.host().world().SetApplicationPaused(c.args[0].text == "on");
    return CommandOutcome::Ok();
}

const CommandRegistration registration{{"background", {ArgShape::Word}, 0, false, CheckOnOff, Background}};

}  // namespace
}  // namespace roomy
