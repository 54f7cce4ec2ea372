// Automation commands that act through a game controller:
//   pad BUTTON [SECONDS]      press a controller button (A, B, X, Y, Back, Start,
//                             LeftShoulder, RightShoulder, Up, Down, Left, Right),
//                             held one frame or SECONDS, then released
//   stick left|right X Y SECONDS   hold a stick at (X, Y), -1 to 1 and y upwards,
//                             for SECONDS, then let it go back to the centre
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "engine/input/Gamepad.h"

namespace roomy {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;

std::optional<GamepadButton> ButtonFromName(const std::string& name) {
    static constexpr std::array<std::pair<const char*, GamepadButton>, 12> kNames{{
        {"A", GamepadButton::A},
        {"B", GamepadButton::B},
        {"X", GamepadButton::X},
        {"Y", GamepadButton::Y},
        {"Back", GamepadButton::Back},
        {"Start", GamepadButton::Start},
        {"LeftShoulder", GamepadButton::LeftShoulder},
        {"RightShoulder", GamepadButton::RightShoulder},
        {"Up", GamepadButton::DpadUp},
        {"Down", GamepadButton::DpadDown},
        {"Left", GamepadButton::DpadLeft},
        {"Right", GamepadButton::DpadRight},
    }};
    for (const auto& [text, button] : kNames) {
        if (name == text) return button;
    }
    return std::nullopt;
}

std::string CheckPad(const ScriptCommand& c) {
    if (!ButtonFromName(c.args[0].text)) return "unknown controller button \"" + c.args[0].text + "\"";
    if (c.args.size() > 1 && std::stod(c.args[1].text) < 0.0) return "SECONDS must not be negative";
    return {};
}

CommandOutcome Pad(ScriptContext& ctx, const ScriptCommand& c) {
    const GamepadButton button = *ButtonFromName(c.args[0].text);
    engine::GamepadState& pad = ctx.host().gamepad();
    const double held = c.args.size() > 1 ? std::stod(c.args[1].text) : 0.0;
    PressHoldRelease(ctx, held, [&](bool down) { pad.QueueButton(button, down); });
    return CommandOutcome::Ok();
}

std::string CheckStick(const ScriptCommand& c) {
    if (c.args[0].text != "left" && c.args[0].text != "right") return "expected left or right, got " + c.args[0].text;
    for (std::size_t i = 1; i <= 2; ++i) {
        if (std::abs(std::stod(c.args[i].text)) > 1.0) return "a stick reads -1 to 1, got " + c.args[i].text;
    }
    if (std::stod(c.args[3].text) <= 0.0) return "SECONDS must be above 0";
    return {};
}

CommandOutcome Stick(ScriptContext& ctx, const ScriptCommand& c) {
    const bool left = c.args[0].text == "left";
    const GamepadAxis x = left ? GamepadAxis::LeftX : GamepadAxis::RightX;
    const GamepadAxis y = left ? GamepadAxis::LeftY : GamepadAxis::RightY;
    engine::GamepadState& pad = ctx.host().gamepad();
    pad.QueueAxis(x, std::stof(c.args[1].text));
    pad.QueueAxis(y, std::stof(c.args[2].text));
    ctx.RunUnscaledSeconds(std::stod(c.args[3].text));
    pad.QueueAxis(x, 0.0f);
    pad.QueueAxis(y, 0.0f);
    ctx.RunFrames(1);
    return CommandOutcome::Ok();
}

const CommandRegistration kPad{{"pad", {ArgShape::Word, ArgShape::Number}, 1, false, CheckPad, Pad}};
const CommandRegistration kStick{
    {"stick", {ArgShape::Word, ArgShape::Number, ArgShape::Number, ArgShape::Number}, 0, false, CheckStick, Stick}};

}  // namespace
}  // namespace roomy
