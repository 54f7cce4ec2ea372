#include "engine/services/detail/GoogleAnalyticsSender.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    std::size_t bytes = 0;  // of its line in the queue file
};

// The queue file is a journal, one JSON record a line, oldest first:
//   {"p": PAYLOAD, "t": MS}   a hit queued at MS
//   {"drop": N}               the N oldest hits left the queue (sent, refused, expired or pushed out)
// A change appends its lines; the whole file is written anew (atomically) when
// it has grown past twice what its live hits take, at start when it was not
// clean, and at a clean stop. A line torn by a crash is the last one: dropped.
// The form of earlier versions, one {"hits": [...]} object, reads as its hits.
constexpr std::size_t kJournalSlack = 64 * 1024;

// Longer than any hit's line could be (a hit's payload is at most 8 KiB).
constexpr std::uintmax_t kMaxBytesPerHit = 8192 + 64;

// Longer than any journal of `capacity` hits could grow: a bigger file is not one
// this sender wrote, and is not read whole.
std::uintmax_t MaxQueueFileBytes(std::size_t capacity) { return (3 * capacity + 8) * kMaxBytesPerHit + kJournalSlack; }

std::string HitLine(const std::string& payload, std::int64_t queuedAtMs) {
    return nlohmann::json{{"p", payload}, {"t", queuedAtMs}}.dump() + '\n';
}

bool WriteQueueFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;  // the sender thread never logs; a failed write is retried
    return WriteFileAtomically(file, text, error);
}

// Adds `lines` at the end of the journal, synced, never through a link. False
// when not all of it is known to be there.
bool AppendQueueFile(const std::filesystem::path& file, const std::string& lines) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = lines.data();
    std::size_t left = lines.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ok = ok && ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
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

// A hit record, or nullopt for one that is not.
std::optional<Hit> HitFrom(const nlohmann::json& h) {
    const std::optional<std::int64_t> queuedAt = h.is_object() && h.contains("t") ? QueuedAt(h["t"]) : std::nullopt;
    if (!queuedAt || !h.value("p", nlohmann::json()).is_string()) return std::nullopt;
    Hit hit{h["p"].get<std::string>(), *queuedAt, 0, 0};
    hit.bytes = HitLine(hit.payload, hit.queuedAtMs).size();
    return hit;
}

struct LoadedQueue {
    std::deque<Hit> hits;
    bool clean = true;  // the file is exactly these hits' lines, so changes may be appended to it
    std::size_t fileBytes = 0;
};

// The queue kept in `file`, at most its newest `capacity` hits.
LoadedQueue ReadQueue(const std::filesystem::path& file, std::size_t capacity) {
    LoadedQueue loaded;
    std::deque<Hit>& hits = loaded.hits;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return loaded;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return loaded;
    loaded.clean = false;  // from here on, the file is written anew before anything is added
    if (size > MaxQueueFileBytes(capacity)) {
        Log::Error(file.string() + ": an analytics queue of " + std::to_string(size) +
                   " bytes is larger than any this game writes; starting with an empty one");
        return loaded;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return loaded;

    std::size_t unreadable = 0, overflow = 0, drops = 0;
    bool torn = false;
    auto add = [&](Hit hit) {
        hits.push_back(std::move(hit));
        // Oldest first in the file: the bound keeps the newest, as Enqueue does.
        if (hits.size() > capacity) {
            hits.pop_front();
            ++overflow;
        }
    };
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::string error;
        const std::optional<nlohmann::json> record = ParseJsonText(line, error);
        if (!record || !record->is_object()) {
            // Only a crash during the last append leaves a line unfinished.
            if (!record && last) {
                torn = true;
            } else {
                ++unreadable;
            }
            continue;
        }
        if (record->contains("hits")) {  // an earlier version's whole queue
            if (!(*record)["hits"].is_array()) {
                ++unreadable;
                continue;
            }
            for (const auto& h : (*record)["hits"]) {
                if (std::optional<Hit> hit = HitFrom(h)) {
                    add(std::move(*hit));
                } else {
                    ++unreadable;
                }
            }
            ++drops;  // not the journal's form: written anew
        } else if (record->contains("drop")) {
            const nlohmann::json& n = (*record)["drop"];
            if (!n.is_number_unsigned()) {
                ++unreadable;
                continue;
            }
            hits.erase(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min<std::uint64_t>(n.get<std::uint64_t>(), hits.size())));
            ++drops;
        } else if (std::optional<Hit> hit = HitFrom(*record)) {
            add(std::move(*hit));
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0)
        Log::Warning(file.string() + ": left out " + std::to_string(unreadable) + " unreadable analytics records");
    if (torn) Log::Warning(file.string() + ": left out a last analytics record that was not written whole");
    if (overflow > 0)
        Log::Warning(file.string() + ": left out the oldest " + std::to_string(overflow) +
                     " hits beyond the queue's capacity");
    loaded.clean = unreadable + overflow + drops == 0 && !torn && (text.empty() || text.back() == '\n');
    loaded.fileBytes = text.size();
    for (std::size_t i = 0; i < hits.size(); ++i) hits[i].seq = i;
    return loaded;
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
    // What the file holds: the hits before `fileSeq`, of which the newest
    // `fileLive` are still queued (the ones that left went from the front).
    std::uint64_t fileSeq = 0;
    std::size_t fileLive = 0;
    std::size_t fileBytes = 0;
    bool rewrite = false;   // the file must be written whole before anything is appended
    bool fileDrops = false;  // it holds drop records, which a clean stop compacts away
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
    std::size_t leading = 0;
    while (leading < queue.size() && queue[leading].queuedAtMs < oldest) ++leading;
    std::erase_if(queue, [oldest](const Hit& h) { return h.queuedAtMs < oldest; });
    if (queue.size() != before) {
        dropped += before - queue.size();
        dirty = true;
        // A drop record takes the oldest ones only; a clock set back can age hits behind newer ones.
        if (before - queue.size() != leading) rewrite = true;
    }
}

void GoogleAnalyticsSender::State::Persist(std::unique_lock<std::mutex>& lock) {
    if (!dirty || config.queueFile.empty()) return;
    dirty = false;
    // The hits the file has that are still queued lead the queue.
    std::size_t kept = 0;
    while (kept < queue.size() && queue[kept].seq < fileSeq) ++kept;
    std::size_t liveBytes = 0;
    std::string lines;
    if (fileLive > kept) lines = nlohmann::json{{"drop", fileLive - kept}}.dump() + '\n';
    for (std::size_t i = 0; i < queue.size(); ++i) {
        liveBytes += queue[i].bytes;
        if (i >= kept) lines += HitLine(queue[i].payload, queue[i].queuedAtMs);
    }
    const bool whole = rewrite || fileBytes + lines.size() > 2 * liveBytes + kJournalSlack;
    std::string text;
    if (whole) {
        text.reserve(liveBytes);
        for (const Hit& h : queue) text += HitLine(h.payload, h.queuedAtMs);
    }
    const bool drops = fileLive > kept;
    const std::size_t count = queue.size();
    const std::uint64_t seq = nextSeq;
    lock.unlock();
    const bool ok = whole ? WriteQueueFile(config.queueFile, text) : AppendQueueFile(config.queueFile, lines);
    lock.lock();
    if (!ok) {
        // A failed append may have left part of a line: the next write is whole. Either
        // is tried again with the next change of the queue.
        rewrite = true;
        return;
    }
    fileSeq = seq;
    fileLive = count;
    fileBytes = whole ? text.size() : fileBytes + lines.size();
    fileDrops = whole ? false : fileDrops || drops;
    rewrite = false;
    persisted = count;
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
    // A clean stop leaves the file as just its hits.
    if (fileDrops) rewrite = dirty = true;
    Persist(lock);
    done = true;
    exited.notify_all();
}

GoogleAnalyticsSender::GoogleAnalyticsSender(AnalyticsConfig config) : state_(std::make_shared<State>()) {
    state_->config = std::move(config);
    if (!state_->config.queueFile.empty()) {
        LoadedQueue loaded = ReadQueue(state_->config.queueFile, state_->config.capacity);
        state_->queue = std::move(loaded.hits);
        // A file that is not exactly its hits is written back at the thread's first step.
        state_->dirty = state_->rewrite = !loaded.clean;
        state_->fileBytes = loaded.fileBytes;
        state_->persisted = state_->fileLive = state_->queue.size();
        state_->nextSeq = state_->fileSeq = state_->queue.size();
    }
    thread_ = std::thread([state = state_] { state->Run(); });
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
    Hit hit{std::move(payload), NowMs(), state_->nextSeq++, 0};
    hit.bytes = HitLine(hit.payload, hit.queuedAtMs).size();
    state_->queue.push_back(std::move(hit));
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
    const bool ended = state_->exited.wait_for(lock, wait, [&] { return state_->done; });
    lock.unlock();
    if (!thread_.joinable()) return;
    // A thread that ended is joined at once; one still in a post owns its share of the
    // state, so leaving it to end after its current step is safe.
    if (ended) {
        thread_.join();
    } else {
        thread_.detach();
    }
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
