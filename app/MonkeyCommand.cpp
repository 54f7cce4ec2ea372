// `monkey SEED FRAMES ["EXPECTED ERROR LINE" ...]`: a player who does anything at
// all. For FRAMES frames it taps and holds at random points, drags, presses random
// keys (F12 and K included), and now and then loads a random scene of the build
// list, all chosen by SEED so a finding can be replayed. It fails when an error
// line other than the expected ones (up to three, each a whole line) was logged
// meanwhile, naming the first of them.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Screen.h"

namespace roomy {
namespace {

constexpr int kShownErrors = 3;

class Monkey {
public:
    Monkey(ScriptContext& ctx, std::uint32_t seed, std::int64_t frames) : ctx_(ctx), random_(seed), frames_(frames) {}

    void Run() {
        while (ctx_.host().framesRun() < end()) {
            const int roll = Pick(100);
            if (roll < 40) {
                Tap();
            } else if (roll < 55) {
                Drag();
            } else if (roll < 85) {
                Key();
            } else if (roll < 87) {
                ChangeScene();
            } else {
                Idle(1 + Pick(30));
            }
        }
        // Nothing stays held into the next command.
        ctx_.host().pointer().QueueButton(false);
        Idle(1);
    }

private:
    std::int64_t end() const { return start_ + frames_; }
    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    glm::vec2 Point() {
        return {static_cast<float>(Pick(engine::Screen::width)), static_cast<float>(Pick(engine::Screen::height))};
    }
    void Idle(int frames) {
        const std::int64_t left = end() - ctx_.host().framesRun();
        ctx_.RunFrames(std::max<std::int64_t>(0, std::min<std::int64_t>(frames, left)));
    }

    void Tap() {
        engine::PointerState& pointer = ctx_.host().pointer();
        pointer.QueueMove(Point());
        pointer.QueueButton(true);
        Idle(1 + Pick(12));
        pointer.QueueButton(false);
        Idle(1);
    }
    void Drag() {
        engine::PointerState& pointer = ctx_.host().pointer();
        glm::vec2 at = Point();
        pointer.QueueMove(at);
        pointer.QueueButton(true);
        for (int step = Pick(20); step >= 0; --step) {
            at += glm::vec2(Pick(81) - 40, Pick(81) - 40);
            pointer.QueueMove(at);
            Idle(1);
        }
        pointer.QueueButton(false);
        Idle(1);
    }
    void Key() {
        const auto key = static_cast<engine::KeyCode>(1 + Pick(static_cast<int>(engine::KeyCode::Count) - 1));
        engine::KeyboardState& keyboard = ctx_.host().keyboard();
        keyboard.QueueKey(key, true);
        Idle(1 + Pick(20));
        keyboard.QueueKey(key, false);
        Idle(1);
    }
    void ChangeScene() {
        engine::World& world = ctx_.host().world();
        const auto& scenes = world.buildList().scenes();
        if (scenes.empty()) return;
        world.LoadScene(scenes[static_cast<std::size_t>(Pick(static_cast<int>(scenes.size())))]);
        Idle(1);
    }

    ScriptContext& ctx_;
    std::mt19937 random_;
    std::int64_t frames_;
    std::int64_t start_ = ctx_.host().framesRun();
};

std::string CheckMonkey(const ScriptCommand& c) {
    if (std::stoll(c.args[0].text) < 0) return "the seed must not be negative";
    const long long frames = std::stoll(c.args[1].text);
    if (frames < 1 || frames > kMaxScriptFrames) {
        return "FRAMES must be 1 to " + std::to_string(kMaxScriptFrames) + ", got " + c.args[1].text;
    }
    return {};
}

CommandOutcome RunMonkey(ScriptContext& ctx, const ScriptCommand& c) {
    const std::size_t since = engine::Log::NextSequence();
    Monkey(ctx, static_cast<std::uint32_t>(std::stoll(c.args[0].text)), std::stoll(c.args[1].text)).Run();
    std::vector<std::string> errors;
    int count = 0;
    const auto expected = [&c](const std::string& text) {
        for (std::size_t a = 2; a < c.args.size(); ++a) {
            if (c.args[a].text == text) return true;
        }
        return false;
    };
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.sequence < since || line.level != engine::LogLevel::Error || expected(line.text)) continue;
        if (++count <= kShownErrors) errors.push_back(line.text);
    }
    if (count == 0) return CommandOutcome::Ok();
    std::string message = "expected no error lines but the expected ones, found " + std::to_string(count) + ":";
    for (const std::string& e : errors) message += "\n  " + e;
    return CommandOutcome::Failed(message);
}

const CommandRegistration kMonkey{
    {"monkey",
     {ArgShape::Integer, ArgShape::Integer, ArgShape::Quoted, ArgShape::Quoted, ArgShape::Quoted},
     3,
     false,
     CheckMonkey,
     RunMonkey}};

}  // namespace
}  // namespace roomy
