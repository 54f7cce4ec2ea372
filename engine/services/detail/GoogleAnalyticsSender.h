#pragma once
// The statistics client's sender: a bounded queue of Measurement Protocol hits,
// kept in a file of the data directory (a journal that each change appends to,
// compacted when it grows), and one background thread that posts
// them in batches to the endpoint with libcurl (opened at run time, on that
// thread). The game thread only takes a short lock to add a hit; the file is
// written and the network used on the sender thread alone.
//
// Each posted line carries qt, the milliseconds the hit has waited. Hits older
// than maxAge are dropped (the collector refuses them). A failed post is
// retried after a back-off that doubles up to backoffMax; a 4xx answer drops
// the batch (sending it again cannot help). Shutdown waits at most the time it
// is given; a post still running then is abandoned and its hits stay queued.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace engine {

struct AnalyticsConfig {
    std::string endpoint;                // the collector's batch address
    std::filesystem::path queueFile;     // hits waiting to be sent, kept across restarts
    std::size_t capacity = 1000;         // the oldest hit goes when a new one finds the queue full
    std::size_t batchSize = 20;
    std::chrono::milliseconds timeout{10000};
    std::chrono::milliseconds maxAge{4 * 60 * 60 * 1000};
    std::chrono::milliseconds backoffStart{1000};
    std::chrono::milliseconds backoffMax{5 * 60 * 1000};
};

class GoogleAnalyticsSender {
public:
    explicit GoogleAnalyticsSender(AnalyticsConfig config);
    ~GoogleAnalyticsSender();  // Shutdown(1 s)
    GoogleAnalyticsSender(const GoogleAnalyticsSender&) = delete;
    GoogleAnalyticsSender& operator=(const GoogleAnalyticsSender&) = delete;

    // Queues one hit payload (form-encoded, without qt). Never waits for the network or the disk.
    void Enqueue(std::string payload);
    // Held, the sender keeps queueing and writing its file but posts nothing (the
    // game was told the network is unreachable); released, it posts at once.
    void SetHeld(bool held);
    // Stops the thread, waiting at most `wait`. Later Enqueue calls are ignored.
    void Shutdown(std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

    const AnalyticsConfig& config() const;
    std::size_t pending() const;    // hits queued, not yet delivered
    std::size_t persisted() const;  // hits in the queue file as last written
    std::size_t delivered() const;  // hits the endpoint took
    std::size_t dropped() const;    // hits lost to the bound, their age or a 4xx answer
    std::size_t attempts() const;   // posts tried

    struct State;

private:
    std::shared_ptr<State> state_;
    // Joined when it ends within Shutdown's wait, so no thread is still unwinding when the
    // process exits; left to finish on its own (it holds its share of the state) when a post
    // outlasts the wait.
    std::thread thread_;
};

}  // namespace engine
