#include "engine/core/detail/Routine.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
// Scaled time is accumulated in doubles from float frame durations; a wait of
// 2 s over 120 frames of 1/60 s must not slip a frame because of rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Routine::promise_type::promise_type(std::source_location where) {
    // The compiler passes the coroutine's own location: "engine::Routine Splash::Loading(int)".
    std::string fn = where.function_name();
    // clang spells an unnamed namespace "(anonymous namespace)": not the parameter list's parenthesis.
    for (std::size_t at; (at = fn.find("(anonymous namespace)")) != std::string::npos;) fn.erase(at, 21);
    const std::size_t paren = fn.find('(');
    if (paren != std::string::npos) fn.erase(paren);
    const std::size_t scope = fn.rfind("::");
    if (scope != std::string::npos) fn.erase(0, scope + 2);
    const std::size_t space = fn.rfind(' ');
    if (space != std::string::npos) fn.erase(0, space + 1);
    name = fn;  // just the method: "Loading"
}

const std::string& Routine::name() const {
    static const std::string none = "routine";
    return handle_ ? handle_.promise().name : none;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    resumeAtTime = Time::time + static_cast<double>(w.seconds);
    resumeAtFrame = Time::frameCount + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frames;
    resumeAtFrame = Time::frameCount + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    wait = WaitKind::Frames;
    resumeAtFrame = Time::frameCount + (w.frames < 1 ? 1 : w.frames);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    resumeAtFrame = Time::frameCount + 1;
    condition = std::move(w.condition);
    return {};
}

bool Routine::ReadyToResume() const {
    if (done()) return false;
    const promise_type& p = handle_.promise();
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Frames: return Time::frameCount >= p.resumeAtFrame;
        case WaitKind::Seconds:
            return Time::frameCount >= p.resumeAtFrame && Time::time + kTimeEpsilon >= p.resumeAtTime;
        case WaitKind::Until: return Time::frameCount >= p.resumeAtFrame && p.condition && p.condition();
    }
    return false;
}

void Routine::Resume() {
    if (done()) return;
    promise_type& p = handle_.promise();
    p.wait = WaitKind::None;
    p.condition = nullptr;
    handle_.resume();
    if (p.error) {
        std::exception_ptr error = std::exchange(p.error, nullptr);
        std::rethrow_exception(error);
    }
}

}  // namespace engine
