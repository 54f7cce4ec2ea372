// Prefab files: any bytes as a prefab, instanced by a scene, end in a scene or in
// one SceneLoadError, never a crash or a hang. The input is the prefab file
// (prefabs/Fuzz.json, next to copies of the shipped prefabs), optionally followed
// by a line "%%" and the scene that instances it; without one, a scene that
// instances it plainly, with added components and children, and with an override.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/detail/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/detail/SceneFile.h"
#include "engine/core/World.h"

namespace {

constexpr std::string_view kSeparator = "\n%%\n";

constexpr std::string_view kDefaultScene = R"({"objects": [
  {"id": "uisound", "components": [{"type": "AudioSource"}]},
  {"prefab": "Fuzz", "id": "plain"},
  {"prefab": "Fuzz", "name": "Added", "active": false, "position": [1, 2, 3],
   "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "AudioSource"}],
   "children": [{"name": "Extra", "id": "extra"}, {"prefab": "Fuzz"}]},
  {"prefab": "Fuzz", "overrides": {"Label": {"active": false, "components": [{"type": "Text", "text": "x"}]}}}
]})";

// Kept for the process (never destroyed), so that the exit handler may still use it.
const std::filesystem::path& PrefabDir() {
    static const std::filesystem::path* dir = [] {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "roomy-fuzz-prefab-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const std::filesystem::path made(pattern);
        std::filesystem::copy(std::filesystem::path(ROOMY_CONTENT_DIR) / "prefabs", made / "prefabs");
        std::atexit([] { std::filesystem::remove_all(PrefabDir().parent_path()); });
        return new std::filesystem::path(made / "prefabs");
    }();
    return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::World* world = new engine::World();  // kept for the process, as the game's is
    (void)world;
    const std::filesystem::path& dir = PrefabDir();
    engine::Log::Clear();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(kSeparator);
    const std::string_view prefab = input.substr(0, split);
    const std::string_view sceneText = split == std::string_view::npos ? kDefaultScene
                                                                       : input.substr(split + kSeparator.size());

    std::ofstream(dir / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(prefab.data(), static_cast<std::streamsize>(prefab.size()));
    std::string error;
    const auto document = engine::ParseJsonText(sceneText, error);
    if (!document) return 0;
    try {
        auto scene = engine::ReadSceneJson(*document, "fuzz.json", "Fuzz", 0, dir);
    } catch (const engine::SceneLoadError&) {
    }
    return 0;
}
