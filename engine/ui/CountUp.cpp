/*
 * Makes a number shown as text climb to its new value, slowing towards the end. Shown takes the
 * current text and time on each call and keeps the run in between; a first text, a lower number or
 * text that is not a whole number appears at once.
 */
#include "engine/ui/detail/CountUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

std::optional<std::int64_t> ParseWholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed, so "12 px", a leading plus or an overflowing number gives
    // nothing.
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    return value;
}

const std::string& CountUp::Shown(const std::string& target, double now) {
    if (!seen_ || target != target_) {
        const std::optional<std::int64_t> to = ParseWholeNumber(target);
        // From what is on screen now, so a second reward during the run goes on from there.
        const std::optional<std::int64_t> showing = running_ ? ParseWholeNumber(shown_) : to_;
        running_ = seen_ && to && showing && *to > *showing;
        if (running_) {
            from_ = *showing;
            start_ = now;
        }
        target_ = target;
        to_ = to;
        seen_ = true;
        shown_ = target;
    }
    if (running_) {
        const double t = std::clamp((now - start_) / kSeconds, 0.0, 1.0);
        // Cubic ease-out: going from 100 to 200, half the time gives 0.875 and shows 187.
        const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
        if (t >= 1.0) {
            running_ = false;
            shown_ = target_;
        } else {
            const double value = static_cast<double>(from_) + static_cast<double>(*to_ - from_) * eased;
            shown_ = std::to_string(static_cast<std::int64_t>(std::floor(value)));
        }
    }
    return shown_;
}

}  // namespace engine
