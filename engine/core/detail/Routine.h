#pragma once
// Timed routines as C++20 coroutines. A component member function returning
// `Routine` may `co_await` the waits below; the frame loop resumes it in the
// routines step of a later frame. Routines belong to the component that started
// them and are destroyed, wherever they are suspended, when its object is
// deactivated or destroyed or its scene unloads.
//
//     Routine Splash::Loading() {
//         co_await WaitForSeconds{2.0f};
//         while (!operation->isDone) co_await NextFrame{};
//     }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <utility>

namespace engine {

// Resume once `seconds` of scaled time have passed, and never in the frame the
// wait began (a zero wait is one frame).
struct WaitForSeconds {
    float seconds;
};
// Resume in the next frame.
struct NextFrame {};
// Resume after `frames` frames (at least one).
struct WaitFrames {
    int frames;
};
// Resume on the first frame after this one in which `condition` is true.
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind { None, Seconds, Frames, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAtTime = 0.0;         // scaled time for Seconds
        std::int64_t resumeAtFrame = 0;    // earliest frame to resume in
        std::function<bool()> condition;   // for Until
        std::exception_ptr error;
        std::string name;  // the routine's method name, for error lines

        promise_type(std::source_location where = std::source_location::current());

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspended at creation: the scheduler runs it up to its first wait when started.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitUntil w);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    const std::string& name() const;
    bool done() const { return !handle_ || handle_.done(); }
    // True when the routine is suspended on a wait that is over at this point of the frame.
    bool ReadyToResume() const;
    // Runs the routine to its next wait or its end; rethrows what the body threw.
    void Resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
