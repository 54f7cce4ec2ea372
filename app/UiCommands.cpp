// The automation commands of the UI layer:
//
//   press SELECTOR               a tap on the centre of the element's rectangle, through
//                                UI hit testing: pointer there and down for one frame, up
//                                the next. It fails (status 1) when the element is hidden,
//                                off the screen, takes no pointer, or something is on top.
//   expect text SELECTOR "TEXT"  the `text` of the Text component on the selected object
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "app/Selector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UiSystem.h"

namespace roomy {
namespace {

std::string Quote(const std::string& text) { return nlohmann::json(text).dump(); }

Selector SelectorOf(const ScriptToken& token) {
    std::string error;
    std::optional<Selector> s = Selector::Parse(token.text, token.quoted, error);
    if (!s) throw std::invalid_argument(error);  // the parser checked it already
    return *s;
}

std::string PointText(glm::vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", std::round(p.x * 10.0f) / 10.0f, std::round(p.y * 10.0f) / 10.0f);
    return text;
}

// The highest object at or above `object` whose own flag is off.
const engine::GameObject* InactiveAncestor(const engine::GameObject& object) {
    const engine::GameObject* found = nullptr;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) found = &t->gameObject();
    }
    return found;
}

CommandOutcome Press(ScriptContext& ctx, const ScriptCommand& c) {
    const Selector selector = SelectorOf(c.args[0]);
    engine::World& world = ctx.host().world();
    engine::UiSystem* ui = world.GetSubsystem<engine::UiSystem>();
    if (!ui) return CommandOutcome::Error("press needs the UI stage, and this host runs none");

    const engine::GameObject* object = selector.Resolve(world);
    if (!object)
        return CommandOutcome::Failed("cannot press " + selector.ToString() + ": the selector matched nothing");
    const std::string name = Quote(object->Path());
    if (!object->activeInHierarchy()) {
        const engine::GameObject* off = InactiveAncestor(*object);
        return CommandOutcome::Failed(
            "cannot press " + name + ": it is hidden" +
            (off && off != object ? " (" + Quote(off->Path()) + " is inactive)" : std::string(" (inactive)")));
    }
    const engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return CommandOutcome::Failed("cannot press " + name + ": it is not a UI element (no RectTransform)");

    const glm::vec2 centre = rect->GetWorldRect().center();
    if (!engine::Canvas::ScreenRect().Contains(centre)) {
        return CommandOutcome::Failed("cannot press " + name + ": its centre " + PointText(centre) +
                                      " is off the screen");
    }
    const engine::UiSystem::Hit hit = ui->HitTest(centre);
    if (hit.immediate) {
        return CommandOutcome::Failed("cannot press " + name + ": an immediate-mode button is on top at " +
                                      PointText(centre));
    }
    if (!hit.object) {
        return CommandOutcome::Failed("cannot press " + name + ": nothing takes the pointer at " + PointText(centre) +
                                      " (it has no enabled raycast target on an enabled canvas)");
    }
    if (hit.object != object) {
        return CommandOutcome::Failed("cannot press " + name + ": " + Quote(hit.object->Path()) + " is on top at " +
                                      PointText(centre));
    }

    // A tap: the click is delivered in the pointer stage of the release frame.
    engine::PointerState& pointer = ctx.host().pointer();
    pointer.QueueMove(centre);
    pointer.QueueButton(true);
    ctx.RunFrames(1);
    pointer.QueueButton(false);
    ctx.RunFrames(1);
    return CommandOutcome::Ok();
}

CommandOutcome ExpectText(ScriptContext& ctx, const ScriptCommand& c) {
    const Selector selector = SelectorOf(c.args[0]);
    const std::string& wanted = c.args[1].text;
    const std::string what = "expected text " + selector.ToString() + " " + Quote(wanted) + ", found ";
    const engine::GameObject* object = selector.Resolve(ctx.host().world());
    if (!object)
        return CommandOutcome::Failed(what + "nothing: the selector " + selector.ToString() + " matched nothing");
    const engine::Text* text = object->GetComponent<engine::Text>();
    if (!text) return CommandOutcome::Failed(what + "no Text component on " + Quote(object->Path()));
    if (text->text == wanted) return CommandOutcome::Ok();
    return CommandOutcome::Failed(what + Quote(text->text) + " on " + Quote(object->Path()));
}

const CommandRegistration pressRegistration{{"press", {ArgShape::Selector}, 0, false, {}, Press}};
const CommandRegistration expectTextRegistration{
    {"expect text", {ArgShape::Selector, ArgShape::Quoted}, 0, false, {}, ExpectText}};

}  // namespace
}  // namespace roomy
