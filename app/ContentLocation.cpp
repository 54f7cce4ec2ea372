/*
 * Probes folders for a build.json, the installed layout before the checkout's, and falls back to a
 * relative "content" when no probe succeeds or the executable's link cannot be read.
 */
#include "app/ContentLocation.h"

#include <system_error>

namespace roomy {
namespace {

bool HoldsContent(const std::filesystem::path& dir) {
    // With an error code, an unreadable folder counts as no content instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "build.json", ec);
}

}  // namespace

std::filesystem::path ContentDirFor(const std::filesystem::path& executable) {
    const std::filesystem::path home = executable.parent_path();
    if (const auto installed = home.parent_path() / "share" / "roomy" / "content"; HoldsContent(installed)) {
        return installed;
    }
    // A build folder sits a few levels inside the checkout (build/debug/roomy).
    std::filesystem::path dir = home;
    // From /src/build/debug/roomy this tries /src/build/debug, /src/build, then /src.
    for (int level = 0; level < 6 && !dir.empty(); ++level) {
        if (HoldsContent(dir / "content")) return dir / "content";
        // The root is its own parent, so climbing further would only repeat it.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return "content";
}

std::filesystem::path DefaultContentDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("content") : ContentDirFor(self);
}

}  // namespace roomy
