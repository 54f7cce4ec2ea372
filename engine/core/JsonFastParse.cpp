#include "engine/core/JsonFastParse.h"

#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Length of the well-formed UTF-8 sequence at `p` (two to four bytes), or 0: the
// sequences nlohmann accepts (no overlong forms, no surrogates, up to U+10FFFF).
std::size_t Utf8SequenceLength(const char* p, const char* end) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(p[i]); };
    const std::size_t left = static_cast<std::size_t>(end - p);
    const unsigned char lead = at(0);
    if (InRange(lead, 0xC2, 0xDF)) return left >= 2 && InRange(at(1), 0x80, 0xBF) ? 2 : 0;
    if (InRange(lead, 0xE0, 0xEF)) {
        if (left < 3) return 0;
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return InRange(at(1), low, high) && InRange(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (InRange(lead, 0xF0, 0xF4)) {
        if (left < 4) return 0;
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return InRange(at(1), low, high) && InRange(at(2), 0x80, 0xBF) && InRange(at(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

class FastReader {
public:
    explicit FastReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        return p_ == end_;
    }

    bool ArrayMembers(std::string_view key, const std::function<void(const json&)>& each) {
        SkipSpace();
        if (!Expect('{')) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != '"') return false;
        key_.clear();
        if (!String(key_) || key_ != key) return false;
        SkipSpace();
        if (!Expect(':')) return false;
        SkipSpace();
        if (!Expect('[')) return false;
        depth_ = 2;
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                json element;
                if (!Value(element)) return false;
                each(element);
                SkipSpace();
                if (p_ < end_ && *p_ == ']') {
                    ++p_;
                    break;
                }
                if (!Expect(',')) return false;
                SkipSpace();
            }
        }
        SkipSpace();
        if (!Expect('}')) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    bool Expect(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Value(json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out);
            case '[': return Array(out);
            case '"': {
                out = json(json::value_t::string);
                return String(out.get_ref<std::string&>());
            }
            case 't': return Literal("true", json(true), out);
            case 'f': return Literal("false", json(false), out);
            case 'n': return Literal("null", json(nullptr), out);
            default: return Number(out);
        }
    }

    bool Literal(std::string_view word, json value, json& out) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    bool Object(json& out) {
        if (++depth_ > kMaxJsonDepth) return false;
        ++p_;
        out = json(json::value_t::object);
        json::object_t& members = out.get_ref<json::object_t&>();
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            --depth_;
            return true;
        }
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            key_.clear();
            if (!String(key_)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (!Value(members[key_])) return false;  // a repeated key keeps its last value, as nlohmann's does
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                --depth_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // Elements wait on one shared stack, so each array is allocated once at its final size.
    bool Array(json& out) {
        if (++depth_ > kMaxJsonDepth) return false;
        ++p_;
        const std::size_t first = pending_.size();
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            --depth_;
            out = json(json::value_t::array);
            return true;
        }
        for (;;) {
            json element;
            if (!Value(element)) return false;
            pending_.push_back(std::move(element));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                break;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
        out = json(json::value_t::array);
        json::array_t& elements = out.get_ref<json::array_t&>();
        elements.reserve(pending_.size() - first);
        for (std::size_t i = first; i < pending_.size(); ++i) elements.push_back(std::move(pending_[i]));
        pending_.resize(first);
        --depth_;
        return true;
    }

    // `p_` is at the opening quote.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            out.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(out)) return false;
                continue;
            }
            const std::size_t length = Utf8SequenceLength(p_, end_);
            if (length == 0) return false;
            out.append(p_, length);
            p_ += length;
        }
    }

    // "\u" escapes are left to nlohmann (surrogate pairs and their errors).
    bool Escape(std::string& out) {
        if (end_ - p_ < 2) return false;
        char c = 0;
        switch (p_[1]) {
            case '"': c = '"'; break;
            case '\\': c = '\\'; break;
            case '/': c = '/'; break;
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            default: return false;
        }
        out.push_back(c);
        p_ += 2;
        return true;
    }

    // JSON's number grammar; integers become unsigned (no sign) or signed (minus), as in nlohmann.
    bool Number(json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') {
            ++p_;
        } else if (IsDigit(*p_)) {
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        } else {
            return false;
        }
        const char* integerEnd = p_;
        bool fraction = false;
        if (p_ < end_ && *p_ == '.') {
            fraction = true;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = true;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (!fraction) return Integer(start + (negative ? 1 : 0), integerEnd, negative, out);

        double value = 0.0;
        const auto [stop, error] = std::from_chars(start, p_, value);
        // Out of a double's range nlohmann either fails or takes strtod's underflow: its call.
        if (error != std::errc() || stop != p_ || !std::isfinite(value)) return false;
        if (value != 0.0 && std::abs(value) < std::numeric_limits<double>::min()) return false;
        out = value;
        return true;
    }

    // Past 64 bits nlohmann turns an integer into a float; that is left to it.
    static bool Integer(const char* digits, const char* end, bool negative, json& out) {
        std::uint64_t value = 0;
        for (const char* d = digits; d < end; ++d) {
            const auto digit = static_cast<std::uint64_t>(*d - '0');
            if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
            value = value * 10 + digit;
        }
        if (!negative) {
            out = value;
            return true;
        }
        constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
        if (value > kMinMagnitude) return false;
        out = value == kMinMagnitude ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(value);
        return true;
    }

    const char* p_;
    const char* end_;
    int depth_ = 0;  // arrays and objects open around the reader
    std::string key_;
    std::vector<json> pending_;
};

}  // namespace

std::optional<json> ParseJsonFast(std::string_view text) {
    FastReader reader(text);
    json document;
    if (!reader.Document(document)) return std::nullopt;
    return document;
}

bool ReadJsonArrayMembersFast(std::string_view text, std::string_view key,
                              const std::function<void(const json&)>& each) {
    FastReader reader(text);
    return reader.ArrayMembers(key, each);
}

}  // namespace engine
