#pragma once
// A few threads kept for the PNG encoder, so a screenshot's parts are filtered and deflated
// side by side without starting threads per shot.
#include <functional>

namespace engine {

class EncoderThreads {
public:
    // The shared set: one thread fewer than the encoder uses at most, the caller being the last.
    static EncoderThreads& Shared();

    // Parts that Run can hand out at once (its threads and the caller).
    int width() const { return threads_ + 1; }

    // Calls task(0) .. task(count - 1), spread over the threads and the caller, and returns when
    // all have finished. Tasks must not throw. While another caller's run is under way the
    // parts all run on this thread instead of waiting for the threads.
    void Run(int count, const std::function<void(int)>& task);

    ~EncoderThreads();
    EncoderThreads(const EncoderThreads&) = delete;
    EncoderThreads& operator=(const EncoderThreads&) = delete;

private:
    explicit EncoderThreads(int threads);
    struct State;
    State* state_;
    int threads_;
};

}  // namespace engine
