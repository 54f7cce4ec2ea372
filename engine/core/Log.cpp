/*
 * Sends a log line to stderr, an optional size-limited file and a bounded in-memory queue, under
 * one lock. The queries scan that queue through a view that holds the same lock, so they see a
 * steady list. Sequence numbers outlive Clear and the dropping of old lines, which lets a caller
 * take NextSequence first and later ask only about what came after.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace engine {
namespace {

struct LogState {
    // Recursive, so a thread that holds a view of the lines may still write one.
    std::recursive_mutex mutex;
    std::deque<LogLine> lines;
    std::size_t next = 0;
    bool echo = true;
    std::atomic<int> file{-1};
    std::size_t fileBytes = 0, fileLimit = 0;
};

// Built on first use, so logging from another file's static initialiser works.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    if (s.echo) {
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    const int fd = s.file.load();
    if (fd >= 0 && s.fileBytes < s.fileLimit) {
        std::string line = std::string(Prefix(level)) + std::string(text) + '\n';
        // With a limit of 100 and 90 bytes written, an 11-byte line would reach 101, so the cut
        // notice replaces it.
        const bool last = s.fileBytes + line.size() > s.fileLimit;
        if (last) line = "(the log is cut here: it reached its size limit)\n";
        const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        // After the cut, or a failed write (a full disk), the file gets nothing more.
        s.fileBytes = last || !written ? s.fileLimit : s.fileBytes + line.size();
    }
    s.lines.push_back(LogLine{level, std::string(text), s.next++});
    if (s.lines.size() > kCapacity) s.lines.pop_front();
}

LogLinesView Log::Lines() {
    LogState& s = State();
    return LogLinesView(s.mutex, s.lines);
}

std::size_t Log::NextSequence() {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.next;
}

bool Log::Contains(std::string_view text, std::size_t since) {
    // The temporary view lives until the loop ends, and the lock with it.
    for (const LogLine& line : Lines()) {
        if (line.sequence >= since && line.text == text) return true;
    }
    return false;
}

std::size_t Log::CountErrors(std::size_t since) {
    std::size_t n = 0;
    for (const LogLine& line : Lines()) {
        if (line.sequence >= since && line.level == LogLevel::Error) ++n;
    }
    return n;
}

std::optional<std::string> Log::LastError(std::size_t since) {
    const auto& lines = Lines();
    // Sequences rise towards the back, so the first line older than `since` ends the search.
    for (auto it = lines.rbegin(); it != lines.rend() && it->sequence >= since; ++it) {
        if (it->level == LogLevel::Error) return it->text;
    }
    return std::nullopt;
}

void Log::Clear() {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Log::SetFile(const std::filesystem::path& file, std::size_t maxBytes) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    int fd = -1;
    if (!file.empty()) {
        // Opened before the old file is let go, so a failure leaves the current one in use.
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                    0644);  // read by a crash report
        if (fd < 0) return false;
    }
    // Swapped before closing, so a later FileDescriptor call does not return the closed
    // descriptor.
    const int old = s.file.exchange(fd);
    if (old >= 0) ::close(old);
    s.fileBytes = 0;
    s.fileLimit = maxBytes;
    return true;
}

// Reads the atomic without taking the lock, so it cannot block on a thread that holds it.
int Log::FileDescriptor() { return State().file.load(); }

}  // namespace engine
