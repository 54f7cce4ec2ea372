#include "engine/render/detail/EncoderThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
// A 1280 x 720 shot deflates in about a millisecond on eight threads; more buys little on a
// machine that is also rendering.
constexpr int kMostThreads = 8;
}  // namespace

struct EncoderThreads::State {
    std::mutex runLock;  // one Run at a time uses the threads

    std::mutex lock;
    std::condition_variable wake, finished;
    const std::function<void(int)>* task = nullptr;
    int count = 0;
    unsigned generation = 0;
    int busy = 0;  // threads still inside the current run
    bool stopping = false;
    std::atomic<int> next{0};
    std::vector<std::thread> threads;

    void TakeParts(const std::function<void(int)>& job, int parts) {
        // Each fetch_add claims a different index, so no part runs twice, and quick threads take
        // more parts.
        for (int i = next.fetch_add(1); i < parts; i = next.fetch_add(1)) job(i);
    }

    void Loop() {
        unsigned seen = 0;
        for (;;) {
            const std::function<void(int)>* job = nullptr;
            int parts = 0;
            {
                std::unique_lock<std::mutex> guard(lock);
                // Comparing generations means a thread that was not yet waiting at the notify
                // still sees the new run, and joins it once.
                wake.wait(guard, [&] { return stopping || generation != seen; });
                if (stopping) return;
                seen = generation;
                job = task;
                parts = count;
            }
            TakeParts(*job, parts);
            std::lock_guard<std::mutex> guard(lock);
            if (--busy == 0) finished.notify_one();
        }
    }
};

EncoderThreads& EncoderThreads::Shared() {
    // Lives as long as the process, its idle threads waiting to the end: torn down at exit,
    // its threads were still leaving when LeakSanitizer's exit check stopped the process's
    // threads, and that check crashed ("Tracer caught signal 11").
    static EncoderThreads* shared = new EncoderThreads(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, kMostThreads - 1));
    return *shared;
}

EncoderThreads::EncoderThreads(int threads) : state_(new State), threads_(threads) {
    for (int i = 0; i < threads_; ++i) state_->threads.emplace_back([s = state_] { s->Loop(); });
}

EncoderThreads::~EncoderThreads() {
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    // The threads use the state until they exit, so they are joined before it is deleted.
    for (std::thread& t : state_->threads) t.join();
    delete state_;
}

void EncoderThreads::Run(int count, const std::function<void(int)>& task) {
    std::unique_lock<std::mutex> exclusive(state_->runLock, std::try_to_lock);
    if (count <= 1 || threads_ == 0 || !exclusive.owns_lock()) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        state_->task = &task;
        state_->count = count;
        state_->next.store(0);
        // Counts every thread, even one that finds no part left: a late one must be out before the
        // next run resets the counter.
        state_->busy = threads_;
        ++state_->generation;
    }
    state_->wake.notify_all();
    state_->TakeParts(task, count);
    std::unique_lock<std::mutex> guard(state_->lock);
    state_->finished.wait(guard, [&] { return state_->busy == 0; });
}

}  // namespace engine
