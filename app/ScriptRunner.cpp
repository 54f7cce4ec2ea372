// The automation interpreter.
//
// [SECTION] helpers
// [SECTION] set-up commands: set prefs, wipe prefs, set global, set net, set ads
// [SECTION] driving commands: scene, frames, wait, key, call
// [SECTION] expect commands
// [SECTION] output commands: dump
// [SECTION] the command table
// [SECTION] running a script
#include "app/ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "engine/core/GlobalFlags.h"
#include "app/Host.h"
#include "app/ScriptParser.h"
#include "app/Selector.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/detail/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/detail/AdReadiness.h"

namespace roomy {
namespace {

using engine::Log;

// ---------------------------------------------------------------------------
// [SECTION] helpers

std::string Quote(const std::string& text) { return nlohmann::json(text).dump(); }

// Parsing goes through long long so the range test sees the real value: "3000000000" parses but
// exceeds int and gives nullopt instead of wrapping. `used` must reach the end of the text, so
// "12x" is refused too. Text with no number, or one too big even for long long, makes stoll throw,
// which also ends as nullopt.
std::optional<int> IntFrom(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long n = std::stoll(text, &used);
        if (used == text.size() && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Meant for arguments of shape Number: stod would take "5x" as 5 and throw on text with no number,
// so the shape check at parse time has to come first.
double NumberFrom(const std::string& text) { return std::stod(text); }

// "Type.Member" split at the last dot.
bool SplitMember(const std::string& text, std::string& type, std::string& member) {
    // The last dot decides, so "Gadget.Sub.Add" gives type "Gadget.Sub" and member "Add".
    const std::size_t dot = text.rfind('.');
    // "Add", ".Add" and "Gadget." are refused, and both output strings are then left as they were.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
    type = text.substr(0, dot);
    member = text.substr(dot + 1);
    return true;
}

// A registered type that is not a component gives null just like an unknown name, so callers
// report both with the same message.
const engine::TypeInfo* ComponentType(const std::string& name) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
    return type && type->isComponent ? type : nullptr;
}

// Empty when the optional argument `arg` is a time a command may run for.
std::string CheckSeconds(const ScriptCommand& c, std::size_t arg) {
    // A left-out optional argument passes: for `key` with a name alone, args.size() is 1 and arg
    // is 1.
    if (arg >= c.args.size()) return {};
    const double seconds = NumberFrom(c.args[arg].text);
    if (seconds < 0) return c.args[arg].text + " must not be negative";
    // The Number shape lets values up to 1e6 through, so the tighter limit is applied here: 3600
    // passes and 3601 is refused before the script starts. Runner::RunUnscaledSeconds keeps the
    // same limit for times that did not come through this check.
    if (seconds > kMaxScriptSeconds) {
        return c.args[arg].text + " seconds is too long (at most " + FormatValue(kMaxScriptSeconds) + ")";
    }
    return {};
}

// The quoted flag goes along with the text because it is part of the meaning: "Name/Path" is
// written in quotes, while #Tag and Type are bare.
Selector SelectorOf(const ScriptToken& token) {
    std::string error;
    std::optional<Selector> s = Selector::Parse(token.text, token.quoted, error);
    if (!s) throw std::invalid_argument(error);  // the parser checked it already
    return *s;
}

// A malformed number or array throws here, and Runner::Execute turns the throw into a script error
// that carries the command's name.
nlohmann::json LiteralOf(const ScriptToken& token) {
    std::string error;
    std::optional<nlohmann::json> v = ParseLiteral(token, error);
    if (!v) throw std::invalid_argument(error);
    return *v;
}

// The argument of `call`, converted to what the operation takes.
engine::Value CallArgument(engine::ArgKind kind, const std::string& text) {
    // Used twice for one command: CheckCall converts as a trial and drops the result, then Call
    // converts again for the real delivery. CheckCall reports an std::invalid_argument from these
    // conversions as a bad argument.
    const engine::Value v(text);
    switch (kind) {
        case engine::ArgKind::None: return {};
        case engine::ArgKind::Bool: return v.AsBool();
        case engine::ArgKind::Int: return v.AsInt();
        case engine::ArgKind::Float: return v.AsFloat();
        case engine::ArgKind::String: return v;
        // The lookup that counts is the one made from Call, when a scene is loaded; the object
        // found during the parse-time trial is thrown away.
        case engine::ArgKind::Object: return engine::Value(engine::GameObject::Find(text));
    }
    return {};
}

// ---------------------------------------------------------------------------
// [SECTION] set-up commands

std::string CheckSetPrefs(const ScriptCommand& c) {
    // Indexing args[1] needs no size test because `set prefs` declares two arguments and none of
    // them optional.
    return IntFrom(c.args[1].text) ? std::string() : "the value " + c.args[1].text + " does not fit an int";
}

CommandOutcome SetPrefs(ScriptContext&, const ScriptCommand& c) {
    // The dereference relies on CheckSetPrefs having accepted this same text; without that check
    // an unparsable value would dereference an empty optional.
    engine::PlayerPrefs::SetInt(c.args[0].text, *IntFrom(c.args[1].text));
    return CommandOutcome::Ok();
}

CommandOutcome WipePrefs(ScriptContext&, const ScriptCommand&) {
    // Order matters in a script: a `set prefs` placed before `wipe prefs` is lost, one placed
    // after it stays.
    engine::PlayerPrefs::DeleteAll();
    return CommandOutcome::Ok();
}

CommandOutcome SetGlobal(ScriptContext&, const ScriptCommand& c) {
    // Globals are looked up when the command runs, not at parse time, so with an unknown name the
    // commands before this one have already taken effect.
    const engine::GlobalFlag* flag = engine::FindGlobal(c.args[0].text);
    if (!flag) return CommandOutcome::Error("unknown global " + Quote(c.args[0].text));
    // A flag with an empty `set` is read-only for scripts; ExpectGlobal can still read it through
    // `get`.
    if (!flag->set) return CommandOutcome::Error("the global " + Quote(c.args[0].text) + " cannot be set");
    try {
        // The flag gets the raw text and does its own conversion. Catching here puts the global's
        // name into the message, where Runner::Execute would name just the command.
        flag->set(c.args[1].text);
    } catch (const std::exception& e) {
        return CommandOutcome::Error("set global " + c.args[0].text + ": " + e.what());
    }
    return CommandOutcome::Ok();
}

std::string CheckOnOff(const ScriptCommand& c) {
    // The match is exact and case-sensitive. SetNet takes everything other than "on" as off, so it
    // depends on this check to refuse words such as "On" or "true".
    return c.args[0].text == "on" || c.args[0].text == "off" ? std::string()
                                                             : "expected on or off, got " + c.args[0].text;
}

CommandOutcome SetNet(ScriptContext&, const ScriptCommand& c) {
    engine::NetworkReachability::SetOverride(c.args[0].text == "on");
    return CommandOutcome::Ok();
}

std::string CheckAds(const ScriptCommand& c) {
    // The network is checked before the fill word, so a line with both wrong reports the network.
    if (!engine::AdReadiness::IsNetwork(c.args[0].text)) {
        return "unknown ad network " + Quote(c.args[0].text) +
               ": expected AudienceNetwork, IronSource, Fallback, AppLovin or Chartboost";
    }
    return engine::AdFillFromName(c.args[1].text) ? std::string()
                                                  : "expected ready, empty or fail, got " + c.args[1].text;
}

CommandOutcome SetAds(ScriptContext&, const ScriptCommand& c) {
    // Dereferencing the fill is valid because CheckAds refused words that AdFillFromName does not
    // know.
    engine::AdReadiness::Set(c.args[0].text, *engine::AdFillFromName(c.args[1].text));
    return CommandOutcome::Ok();
}

// ---------------------------------------------------------------------------
// [SECTION] driving commands

CommandOutcome LoadScene(ScriptContext& ctx, const ScriptCommand& c) {
    const std::string& name = c.args[0].text;
    engine::World& world = ctx.host().world();
    // Testing the build list first separates a wrong scene name from a scene that is listed but
    // fails to load, which gets the logged reason below.
    if (world.buildList().IndexOf(name) < 0) {
        return CommandOutcome::Error("scene " + Quote(name) + " is not in the build list");
    }
    // Taken just before the load, so that LastError looks from here on and does not blame an error
    // some earlier command logged.
    const std::size_t since = Log::NextSequence();
    // Outside a frame the load completes at once: Awake and OnEnable have run.
    if (!world.LoadScene(name)) {
        return CommandOutcome::Error("scene " + Quote(name) + " could not be loaded: " +
                                     Log::LastError(since).value_or("no reason was logged"));
    }
    ctx.RunFrames(1);  // Start runs before the first Update of that frame
    return CommandOutcome::Ok();
}

std::string CheckFrames(const ScriptCommand& c) {
    // The Integer shape has already limited the text to a whole number that fits an int, so stoll
    // neither throws nor stops early here.
    const long long frames = std::stoll(c.args[0].text);
    if (frames < 0) return c.args[0].text + " must not be negative";
    // Both ends of the range are allowed: `frames 0` runs nothing, 1000000 is accepted and 1000001
    // is refused.
    if (frames > kMaxScriptFrames) {
        return c.args[0].text + " frames is too many (at most " + std::to_string(kMaxScriptFrames) + ")";
    }
    return {};
}

CommandOutcome Frames(ScriptContext& ctx, const ScriptCommand& c) {
    ctx.RunFrames(std::stoll(c.args[0].text));
    return CommandOutcome::Ok();
}

CommandOutcome Wait(ScriptContext& ctx, const ScriptCommand& c) {
    ctx.RunUnscaledSeconds(NumberFrom(c.args[0].text));
    return CommandOutcome::Ok();
}

std::string CheckKey(const ScriptCommand& c) {
    // This test is what allows Key to dereference the result of KeyFromName without looking.
    if (!engine::KeyFromName(c.args[0].text)) return "unknown key name " + Quote(c.args[0].text);
    return CheckSeconds(c, 1);
}

CommandOutcome Key(ScriptContext& ctx, const ScriptCommand& c) {
    const engine::KeyCode key = *engine::KeyFromName(c.args[0].text);
    engine::KeyboardState& keyboard = ctx.host().keyboard();
    // Without a time the key is down for one frame and a second frame shows the release. With 0.5
    // at a step of 1/60 s it is down for 30 frames, and the release makes it 31.
    const double held = c.args.size() > 1 ? NumberFrom(c.args[1].text) : 0.0;
    // Capturing locals by reference works because PressHoldRelease makes both calls before it
    // returns and does not keep the function.
    PressHoldRelease(ctx, held, [&](bool down) { keyboard.QueueKey(key, down); });
    return CommandOutcome::Ok();
}

// Type, method and argument are checked against the reflection tables at parse time, so a misspelt
// operation stops the script before its first command runs.
std::string CheckCall(const ScriptCommand& c) {
    std::string typeName, method;
    if (!SplitMember(c.args[0].text, typeName, method)) return "expected TYPE.METHOD, got " + c.args[0].text;
    const engine::TypeInfo* type = ComponentType(typeName);
    if (!type) return "unknown component type " + Quote(typeName);
    const engine::MethodInfo* info = type->FindMethod(method);
    if (!info) return typeName + " has no operation " + Quote(method);
    const bool hasArg = c.args.size() > 1;
    // The command table marks the argument as optional because the method decides whether it is
    // needed. These two tests make it exact: required for a method that takes one, refused for a
    // method that takes none.
    if (info->arg == engine::ArgKind::None && hasArg) return c.args[0].text + " takes no argument";
    if (info->arg != engine::ArgKind::None && !hasArg) return c.args[0].text + " needs an argument";
    if (hasArg) {
        try {
            // A trial conversion for its exception alone; the value is made again in Call.
            CallArgument(info->arg, c.args[1].text);
        } catch (const std::invalid_argument& e) {
            return std::string("bad argument for ") + c.args[0].text + ": " + e.what();
        }
    }
    return {};
}

// Delivers one call in the pointer stage of a frame, where a button's bound call
// runs, so a scene load or Destroy it asks for completes at that frame's load
// point instead of tearing the caller down while it still runs.
class CallInFrame final : public engine::Subsystem {
public:
    // The target is kept as a Ref rather than a bare pointer, so PointerStage can find out whether
    // it still exists when its turn comes.
    CallInFrame(engine::Component& target, std::string method, engine::Value argument)
        : target_(&target), method_(std::move(method)), argument_(std::move(argument)) {}

    void PointerStage() override {
        // The flag is set before anything else, so the call is made at most once even if the stage
        // comes round again while this object is registered.
        if (delivered_) return;
        delivered_ = true;
        engine::Component* target = target_.TryGet();
        // The component was active when Call found it, but something earlier in the frame may have
        // destroyed or disabled it. In that case nothing is called and reached_ stays false, which
        // Call reports as an error.
        if (!target || !target->isActiveAndEnabled()) return;
        // Set before the call, so a method that throws or switches its own component off still
        // counts as reached.
        reached_ = true;
        engine::CallMethod(*target, method_, argument_);  // a throw is logged and the script goes on
    }
    bool reached() const { return reached_; }

private:
    engine::Ref<engine::Component> target_;
    std::string method_;
    engine::Value argument_;
    // The two flags answer different questions: delivered_ says the stage has come, reached_ says
    // the target was still live when it did.
    bool delivered_ = false;
    bool reached_ = false;
};

CommandOutcome Call(ScriptContext& ctx, const ScriptCommand& c) {
    std::string typeName, method;
    // The result can be ignored because CheckCall accepted the same text.
    SplitMember(c.args[0].text, typeName, method);
    engine::World& world = ctx.host().world();
    engine::Component* component = FirstActiveComponent(world, typeName);
    if (!component) return CommandOutcome::Error("no active " + typeName + " component to call " + method + " on");
    // The method is looked up on the type of the component actually found, and its argument kind
    // then drives the conversion.
    const engine::MethodInfo* info = component->type().FindMethod(method);
    if (!info) return CommandOutcome::Error(component->typeName() + " has no operation " + Quote(method));
    const engine::Value argument = c.args.size() > 1 ? CallArgument(info->arg, c.args[1].text) : engine::Value();

    CallInFrame call(*component, method, argument);
    // The world is handed the address of a local, so the removal below must come before this
    // function returns or the world would keep a dangling pointer. One frame between the two is
    // enough for one pointer stage.
    world.AddSubsystem(&call);
    ctx.RunFrames(1);
    world.RemoveSubsystem(&call);
    if (!call.reached()) {
        return CommandOutcome::Error("the " + typeName + " component went inactive before " + method + " could run");
    }
    return CommandOutcome::Ok();
}

// ---------------------------------------------------------------------------
// [SECTION] expect commands

CommandOutcome ExpectScene(ScriptContext& ctx, const ScriptCommand& c) {
    // Having no active scene counts as an expectation that did not hold, not as a script error.
    const std::string& wanted = c.args[0].text;
    const engine::Scene* active = ctx.host().world().TryActiveScene();
    if (active && active->name() == wanted) return CommandOutcome::Ok();
    return CommandOutcome::Failed("expected scene " + Quote(wanted) + ", found " +
                                  (active ? Quote(active->name()) : std::string("no active scene")));
}

CommandOutcome ExpectActiveState(ScriptContext& ctx, const ScriptCommand& c, bool inHierarchy) {
    const Selector selector = SelectorOf(c.args[0]);
    // The Bool shape admits just "true" and "false", so whatever is not "true" can be read as
    // false.
    const bool wanted = c.args[1].text == "true";
    const std::string what = std::string(inHierarchy ? "active " : "active-self ") + selector.ToString() + " to be " +
                             (wanted ? "true" : "false");
    const engine::GameObject* object = selector.Resolve(ctx.host().world());
    // A selector that matches nothing fails the expectation even when false is wanted: an object
    // that does not exist is not the same as an inactive one.
    if (!object) {
        return CommandOutcome::Failed("expected " + what + ", found nothing: the selector " + selector.ToString() +
                                      " matched nothing");
    }
    // The two differ under an inactive parent: a child that is itself switched on has activeSelf
    // true but activeInHierarchy false.
    const bool state = inHierarchy ? object->activeInHierarchy() : object->activeSelf();
    if (state == wanted) return CommandOutcome::Ok();
    return CommandOutcome::Failed("expected " + what + ", found " + (state ? "true" : "false") + " on " +
                                  Quote(object->Path()));
}

std::string CheckTypeField(const ScriptCommand& c) {
    std::string typeName, field;
    if (!SplitMember(c.args[0].text, typeName, field)) return "expected TYPE.FIELD, got " + c.args[0].text;
    const engine::TypeInfo* type = ComponentType(typeName);
    if (!type) return "unknown component type " + Quote(typeName);
    // An unknown field is caught at parse time, so a misspelling is not mistaken for a value that
    // differs.
    if (!type->FindField(field)) return typeName + " has no field " + Quote(field);
    return {};
}

CommandOutcome ExpectField(ScriptContext& ctx, const ScriptCommand& c) {
    std::string typeName, fieldName;
    SplitMember(c.args[0].text, typeName, fieldName);
    const nlohmann::json wanted = LiteralOf(c.args[1]);
    // The start of the message is built once because both failures below finish the same sentence.
    const std::string what = "expected " + c.args[0].text + " = " + FormatValue(wanted) + ", found ";
    const engine::Component* component = FirstActiveComponent(ctx.host().world(), typeName);
    // With no active component there is no value to compare, so the expectation fails with status
    // 1; a field the found type lacks is a script error with status 2.
    if (!component) return CommandOutcome::Failed(what + "no active " + typeName + " component");
    const engine::FieldInfo* field = component->type().FindField(fieldName);
    if (!field) return CommandOutcome::Error(component->typeName() + " has no field " + Quote(fieldName));
    // `write` reads the game's field: it takes the component's address and returns the value as
    // JSON, which is the form the literal has as well.
    const nlohmann::json found = field->write(static_cast<const void*>(component));
    // The comparison is tolerant for numbers, so 0.5 in the script matches a float of 0.50005.
    if (ValuesMatch(wanted, found)) return CommandOutcome::Ok();
    return CommandOutcome::Failed(what + FormatValue(found) + " on " + Quote(component->gameObject().Path()));
}

CommandOutcome ExpectGlobal(ScriptContext&, const ScriptCommand& c) {
    const engine::GlobalFlag* flag = engine::FindGlobal(c.args[0].text);
    // An unknown name is a script error, while a known global with another value is a failed
    // expectation.
    if (!flag) return CommandOutcome::Error("unknown global " + Quote(c.args[0].text));
    const nlohmann::json wanted = LiteralOf(c.args[1]);
    const nlohmann::json found = flag->get();
    if (ValuesMatch(wanted, found)) return CommandOutcome::Ok();
    return CommandOutcome::Failed("expected global " + c.args[0].text + " = " + FormatValue(wanted) + ", found " +
                                  FormatValue(found));
}

std::string CheckPrefsValue(const ScriptCommand& c) {
    const std::string& v = c.args[1].text;
    // The table declares this argument as Word and not Integer so that `absent` gets through; the
    // integer test is therefore made here.
    return v == "absent" || IntFrom(v) ? std::string() : "expected an integer or absent, got " + v;
}

CommandOutcome ExpectPrefs(ScriptContext&, const ScriptCommand& c) {
    const std::string& key = c.args[0].text;
    const bool has = engine::PlayerPrefs::HasKey(key);
    // The key is tested before it is read, so a missing key shows as "absent" in messages and
    // cannot be confused with a stored 0.
    const std::string found = has ? std::to_string(engine::PlayerPrefs::GetInt(key)) : "absent";
    if (c.args[1].text == "absent") {
        if (!has) return CommandOutcome::Ok();
        return CommandOutcome::Failed("expected prefs " + key + " absent, found " + found);
    }
    const int wanted = *IntFrom(c.args[1].text);
    // `has` is part of the condition so that expecting 0 fails when the key is missing.
    if (has && engine::PlayerPrefs::GetInt(key) == wanted) return CommandOutcome::Ok();
    return CommandOutcome::Failed("expected prefs " + key + " = " + std::to_string(wanted) + ", found " + found);
}

CommandOutcome ExpectLog(ScriptContext& ctx, const ScriptCommand& c) {
    // The starting point does not move during the script, so one log line can satisfy several
    // `expect log` commands, and lines written by set-up commands count too.
    if (Log::Contains(c.args[0].text, ctx.logStart())) return CommandOutcome::Ok();
    return CommandOutcome::Failed("expected log " + Quote(c.args[0].text) +
                                  ", found no such line since the script started");
}

CommandOutcome ExpectNoLog(ScriptContext& ctx, const ScriptCommand& c) {
    // This looks at what has been logged up to now; a line that appears later goes unnoticed
    // unless the command is repeated after it.
    if (!Log::Contains(c.args[0].text, ctx.logStart())) return CommandOutcome::Ok();
    return CommandOutcome::Failed("expected no log " + Quote(c.args[0].text) +
                                  ", found that line since the script started");
}

// ---------------------------------------------------------------------------
// [SECTION] output commands

CommandOutcome Dump(ScriptContext& ctx, const ScriptCommand& c) {
    // OutputPath throws for a name it refuses, so in that case neither the dump nor the log line
    // is made.
    const std::filesystem::path file = ctx.OutputPath(c.args[0].text);
    std::string error;
    if (!WriteStateDump(file, DumpState(ctx.host().world(), ctx.host().prefs()), error)) {
        return CommandOutcome::Error(error);
    }
    // Named as the script wrote it, so a script can check for the line; relative names are in the data directory.
    Log::Info("State dump written to " + c.args[0].text);
    return CommandOutcome::Ok();
}

// ---------------------------------------------------------------------------
// [SECTION] the command table

using A = ArgShape;

// Keeps the rows of the table to one line each. The order of the parameters follows the fields of
// CommandSpec, which the braces fill by position.
CommandSpec Spec(std::string name, std::vector<ArgShape> args, std::size_t optional, bool setUp,
                 std::function<std::string(const ScriptCommand&)> check,
                 std::function<CommandOutcome(ScriptContext&, const ScriptCommand&)> run) {
    return CommandSpec{std::move(name), std::move(args), optional, setUp, std::move(check), std::move(run)};
}

// Commands whose layer has not registered them yet.
CommandSpec Unavailable(std::string name, std::vector<ArgShape> args, std::size_t optional = 0) {
    // The message is composed before `name` is moved from on the next line, and the handler
    // carries its own copy of it.
    const std::string message = name + " is not available in this build";
    // Such a command has a full argument list, so its arguments are still checked against their
    // shapes at parse time; the error comes when the command is run.
    return Spec(std::move(name), std::move(args), optional, false, {},
                [message](ScriptContext&, const ScriptCommand&) { return CommandOutcome::Error(message); });
}

}  // namespace

void AddBuiltinCommands(CommandRegistry& r) {
    // In each row the number after the shapes says how many trailing arguments may be left out,
    // and the flag after it marks set-up commands. An empty check leaves the shapes as the sole
    // parse-time test.
    r.Add(Spec("set prefs", {A::Text, A::Integer}, 0, true, CheckSetPrefs, SetPrefs));
    r.Add(Spec("wipe prefs", {}, 0, true, {}, WipePrefs));
    r.Add(Spec("set global", {A::Text, A::Text}, 0, true, {}, SetGlobal));
    r.Add(Spec("set net", {A::Word}, 0, true, CheckOnOff, SetNet));
    r.Add(Spec("set ads", {A::Text, A::Word}, 0, true, CheckAds, SetAds));

    r.Add(Spec("scene", {A::Text}, 0, false, {}, LoadScene));
    r.Add(Spec("frames", {A::Integer}, 0, false, CheckFrames, Frames));
    r.Add(Spec(
        "wait", {A::Number}, 0, false, [](const ScriptCommand& c) { return CheckSeconds(c, 0); }, Wait));
    r.Add(Spec("key", {A::Text, A::Number}, 1, false, CheckKey, Key));
    r.Add(Spec("call", {A::Word, A::Text}, 1, false, CheckCall, Call));

    r.Add(Spec("expect scene", {A::Text}, 0, false, {}, ExpectScene));
    // Both forms share one handler; the last argument selects between the state in the hierarchy
    // and the object's own switch.
    r.Add(Spec("expect active", {A::Selector, A::Bool}, 0, false, {},
               [](ScriptContext& ctx, const ScriptCommand& c) { return ExpectActiveState(ctx, c, true); }));
    r.Add(Spec("expect active-self", {A::Selector, A::Bool}, 0, false, {},
               [](ScriptContext& ctx, const ScriptCommand& c) { return ExpectActiveState(ctx, c, false); }));
    r.Add(Spec("expect field", {A::Word, A::Literal}, 0, false, CheckTypeField, ExpectField));
    r.Add(Spec("expect global", {A::Text, A::Literal}, 0, false, {}, ExpectGlobal));
    r.Add(Spec("expect prefs", {A::Text, A::Word}, 0, false, CheckPrefsValue, ExpectPrefs));
    r.Add(Spec("expect log", {A::Quoted}, 0, false, {}, ExpectLog));
    r.Add(Spec("expect no-log", {A::Quoted}, 0, false, {}, ExpectNoLog));

    r.Add(Spec("dump", {A::Text}, 0, false, CheckOutputPath, Dump));

    // The pointer, touch-controls and renderer layers replace these with their own.
    r.Add(Unavailable("click", {A::Selector}));
    r.Add(Unavailable("press", {A::Selector}));
    // The trailing 1 makes the integer optional, so two numbers are enough.
    r.Add(Unavailable("touchpad", {A::Number, A::Number, A::Integer}, 1));
    r.Add(Unavailable("expect text", {A::Selector, A::Quoted}));
    r.Add(Unavailable("screenshot", {A::Text}));  // ScreenshotCommand.cpp
}

// ---------------------------------------------------------------------------
// [SECTION] running a script

namespace {

class Runner final : public ScriptContext {
public:
    // The host and the stream are held by reference and must outlive the runner; the name serves
    // as the prefix of error lines.
    Runner(Host& host, std::string name, std::ostream& out, std::size_t logStart)
        : host_(host), name_(std::move(name)), out_(out), logStart_(logStart) {}

    Host& host() override { return host_; }

    void RunFrames(std::int64_t count) override {
        // The limit holds here as well as in CheckFrames because commands can ask for frames
        // directly. The throw ends up in Execute as a script error. Zero or a negative count runs
        // no frame.
        if (count > kMaxScriptFrames) {
            throw std::out_of_range(std::to_string(count) + " frames is too many (at most " +
                                    std::to_string(kMaxScriptFrames) + ")");
        }
        for (std::int64_t i = 0; i < count; ++i) host_.Frame();
    }

    void RunUnscaledSeconds(double seconds) override {
        // Written as a negated comparison so that NaN is refused too: NaN compares false with
        // everything, and a plain `>` would let it pass.
        if (!(seconds <= kMaxScriptSeconds)) {
            throw std::out_of_range(FormatValue(seconds) + " seconds is too long (at most " +
                                    FormatValue(kMaxScriptSeconds) + ")");
        }
        // Frame durations are floats: allow for their rounding so 0.5 s at 1/60 s is 30 frames.
        constexpr double kSlack = 1e-6;
        double elapsed = 0.0;
        // A time that is not a whole number of frames is rounded up: 0.02 s at 1/60 s takes 2
        // frames. The slack matters for steps that are slightly short as floats: ten frames of
        // 0.01f add up to about 0.099999998, which would otherwise cost an eleventh frame for 0.1
        // s.
        while (elapsed + kSlack < seconds) {
            host_.Frame();
            const double dt = engine::Time::unscaledDeltaTime;
            // A frame that reports no time is counted as the host's fixed step, otherwise
            // `elapsed` would stand still and the loop would not end.
            elapsed += dt > 0.0 ? dt : host_.options().fixedDt;
        }
    }

    std::size_t logStart() const override { return logStart_; }

    std::filesystem::path OutputPath(const std::string& file) const override {
        // The name is judged as text first; what the disk makes of it is looked at below.
        if (const std::string problem = OutputPathProblem(file); !problem.empty())
            throw std::invalid_argument(problem);
        const std::filesystem::path data = engine::Application::dataPath();
        const std::filesystem::path path = data / file;
        // The name stays inside; a linked folder on the way must too.
        std::error_code ec;
        // weakly_canonical resolves links in the part of the path that exists and keeps the rest,
        // so a folder not yet created is no error. With `ec` a failure is recorded instead of
        // thrown, and the second call is skipped after a failed first one.
        const std::filesystem::path root = std::filesystem::weakly_canonical(data, ec);
        const std::filesystem::path folder = ec ? std::filesystem::path()
                                                : std::filesystem::weakly_canonical(path.parent_path(), ec);
        // The paths are compared component by component, and the whole root must be matched. With
        // root /a/data the folder /a/data/out is inside and /a/data2 is not, although its text
        // starts the same way. The root itself counts as inside.
        const bool inside = !ec && !root.empty() &&
                            std::mismatch(root.begin(), root.end(), folder.begin(), folder.end()).first == root.end();
        if (!inside) {
            throw std::invalid_argument("\"" + file + "\" leads out of the data directory through a link");
        }
        return path;
    }

    int Run(const ParsedScript& script) {
        // The order is fixed: prepare the host, run the leading set-up commands, load the first
        // scene, run the rest. The host is shut down on each way out, by StartFailed, by Execute
        // on failure, or at the end.
        if (!host_.Prepare()) return StartFailed();
        const auto& commands = script.commands;
        std::size_t next = 0;
        // Leading set-up commands shape the state the first scene wakes up in.
        for (; next < commands.size(); ++next) {
            const CommandSpec* spec = CommandRegistry::Instance().Find(commands[next].name);
            // The first command that is not set-up ends this phase. A name the table does not hold
            // ends it too, and Execute reports it in the second loop.
            if (!spec || !spec->setUp) break;
            if (const int status = Execute(commands[next])) return status;
        }
        if (!host_.LoadFirstScene()) return StartFailed();
        // A set-up command that follows some other command is run here, so it acts on a scene that
        // has already loaded.
        for (; next < commands.size(); ++next) {
            if (const int status = Execute(commands[next])) return status;
        }
        // The totals are printed while the host is still up, before Shutdown.
        out_ << "script passed: " << executed_ << (executed_ == 1 ? " command, " : " commands, ") << host_.framesRun()
             << (host_.framesRun() == 1 ? " frame" : " frames") << '\n';
        host_.Shutdown();
        return kScriptPassed;
    }

private:
    // 0 when the command went through, else the script's exit status (the host is shut down).
    int Execute(const ScriptCommand& command) {
        const CommandSpec* spec = CommandRegistry::Instance().Find(command.name);
        CommandOutcome outcome;
        // A registration may leave `run` empty; calling an empty std::function would throw, so it
        // gets a message of its own.
        if (!spec || !spec->run) {
            outcome = CommandOutcome::Error(command.name + " has no handler");
        } else {
            try {
                // Handlers may throw instead of returning an error, as SelectorOf, LiteralOf and
                // the frame limits do; the catch below turns that into status 2 with the command's
                // name in front.
                outcome = spec->run(*this, command);
            } catch (const std::exception& e) {
                outcome = CommandOutcome::Error(command.name + ": " + e.what());
            }
        }
        ++executed_;
        if (outcome.status == kScriptPassed) return 0;
        // A failed expectation reads "demo.roomy:12: expected ..., found ...", while a script
        // error has "error: " after the line number. For a command from an include, the line is
        // that of the include and `from` adds the place inside it.
        out_ << name_ << ':' << command.line << ": " << (outcome.status == kScriptExpectFailed ? "" : "error: ")
             << command.from << outcome.message << '\n';
        host_.Shutdown();  // saves the preference store as a quit would
        return outcome.status;
    }

    int StartFailed() {
        // No command line is to blame here, so the message names the script without a line number.
        // The reason is the last error logged since the script began.
        out_ << name_
             << ": error: the game could not start: " << Log::LastError(logStart_).value_or("no reason was logged")
             << '\n';
        host_.Shutdown();
        return kScriptError;
    }

    Host& host_;
    std::string name_;
    std::ostream& out_;
    std::size_t logStart_;
    std::size_t executed_ = 0;
};

}  // namespace

void PressHoldRelease(ScriptContext& ctx, double seconds, const std::function<void(bool down)>& queue) {
    queue(true);
    // RunUnscaledSeconds runs no frame for zero, so without the other branch press and release
    // would be queued with nothing in between.
    if (seconds > 0.0) {
        ctx.RunUnscaledSeconds(seconds);
    } else {
        ctx.RunFrames(1);
    }
    queue(false);
    ctx.RunFrames(1);  // the release shows before the next command
}

namespace {

// `file` is where includes are found from; empty for text with no file.
int RunScriptIn(Host& host, const std::string& text, const std::filesystem::path& file, const std::string& name,
                std::ostream& out) {
    // Taken before parsing, so what is logged from here on is visible to `expect log` and to
    // StartFailed.
    const std::size_t logStart = Log::NextSequence();
    // The whole script is parsed before anything runs, so a mistake on the last line stops it with
    // no command carried out.
    const ParsedScript script = ParseScriptFile(text, file);
    if (!script.ok()) {
        out << name << ':' << script.errorLine << ": error: " << script.error << '\n';
        // The host has not been prepared at this point, so Shutdown has to accept being called
        // without Prepare; the same goes for an unreadable file in RunScriptFile.
        host.Shutdown();
        return kScriptError;
    }
    Runner runner(host, name, out, logStart);
    return runner.Run(script);
}

}  // namespace

int RunScriptFile(Host& host, const std::filesystem::path& script, std::ostream& out) {
    // Binary mode passes the bytes on as they are, with line endings untranslated, so the parser
    // sees the same text on every platform.
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        out << script.string() << ": error: cannot read the script\n";
        host.Shutdown();
        return kScriptError;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The path serves twice: as the place includes are found from and as the name in messages.
    return RunScriptIn(host, text.str(), script, script.string(), out);
}

int RunScriptText(Host& host, const std::string& text, const std::string& name, std::ostream& out) {
    // The empty path means there is no folder to include from; `name` is used for messages alone.
    return RunScriptIn(host, text, {}, name, out);
}

}  // namespace roomy
