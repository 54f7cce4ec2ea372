/*
 * Recovers preferences piece by piece from damaged text. Shape only marks where each token or
 * value begins and ends; EachMember walks an object with it and gives each raw key to a callback,
 * which must move the same reader past the value. SalvagePreferences runs one walk over the top
 * level and one inside "values", parsing each piece on its own. A bad entry is listed as lost,
 * while a break in the object structure gives nullopt.
 */
#include "engine/platform/detail/PreferenceSalvage.h"

#include <cstddef>

#include "engine/core/detail/JsonText.h"

namespace engine {
namespace {

// Finds where tokens and values begin and end without judging what they hold;
// nesting is followed with a stack of its own, so no depth can exhaust ours.
class Shape {
public:
    explicit Shape(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    char Peek() {
        SkipSpace();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    bool AtEnd() {
        SkipSpace();
        return at_ == text_.size();
    }

    // A string token, quotes included.
    std::optional<std::string_view> String() {
        SkipSpace();
        const std::size_t begin = at_;
        if (!SkipString()) return std::nullopt;
        return text_.substr(begin, at_ - begin);
    }

    // Any value: a string, a container with everything in it, or a bare word
    // (a number or a literal) up to the next delimiter.
    std::optional<std::string_view> Value() {
        SkipSpace();
        const std::size_t begin = at_;
        std::string closers;
        // Runs once for a plain string or word, and for a container until its last closer is
        // popped: {"a":[1]} grows closers to "}]" and empties it at the final brace.
        do {
            if (at_ >= text_.size()) return std::nullopt;
            const char c = text_[at_];
            if (c == '"') {
                if (!SkipString()) return std::nullopt;
            } else if (c == '{' || c == '[') {
                closers.push_back(c == '{' ? '}' : ']');
                ++at_;
            } else if (c == '}' || c == ']') {
                if (closers.empty() || closers.back() != c) return std::nullopt;
                closers.pop_back();
                ++at_;
            } else if (closers.empty()) {
                while (at_ < text_.size() && !IsDelimiter(text_[at_])) ++at_;
                // Nothing stands before the delimiter, so the value is missing, as in "a":,
                if (at_ == begin) return std::nullopt;
            } else {
                // Order is not checked: [1,,2] passes as one value and is left for the JSON parser
                // to refuse.
                ++at_;  // separators and words inside a container
            }
        } while (!closers.empty());
        return text_.substr(begin, at_ - begin);
    }

private:
    static bool IsDelimiter(char c) {
        return c == ',' || c == '}' || c == ']' || c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }
    bool SkipString() {
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == '\\') {
                // Steps over the escaped character, so the inner quote of "a\"b" does not end the
                // string.
                ++at_;
            } else if (text_[at_] == '"') {
                ++at_;
                return true;
            }
        }
        return false;
    }

    // Not owned: the views handed out point into the caller's text, which must outlive them.
    std::string_view text_;
    std::size_t at_ = 0;
};

// Calls `member(key, value)` for each member of the object at the reader's
// position; false when the object is not well shaped.
template <typename Member>
bool EachMember(Shape& shape, Member member) {
    if (!shape.Take('{')) return false;
    if (shape.Take('}')) return true;
    do {
        // After a trailing comma this finds '}' instead of a key, and the walk fails.
        const std::optional<std::string_view> key = shape.String();
        if (!key || !shape.Take(':')) return false;
        if (!member(*key, shape)) return false;
    } while (shape.Take(','));
    return shape.Take('}');
}

}  // namespace

std::optional<SalvagedPreferences> SalvagePreferences(std::string_view text) {
    SalvagedPreferences out;
    // Lives outside the callbacks, so a repeated name keeps the last value that could be read.
    nlohmann::json values = nlohmann::json::object();
    bool sawValues = false;
    Shape shape(text);
    const bool ok = EachMember(shape, [&](std::string_view rawKey, Shape& s) {
        std::string error;
        const std::optional<nlohmann::json> key = ParseJsonText(rawKey, error);
        // Compared after parsing, so an escaped spelling of the key matches too. A "values" that
        // is not an object is skipped below, leaving the document without one.
        if (key && key->is_string() && *key == "values" && s.Peek() == '{') {
            sawValues = true;
            return EachMember(s, [&](std::string_view rawName, Shape& inner) {
                // Taken before the name is judged, so the reader is past the pair even when it is
                // dropped.
                const std::optional<std::string_view> rawValue = inner.Value();
                if (!rawValue) return false;
                const std::optional<nlohmann::json> name = ParseJsonText(rawName, error);
                if (!name || !name->is_string()) {
                    // The raw name still has both quotes, so its size is at least 2 and the
                    // subtraction cannot wrap.
                    out.lost.push_back({TextExcerpt(std::string(rawName.substr(1, rawName.size() - 2))),
                                        TextExcerpt(std::string(*rawValue)), "a key that is not text"});
                    return true;
                }
                std::optional<nlohmann::json> value = ParseJsonText(*rawValue, error);
                if (!value) {
                    // In {"a":1,"b":0x,"c":2} only b is lost; returning true lets the walk go on
                    // to c.
                    out.lost.push_back(
                        {name->get<std::string>(), TextExcerpt(std::string(*rawValue)), "not readable JSON"});
                    return true;
                }
                values[name->get<std::string>()] = std::move(*value);
                return true;
            });
        }
        const std::optional<std::string_view> rawValue = s.Value();
        if (!rawValue) return false;
        if (key && key->is_string() && *key == "version") {
            if (std::optional<nlohmann::json> version = ParseJsonText(*rawValue, error)) {
                out.document["version"] = std::move(*version);
            }
        }
        return true;
    });
    if (!ok || !shape.AtEnd()) return std::nullopt;
    if (sawValues) out.document["values"] = std::move(values);
    return out;
}

}  // namespace engine
