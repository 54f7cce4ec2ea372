#pragma once
// What a counting label shows: when its number grows, the digits run up from
// the old value to the new one over kSeconds (easing out), so coins are seen
// arriving in the balance; any other change shows at once. The label's text
// itself is always the final value.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class CountUp {
public:
    static constexpr double kSeconds = 0.8;

    // The text to draw at time `now` (seconds) for a label whose text is `target`.
    const std::string& Shown(const std::string& target, double now);

private:
    std::string target_;
    std::string shown_;
    std::optional<std::int64_t> to_;
    std::int64_t from_ = 0;
    double start_ = 0.0;
    bool running_ = false;
    bool seen_ = false;
};

// A whole decimal number (optional '-'), or nullopt.
std::optional<std::int64_t> ParseWholeNumber(const std::string& text);

}  // namespace engine
