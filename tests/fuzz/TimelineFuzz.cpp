// Timeline reading: any bytes give an asset or an error message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/detail/JsonText.h"
#include "engine/core/Log.h"
#include "engine/timeline/detail/TimelineAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    std::string error;
    const auto document = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document) return 0;
    const auto asset = engine::TimelineAsset::Parse(*document, "timelines/Fuzz.json", error, ROOMY_CONTENT_DIR);
    if (!asset && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
