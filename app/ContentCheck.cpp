#include "app/ContentCheck.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Host.h"
#include "app/SettingsCheck.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/detail/LoadContext.h"
#include "engine/core/detail/SceneFile.h"
#include "engine/render/detail/GlbMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/services/ads/SettingsFile.h"
#include "game/checks/ContentChecks.h"

namespace roomy {
namespace {

// One file's read: empty when it went through, else what the loader said.
template <class Read>
std::string Problem(Read&& read) {
    try {
        read();
    } catch (const engine::SceneLoadError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("unexpected failure: ") + e.what();
    }
    return {};
}

// Every file under `dir` that `wanted` takes, sorted.
template <class Wanted>
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& dir, Wanted&& wanted) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (wanted(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every model, used or not, so a broken export shows before a scene names it; like the
// prefabs, every .glb entry whatever it is, so one that is no regular file is reported.
std::vector<std::filesystem::path> ModelFiles(const std::filesystem::path& dir) {
    return FilesUnder(dir, [](const std::filesystem::path& p) { return engine::IsModelPath(p.string()); });
}

// Every picture, used or not, so a damaged one shows before a scene names it.
std::vector<std::filesystem::path> PictureFiles(const std::filesystem::path& dir) {
    return FilesUnder(dir, [](const std::filesystem::path& p) { return p.extension() == ".png"; });
}

// Every .json entry of the folder, whatever it is: reading one that is not a
// regular file (a link loop, a FIFO) is a problem the check reports by name.
std::vector<std::filesystem::path> PrefabFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The check's own data folder, gone however the check ends.
class ScratchFolder {
public:
    ScratchFolder() : path_((std::filesystem::temp_directory_path() / "roomy-check-XXXXXX").string()) {
        if (!::mkdtemp(path_.data())) path_.clear();
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int CheckContent(const std::filesystem::path& contentDir, std::ostream& out) {
    const ScratchFolder scratch;
    if (scratch.path().empty()) {
        out << "check-content: cannot make a scratch folder\n";
        return 2;
    }
    int problems = 0;
    int files = 0;
    {
        HostOptions options;
        options.headless = true;
        options.contentDir = contentDir;
        options.dataDir = scratch.path();
        Host host(options);
        const std::size_t logStart = engine::Log::NextSequence();
        if (!host.Prepare()) {
            out << "check-content: " << contentDir.string()
                << " cannot be used: " << engine::Log::LastError(logStart).value_or("no reason was logged") << '\n';
            host.Shutdown();
            return 2;
        }
        engine::World& world = host.world();
        const std::filesystem::path prefabs = contentDir / "prefabs";
        const auto& scenes = world.buildList().scenes();
        if (scenes.empty()) {
            // The game starts on the first scene listed; without one it cannot start at all.
            out << "Build list \"" << (contentDir / "build.json").string() << "\": names no scene to start on\n";
            ++problems;
        }
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::filesystem::path file = contentDir / "scenes" / (scenes[i] + ".json");
            std::unique_ptr<engine::Scene> scene;
            const std::string problem = Problem(
                [&] { scene = engine::ReadSceneFile(file, scenes[i], static_cast<int>(i), prefabs); });
            ++files;
            if (!problem.empty()) {
                out << problem << '\n';
                ++problems;
            }
            // A scene that reads is held to what its components assume of it.
            if (scene) {
                for (const game::ContentProblem& p : game::RunContentChecks(*scene)) {
                    out << "Scene file \"" << file.string() << "\", object \"" << p.objectPath << "\", field \""
                        << p.field << "\": " << p.message << '\n';
                    ++problems;
                }
            }
        }
        for (const std::filesystem::path& file : PrefabFiles(prefabs)) {
            // A prefab is checked as one instance of it, the way scenes use it.
            const nlohmann::json scene = {{"objects", {{{"prefab", file.stem().string()}}}}};
            const std::string problem = Problem(
                [&] { engine::ReadSceneJson(scene, file, "Prefab " + file.stem().string(), -1, prefabs); });
            ++files;
            // Ids a prefab does not define are the instancing scene's; the scenes above checked those.
            if (!problem.empty() && problem.find(": reference to unknown object id ") == std::string::npos) {
                out << problem << '\n';
                ++problems;
            }
        }
        for (const std::filesystem::path& file : ModelFiles(contentDir / "models")) {
            std::string problem;
            ++files;
            if (!engine::Mesh::Load(file.lexically_relative(contentDir).generic_string(), &problem)) {
                out << "Model file \"" << file.string() << "\": " << problem << '\n';
                ++problems;
            }
        }
        for (const std::filesystem::path& file : PictureFiles(contentDir)) {
            ++files;
            const std::size_t start = engine::Log::NextSequence();
            const auto sprite = engine::Sprite::LoadFromDirectory(file, contentDir);
            if (!sprite || !sprite->image()) {
                out << "Picture file \"" << file.string()
                    << "\": " << engine::Log::LastError(start).value_or("no reason was logged") << '\n';
                ++problems;
            }
        }
        host.Shutdown();
    }
    std::error_code ec;
    if (std::filesystem::exists(contentDir / engine::SettingsFile::kFileName, ec)) ++files;
    for (const std::string& problem : SettingsProblems(contentDir)) {
        out << problem << '\n';
        ++problems;
    }
    out << "check-content: " << files << (files == 1 ? " file" : " files") << " read, " << problems
        << (problems == 1 ? " problem" : " problems") << '\n';
    return problems == 0 ? 0 : 1;
}

}  // namespace roomy
