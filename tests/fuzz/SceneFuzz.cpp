// Scene and prefab reading and building: any bytes end in a scene or in one
// SceneLoadError, never a crash. Prefab instances resolve against the shipped prefabs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/detail/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/detail/LoadContext.h"
#include "engine/core/detail/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::World* world = [] {
        engine::Log::SetEcho(false);
        auto* w = new engine::World();  // kept for the process, as the game's is
        w->SetContentDir(ROOMY_CONTENT_DIR);
        return w;
    }();
    engine::Log::Clear();
    std::string error;
    const auto document = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document) return 0;
    try {
        auto scene = engine::ReadSceneJson(*document, "fuzz.json", "Fuzz", 0, world->contentDir() / "prefabs");
    } catch (const engine::SceneLoadError&) {
    }
    return 0;
}
