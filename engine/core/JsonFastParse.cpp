#include "engine/core/detail/JsonFastParse.h"

// RapidJSON 1.1.0's string stack adds to its null pointer before its first allocation
// (harmless, and changed in later RapidJSON); UBSan's pointer-overflow check would stop
// every sanitizer run at the first string read.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;

// RapidJSON's SAX reader, building nlohmann values: a container is made once its
// members are all read, from the values stacked for it, so arrays are sized once.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
public:
    using Each = std::function<void(const json&)>;

    explicit ValueBuilder(int maxDepth) : maxDepth_(maxDepth) {}
    // Members of the one array under `key` of a document {"key": [...]} go to `each`
    // as they are read instead of into the document.
    ValueBuilder(std::string_view key, const Each& each) : maxDepth_(kMaxJsonDepth), arrayKey_(key), each_(&each) {}

    bool Null() { return Push(json(nullptr)); }
    bool Bool(bool b) { return Push(json(b)); }
    // Numbers come as their text, read here as nlohmann reads them: an integer literal is
    // unsigned, or signed with a minus, or a float past 64 bits; the rest are floats,
    // correctly rounded. (RapidJSON 1.1.0's own conversion reads "0e200" as 8.4e298.)
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
            if (*text == '-') {
                std::int64_t value = 0;
                if (std::from_chars(text, end, value).ec == std::errc()) return Push(json(value));
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(text, end, value).ec == std::errc()) return Push(json(value));
            }
        }
        double value = 0.0;
        const std::from_chars_result read = std::from_chars(text, end, value);
        // Beyond a double, or below its smallest: nlohmann's own read decides (and words it).
        if (read.ec != std::errc() || read.ptr != end) return false;
        return Push(json(value));
    }
    bool String(const char* text, rapidjson::SizeType length, bool) { return Push(json(std::string(text, length))); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (each_ && depth_ == 1) {
            // The streamed document has one member, the array.
            if (seenArrayKey_ || std::string_view(text, length) != arrayKey_) return false;
            seenArrayKey_ = true;
        }
        keys_.emplace_back(text, length);
        return true;
    }
    bool StartObject() { return Enter(false); }
    bool StartArray() { return Enter(true); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        if (each_ && depth_ == 0) return true;  // the streamed document's own braces
        json object(json::value_t::object);
        const std::size_t firstValue = values_.size() - members;
        const std::size_t firstKey = keys_.size() - members;
        for (std::size_t i = 0; i < members; ++i) {
            object[std::move(keys_[firstKey + i])] = std::move(values_[firstValue + i]);  // the last of repeated keys
        }
        values_.resize(firstValue);
        keys_.resize(firstKey);
        return Push(std::move(object));
    }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        if (each_ && depth_ == 1) {
            keys_.pop_back();
            return true;  // every member went out as it was read
        }
        json array(json::value_t::array);
        const std::size_t first = values_.size() - elements;
        array.get_ref<json::array_t&>().reserve(elements);
        for (std::size_t i = first; i < values_.size(); ++i) array.push_back(std::move(values_[i]));
        values_.resize(first);
        return Push(std::move(array));
    }

    json Take() { return std::move(values_.back()); }
    bool sawArrayKey() const { return seenArrayKey_; }

private:
    bool Enter(bool array) {
        if (++depth_ > maxDepth_) return false;
        if (each_) {
            // {"key": [ ... ]} and nothing else.
            if (depth_ == 1 && array) return false;
            if (depth_ == 2 && !array) return false;
        }
        return true;
    }

    bool Push(json value) {
        if (each_) {
            if (depth_ <= 1) return false;  // a scalar where the document or the array should be
            if (depth_ == 2) {
                (*each_)(value);
                return true;
            }
        }
        values_.push_back(std::move(value));
        return true;
    }

    std::vector<json> values_;
    std::vector<std::string> keys_;
    int depth_ = 0;
    int maxDepth_;
    std::string_view arrayKey_;
    const Each* each_ = nullptr;
    bool seenArrayKey_ = false;
};

constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag;

// Content is nearly all ASCII, which needs no UTF-8 check: eight bytes at a time.
bool IsAscii(std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080u) return false;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) & 0x80u) return false;
    }
    return true;
}

// A whole UTF-8 byte order mark is skipped, as nlohmann skips it. Not through RapidJSON's
// EncodedInputStream: over a memory stream it skips each of the mark's three bytes on its
// own, so text that starts with a piece of one ("\xBF{}") would be taken.
template <unsigned Flags, class Handler>
bool ReadWith(std::string_view text, Handler& handler) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    return !reader.Parse<Flags>(stream, handler).IsError();
}

// Ill-formed UTF-8 is refused, as nlohmann refuses it.
template <class Handler>
bool Read(std::string_view text, Handler& handler) {
    return IsAscii(text) ? ReadWith<kFlags>(text, handler)
                         : ReadWith<kFlags | rapidjson::kParseValidateEncodingFlag>(text, handler);
}

}  // namespace

std::optional<json> ParseJsonFast(std::string_view text, int maxDepth) {
    ValueBuilder builder(maxDepth);
    if (!Read(text, builder)) return std::nullopt;
    return builder.Take();
}

bool ReadJsonArrayMembersFast(std::string_view text, std::string_view key,
                              const std::function<void(const json&)>& each) {
    ValueBuilder builder(key, each);
    return Read(text, builder) && builder.sawArrayKey();
}

}  // namespace engine
