#include "app/SettingsCheck.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/detail/ContentFile.h"
#include "engine/core/detail/JsonText.h"
#include "engine/services/detail/AdReadiness.h"
#include "engine/services/ads/detail/AdNetwork.h"
#include "engine/services/ads/SettingsFile.h"

namespace roomy {
namespace {

using nlohmann::json;
// A rule: empty when the value is usable, else what is wrong with it.
using Rule = std::function<std::string(const json&)>;

Rule IntegerWithin(std::int64_t lo, std::int64_t hi) {
    return [=](const json& v) -> std::string {
        bool fits = false;
        if (v.is_number_unsigned()) {
            const std::uint64_t u = v.get<std::uint64_t>();
            fits = u >= static_cast<std::uint64_t>(std::max<std::int64_t>(lo, 0)) &&
                   u <= static_cast<std::uint64_t>(hi);
        } else if (v.is_number_integer()) {
            fits = v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
        }
        return fits ? std::string()
                    : "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    };
}

Rule NumberWithin(double lo, double hi) {
    return [=](const json& v) -> std::string {
        if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) return {};
        return "must be a number from " + engine::JsonExcerpt(lo) + " to " + engine::JsonExcerpt(hi);
    };
}

std::string IsString(const json& v) { return v.is_string() ? std::string() : "must be a string"; }
std::string IsBool(const json& v) { return v.is_boolean() ? std::string() : "must be true or false"; }

std::string IsEndpoint(const json& v) {
    if (!v.is_string()) return "must be a string";
    const std::string url = v.get<std::string>();
    if (url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return {};
    return "must be empty or an http:// or https:// address";
}

std::string IsFillTable(const json& v) {
    if (!v.is_object()) return "must be an object of network names";
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it->is_string() || !engine::AdFillFromName(it->get<std::string>())) {
            return "\"" + it.key() + "\" must be \"ready\", \"empty\" or \"fail\"";
        }
    }
    return {};
}

const std::map<std::string, std::map<std::string, Rule>>& Sections() {
    static const std::map<std::string, std::map<std::string, Rule>> sections = {
        {"ads",
         {{"loadFrames", IntegerWithin(1, engine::AdNetwork::kMaxLoadFrames)},
          {"videoSeconds", NumberWithin(0.1, engine::AdNetwork::kMaxVideoSeconds)},
          {"networks", IsFillTable}}},
        {"addIds",
         {{"FBRewarded", IsString},
          {"Appkey", IsString},
          {"FallbackAdId", IsString},
          {"propertyID", IsString},
          {"AmazonPropertyID", IsString},
          {"MoreGamesURL", IsString},
          {"AppLovinSdkKey", IsString}}},
        {"analytics", {{"endpoint", IsEndpoint}, {"optOut", IsBool}, {"timeoutMs", IntegerWithin(1, 600000)}}},
    };
    return sections;
}

}  // namespace

std::vector<std::string> SettingsProblems(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / engine::SettingsFile::kFileName;
    const std::string where = "Settings file \"" + file.string() + "\"";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::string text, error;
    if (!engine::ReadContentFile(file, text, error)) return {where + ": " + error};
    const std::optional<json> doc = engine::ParseJsonText(text, error);
    if (!doc) return {where + ": " + error};
    if (!doc->is_object()) return {where + ": must be a JSON object of sections"};
    std::vector<std::string> problems;
    for (auto section = doc->begin(); section != doc->end(); ++section) {
        const auto known = Sections().find(section.key());
        if (known == Sections().end()) {
            problems.push_back(where + ": unknown section \"" + section.key() + "\"");
            continue;
        }
        if (!section->is_object()) {
            problems.push_back(where + ", \"" + section.key() + "\": must be an object");
            continue;
        }
        for (auto key = section->begin(); key != section->end(); ++key) {
            const auto rule = known->second.find(key.key());
            const std::string at = where + ", \"" + section.key() + "/" + key.key() + "\": ";
            if (rule == known->second.end()) {
                problems.push_back(at + "unknown setting");
            } else if (const std::string wrong = rule->second(*key); !wrong.empty()) {
                problems.push_back(at + wrong + ", got " + engine::JsonExcerpt(*key));
            }
        }
    }
    return problems;
}

}  // namespace roomy
