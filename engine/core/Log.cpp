#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    // Recursive, so a thread that holds a view of the lines may still write one.
    std::recursive_mutex mutex;
    std::deque<LogLine> lines;
    std::size_t next = 0;
    bool echo = true;
};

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
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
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

}  // namespace engine
