#pragma once
// The debug log: plain development lines, echoed to stderr and kept in memory
// so tests and automation scripts can check what was written.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;  // exactly what the caller wrote, without any prefix
    std::size_t sequence;  // running number since the process started
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines kept in memory, oldest first. At most kCapacity lines are kept.
    static const std::deque<LogLine>& Lines();
    // Sequence number the next line will get; lets callers look only at lines since a point.
    static std::size_t NextSequence();
    // True when a line equal to `text` was written with a sequence >= `since`.
    static bool Contains(std::string_view text, std::size_t since = 0);
    static std::size_t CountErrors(std::size_t since = 0);
    static void Clear();

    // Echo to stderr (on by default; tests turn it off to keep output short).
    static void SetEcho(bool echo);

    static constexpr std::size_t kCapacity = 100000;
};

}  // namespace engine
