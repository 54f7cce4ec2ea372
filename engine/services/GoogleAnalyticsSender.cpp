#include "engine/services/detail/GoogleAnalyticsSender.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/detail/CurlLibrary.h"

#include "engine/core/detail/JsonText.h"
#include "engine/platform/detail/AtomicFile.h"

#include "engine/core/Log.h"  // main thread only: the sender thread never logs

namespace engine {
namespace {

using Clock = std::chrono::system_clock;
using std::chrono::milliseconds;

std::int64_t NowMs() { return std::chrono::duration_cast<milliseconds>(Clock::now().time_since_epoch()).count(); }

struct Hit {
    std::string payload;
    std::int64_t queuedAtMs = 0;
    std::uint64_t seq = 0;  // order of arrival in this run
};

// Longer than any queue of `capacity` hits could be (a hit's payload is at most
// 8 KiB): a bigger file is not one this sender wrote, and is not read whole.
constexpr std::uintmax_t kMaxBytesPerHit = 8192 + 64;

bool WriteQueueFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;  // the sender thread never logs; a failed write is retried
    return WriteFileAtomically(file, text, error);
}

// A queued hit's time, or nullopt for one that is not a millisecond count.
std::optional<std::int64_t> QueuedAt(const nlohmann::json& t) {
    if (t.is_number_integer()) return t.get<std::int64_t>();
    if (!t.is_number_float()) return std::nullopt;
    const double ms = t.get<double>();
    // 2^63 is about 9.22e18; anything beyond this is no time of ours (nor a valid cast).
    if (!(ms > -9.2e18 && ms < 9.2e18)) return std::nullopt;
    return static_cast<std::int64_t>(ms);
}

// The queue kept in `file`, at most its newest `capacity` hits; `cut` tells
// whether anything in the file was left out, so that it is written anew.
std::deque<Hit> ReadQueue(const std::filesystem::path& file, std::size_t capacity, bool& cut) {
    std::deque<Hit> hits;
    cut = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return hits;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return hits;
    if (size > (capacity + 1) * kMaxBytesPerHit) {
        Log::Error(file.string() + ": an analytics queue of " + std::to_string(size) +
                   " bytes is larger than any this game writes; starting with an empty one");
        cut = true;
        return hits;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return hits;
    std::string error;
    const std::optional<nlohmann::json> doc = ParseJsonText(text, error);
    if (!doc || !doc->is_object() || !doc->contains("hits") || !(*doc)["hits"].is_array()) {
        Log::Error(file.string() + ": unreadable analytics queue; starting with an empty one");
        cut = true;
        return hits;
    }
    std::size_t unreadable = 0, overflow = 0;
    for (const auto& h : (*doc)["hits"]) {
        const std::optional<std::int64_t> queuedAt = h.is_object() && h.contains("t") ? QueuedAt(h["t"])
                                                                                      : std::nullopt;
        if (!queuedAt || !h.value("p", nlohmann::json()).is_string()) {
            ++unreadable;
            continue;
        }
        hits.push_back({h["p"].get<std::string>(), *queuedAt, 0});
        // Oldest first in the file: the bound keeps the newest, as Enqueue does.
        if (hits.size() > capacity) {
            hits.pop_front();
            ++overflow;
        }
    }
    if (unreadable > 0)
        Log::Warning(file.string() + ": left out " + std::to_string(unreadable) + " unreadable analytics hits");
    if (overflow > 0)
        Log::Warning(file.string() + ": left out the oldest " + std::to_string(overflow) +
                     " hits beyond the queue's capacity");
    cut = unreadable + overflow > 0;
    for (std::size_t i = 0; i < hits.size(); ++i) hits[i].seq = i;
    return hits;
}

std::size_t OnBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

struct GoogleAnalyticsSender::State {
    AnalyticsConfig config;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable exited;
    std::deque<Hit> queue;
    std::uint64_t nextSeq = 0;
    bool dirty = false;  // queue changed since the file was written
    bool stopping = false;
    bool held = false;
    bool done = false;
    std::size_t persisted = 0, delivered = 0, dropped = 0, attempts = 0;

    void Run();
    void Persist(std::unique_lock<std::mutex>& lock);
    void DropExpired();
    // 0 for no answer (connection refused, timed out, stopped), else the HTTP status.
    long Post(const std::string& body);
};

void GoogleAnalyticsSender::State::DropExpired() {
    const std::int64_t oldest = NowMs() - config.maxAge.count();
    const auto before = queue.size();
    std::erase_if(queue, [oldest](const Hit& h) { return h.queuedAtMs < oldest; });
    if (queue.size() != before) {
        dropped += before - queue.size();
        dirty = true;
    }
}

void GoogleAnalyticsSender::State::Persist(std::unique_lock<std::mutex>& lock) {
    if (!dirty || config.queueFile.empty()) return;
    nlohmann::json hits = nlohmann::json::array();
    for (const Hit& h : queue) hits.push_back({{"p", h.payload}, {"t", h.queuedAtMs}});
    const std::size_t count = queue.size();
    dirty = false;
    const std::string text = nlohmann::json{{"hits", std::move(hits)}}.dump();
    lock.unlock();
    const bool ok = WriteQueueFile(config.queueFile, text);
    lock.lock();
    // A failed write is tried again with the next change of the queue.
    if (ok) persisted = count;
}

long GoogleAnalyticsSender::State::Post(const std::string& body) {
    // Without libcurl a post fails like an unreachable collector: the hit stays queued.
    std::string unavailable;
    const CurlLibrary* curl = CurlLibrary::Get(unavailable);
    if (!curl) return 0;
    CURL* easy = curl->easy_init();
    if (!easy) return 0;
    curl->easy_setopt(easy, CURLOPT_URL, config.endpoint.c_str());
    curl->easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(config.timeout.count()));
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config.timeout.count()));
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "Roomy");
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    CURLM* multi = curl->multi_init();
    curl->multi_add_handle(multi, easy);
    long status = 0;
    bool finished = false;
    // The multi interface lets the thread look at the stop flag and the queue
    // every 50 ms, so a slow collector never holds a shutdown longer than that.
    while (!finished) {
        int running = 0;
        if (curl->multi_perform(multi, &running) != CURLM_OK) break;
        int queued = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            finished = true;
            if (msg->data.result == CURLE_OK) curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        }
        if (finished || running == 0) break;
        {
            // Hits queued while a post is under way reach the file all the same.
            std::unique_lock<std::mutex> lock(mutex);
            if (stopping) break;
            Persist(lock);
        }
        curl->multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
    curl->multi_cleanup(multi);
    return status;
}

void GoogleAnalyticsSender::State::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    milliseconds backoff{0};  // after a failed post; zero once one goes through
    while (!stopping) {
        Persist(lock);
        DropExpired();
        if (queue.empty() || held) {
            // Hits queued while held still reach the file.
            wake.wait(lock, [&] { return stopping || dirty || (!queue.empty() && !held); });
            continue;
        }
        const std::size_t n = std::min(queue.size(), config.batchSize);
        const std::int64_t now = NowMs();
        std::string body;
        for (std::size_t i = 0; i < n; ++i) {
            body += queue[i].payload + "&qt=" + std::to_string(std::max<std::int64_t>(0, now - queue[i].queuedAtMs));
            body += '\n';
        }
        const std::uint64_t lastSeq = queue[n - 1].seq;
        bool sent = false;
        ++attempts;
        lock.unlock();
        const long status = Post(body);
        // A 4xx is the collector refusing these hits for good: they leave the queue as
        // a delivered batch does, but count as dropped.
        sent = status != 0 && status < 500;
        const bool refused = status >= 400 && status < 500;
        lock.lock();
        if (!sent) {
            backoff = backoff.count() == 0 ? config.backoffStart : std::min(backoff * 2, config.backoffMax);
            // Hits that arrive meanwhile are still written to the file at once.
            const auto until = std::chrono::steady_clock::now() + backoff;
            while (!stopping && wake.wait_until(lock, until, [&] { return stopping || dirty; })) Persist(lock);
            continue;
        }
        backoff = milliseconds(0);
        // Only the batch just sent goes: the bound may have pushed some of it out meanwhile.
        std::size_t removed = 0;
        while (removed < n && !queue.empty() && queue.front().seq <= lastSeq) {
            queue.pop_front();
            ++removed;
        }
        (refused ? dropped : delivered) += removed;
        dirty = true;
    }
    Persist(lock);
    done = true;
    exited.notify_all();
}

GoogleAnalyticsSender::GoogleAnalyticsSender(AnalyticsConfig config) : state_(std::make_shared<State>()) {
    state_->config = std::move(config);
    if (!state_->config.queueFile.empty()) {
        bool cut = false;
        state_->queue = ReadQueue(state_->config.queueFile, state_->config.capacity, cut);
        state_->dirty = cut;  // written back trimmed at the thread's first step
        state_->persisted = state_->queue.size();
        state_->nextSeq = state_->queue.size();
    }
    std::thread([state = state_] { state->Run(); }).detach();
}

GoogleAnalyticsSender::~GoogleAnalyticsSender() { Shutdown(); }

void GoogleAnalyticsSender::Enqueue(std::string payload) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->stopping) return;
    if (state_->config.capacity == 0) return;
    if (state_->queue.size() >= state_->config.capacity) {
        state_->queue.pop_front();
        ++state_->dropped;
    }
    state_->queue.push_back({std::move(payload), NowMs(), state_->nextSeq++});
    state_->dirty = true;
    state_->wake.notify_all();
}

void GoogleAnalyticsSender::SetHeld(bool held) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->held == held) return;
    state_->held = held;
    state_->wake.notify_all();
}

void GoogleAnalyticsSender::Shutdown(milliseconds wait) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    state_->wake.notify_all();
    // The thread is detached and owns its share of the state, so leaving it
    // running past the wait is safe: it ends after its current step.
    state_->exited.wait_for(lock, wait, [&] { return state_->done; });
}

const AnalyticsConfig& GoogleAnalyticsSender::config() const { return state_->config; }

#define ROOMY_SENDER_COUNTER(name)                       \
    std::size_t GoogleAnalyticsSender::name() const {    \
        std::lock_guard<std::mutex> lock(state_->mutex); \
        return state_->name;                             \
    }
ROOMY_SENDER_COUNTER(persisted)
ROOMY_SENDER_COUNTER(delivered)
ROOMY_SENDER_COUNTER(dropped)
ROOMY_SENDER_COUNTER(attempts)
#undef ROOMY_SENDER_COUNTER

std::size_t GoogleAnalyticsSender::pending() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->queue.size();
}

}  // namespace engine
