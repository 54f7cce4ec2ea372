// `monkey SEED FRAMES ["EXPECTED ERROR LINE" ...]`: a player who does anything at
// all. For FRAMES frames it taps and holds at random points, drags, presses random
// keys (F12 and K included), and now and then loads a random scene of the build
// list, all chosen by SEED so a finding can be replayed. It fails when an error
// line other than the expected ones (up to three, each a whole line) was logged
// meanwhile, naming the first of them, the frame it came in and the line before it.
#include <cstdint>
#include <iterator>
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

// Error lines of a run. The log keeps only its latest lines, so they are gathered
// as the run goes rather than at its end.
class ErrorWatch {
public:
    explicit ErrorWatch(const ScriptCommand& command) : command_(command) {}

    void Collect(std::int64_t frame) {
        const engine::LogLinesView lines = engine::Log::Lines();
        auto it = lines.end();
        while (it != lines.begin() && std::prev(it)->sequence >= next_) --it;
        for (; it != lines.end(); ++it) {
            if (it->level == engine::LogLevel::Error && !Expected(it->text)) {
                if (count_ == 0) {
                    firstFrame_ = frame;
                    if (it != lines.begin()) before_ = std::prev(it)->text;
                }
                if (++count_ <= kShownErrors) shown_.push_back(it->text);
            }
        }
        next_ = engine::Log::NextSequence();
    }

    CommandOutcome Outcome() const {
        if (count_ == 0) return CommandOutcome::Ok();
        std::string message = "expected no error lines but the expected ones, found " + std::to_string(count_) +
                              " (the first in frame " + std::to_string(firstFrame_) + " of the run, after \"" +
                              before_ + "\"):";
        for (const std::string& e : shown_) message += "\n  " + e;
        return CommandOutcome::Failed(message);
    }

private:
    bool Expected(const std::string& text) const {
        for (std::size_t a = 2; a < command_.args.size(); ++a) {
            if (command_.args[a].text == text) return true;
        }
        return false;
    }

    const ScriptCommand& command_;
    std::size_t next_ = engine::Log::NextSequence();
    int count_ = 0;
    std::int64_t firstFrame_ = 0;
    std::string before_;
    std::vector<std::string> shown_;
};

class Monkey {
public:
    Monkey(ScriptContext& ctx, std::uint32_t seed, std::int64_t frames, ErrorWatch& errors)
        : ctx_(ctx), random_(seed), frames_(frames), errors_(errors) {}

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
    // Frame by frame, gathering each frame's error lines before the log lets them go.
    void Idle(int frames) {
        const std::int64_t left = end() - ctx_.host().framesRun();
        for (std::int64_t n = std::max<std::int64_t>(0, std::min<std::int64_t>(frames, left)); n > 0; --n) {
            ctx_.RunFrames(1);
            errors_.Collect(ctx_.host().framesRun() - start_);
        }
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
    ErrorWatch& errors_;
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
    ErrorWatch errors(c);
    Monkey(ctx, static_cast<std::uint32_t>(std::stoll(c.args[0].text)), std::stoll(c.args[1].text), errors).Run();
    return errors.Outcome();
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
