// The quick JSON reader against nlohmann: whatever text it takes, nlohmann must
// take too and build the same value (types and float bits included); a scene's
// entries handed out one by one must be the entries of the whole document.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/detail/JsonFastParse.h"

namespace {

using json = nlohmann::json;

bool Same(const json& a, const json& b) {
    // Checked first because nlohmann's own == converts between number types, so the integer 1
    // would equal the float 1.0.
    if (a.type() != b.type()) return false;
    if (a.is_number_float()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        // Comparing bits tells -0.0 from 0.0, which == on doubles would not.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Walking one side is enough: keys are unique and the sizes match, so if each key of a is
        // in b, b has no others.
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !Same(it.value(), *other)) return false;
        }
        return true;
    }
    return a == b;
}

// The abort is what makes the fuzzer report the input as a failure.
[[noreturn]] void Mismatch(const char* what) {
    std::fprintf(stderr, "quick JSON reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fast = engine::ParseJsonFast(text);
    // The check runs one way: text the quick reader refuses is not compared with nlohmann.
    if (fast) {
        json reference;
        try {
            reference = json::parse(text);
        } catch (const json::exception&) {
            Mismatch("took text nlohmann rejects");
        }
        if (!Same(*fast, reference)) Mismatch("built another value than nlohmann");
    }
    std::vector<json> entries;
    const bool streamed = engine::ReadJsonArrayMembersFast(text, "objects",
                                                           [&](const json& entry) { entries.push_back(entry); });
    // Entries handed over before the reader gave up are ignored, as only a true result vouches for
    // them.
    if (streamed) {
        if (!fast || !fast->is_object() || fast->size() != 1 || !(*fast)["objects"].is_array()) {
            Mismatch("streamed a text that is not {\"objects\": [...]} alone");
        }
        const json& whole = (*fast)["objects"];
        // The counts must agree before the loop, which indexes whole by positions in entries.
        if (whole.size() != entries.size()) Mismatch("streamed another number of entries");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!Same(entries[i], whole[i])) Mismatch("streamed another entry");
        }
    }
    return 0;
}
