/*
 * Vets content paths by their text alone, without touching the disk, and picks the content folder.
 */
#include "engine/core/detail/ContentPath.h"

#include "engine/core/World.h"

namespace engine {

// An empty result means the path is acceptable.
std::string ContentPathProblem(const std::string& path) {
    if (path.empty()) return "the path is empty";
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        return "absolute paths are not allowed; name a file inside the content folder";
    }
    // Whole parts are compared, so "a..b/c" passes and "a/../b" is refused.
    for (const auto& part : p) {
        if (part == "..") return "\"..\" is not allowed; name a file inside the content folder";
    }
    return {};
}

std::filesystem::path ContentDirectory() {
    World* world = World::TryCurrent();
    return world ? world->contentDir() : std::filesystem::path("content");
}

}  // namespace engine
