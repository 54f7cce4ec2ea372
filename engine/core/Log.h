#pragma once
// The debug log: plain development lines, echoed to stderr and kept in memory
// so tests and automation scripts can check what was written. Any thread may
// write (the usage-report sender, the audio loader, the PNG encoders do); lines
// keep the order in which their writes took the log's lock.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;  // exactly what the caller wrote, without any prefix
    std::size_t sequence;  // running number since the process started
};

// The kept lines, read under the log's lock: other threads wait to write while a
// view lives, so hold one only to look. The lines themselves stay put while later
// ones are written, until the log is full or cleared.
class LogLinesView {
public:
    using const_iterator = std::deque<LogLine>::const_iterator;
    using const_reverse_iterator = std::deque<LogLine>::const_reverse_iterator;

    LogLinesView(std::recursive_mutex& mutex, const std::deque<LogLine>& lines) : lock_(mutex), lines_(lines) {}

    const_iterator begin() const { return lines_.begin(); }
    const_iterator end() const { return lines_.end(); }
    const_reverse_iterator rbegin() const { return lines_.rbegin(); }
    const_reverse_iterator rend() const { return lines_.rend(); }
    const LogLine& back() const { return lines_.back(); }
    bool empty() const { return lines_.empty(); }
    std::size_t size() const { return lines_.size(); }

private:
    std::unique_lock<std::recursive_mutex> lock_;
    const std::deque<LogLine>& lines_;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines kept in memory, oldest first. At most kCapacity lines are kept.
    static LogLinesView Lines();
    // Sequence number the next line will get; lets callers look only at lines since a point.
    static std::size_t NextSequence();
    // True when a line equal to `text` was written with a sequence >= `since`.
    static bool Contains(std::string_view text, std::size_t since = 0);
    static std::size_t CountErrors(std::size_t since = 0);
    // The newest error line's text with a sequence >= `since`, if there is one.
    static std::optional<std::string> LastError(std::size_t since = 0);
    static void Clear();

    // Echo to stderr (on by default; tests turn it off to keep output short).
    static void SetEcho(bool echo);

    // Also writes every line to `file` from now on (the file is started afresh,
    // never through a link), up to `maxBytes`; then one last line says it was cut.
    // An empty path stops it. False, with nothing changed, when the file cannot be made.
    static bool SetFile(const std::filesystem::path& file, std::size_t maxBytes);
    // The descriptor of that file, or -1: for a crash handler, which may only read it.
    static int FileDescriptor();

    static constexpr std::size_t kCapacity = 100000;
};

}  // namespace engine
