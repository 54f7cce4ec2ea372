/*
 * Reads and writes sound references in scene data, and turns one into a playable clip on request.
 * Read resets the output, treats null and "" as no sound, checks the type and path, and loads the
 * clip early when an AudioSystem exists. Resolve prefers a clip given in code, then asks the
 * current system by path.
 */
#include "engine/core/detail/ContentPath.h"
#include "engine/audio/AudioClipRef.h"

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClipRef::Resolve() const {
    if (clip_) return clip_;
    if (path_.empty()) return nullptr;
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->LoadClip(path_) : nullptr;
}

void FieldCodec<AudioClipRef>::Read(AudioClipRef& out, const json& value, LoadContext& context) {
    out = AudioClipRef();
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return;
    if (!value.is_string()) context.Fail("expected a sound path such as \"sounds/click.wav\", got " + value.dump());
    const std::string path = value.get<std::string>();
    if (const std::string problem = ContentPathProblem(path); !problem.empty()) {
        context.Fail("sound \"" + path + "\": " + problem);
    }
    if (AudioSystem* audio = AudioSystem::Current()) {
        // Check existence first, so the common fault (a misspelt name) is the one line of the load error.
        const World* world = World::TryCurrent();
        const std::filesystem::path file = world ? world->contentDir() / path : std::filesystem::path(path);
        std::error_code ec;
        // IsLoaded comes first so a path read before skips the disk. With the error code overload
        // a filesystem error counts as a missing file instead of throwing.
        if (!audio->IsLoaded(path) && !std::filesystem::is_regular_file(file, ec)) {
            context.Fail("no sound file \"" + path + "\" in the content folder");
        }
        if (!audio->LoadClip(path)) context.Fail("sound \"" + path + "\" could not be read");
    }
    // Only the path is kept, so a later Resolve goes back to the system's cache.
    out = AudioClipRef(path);
}

json FieldCodec<AudioClipRef>::Write(const AudioClipRef& in) {
    if (!in.path().empty()) return in.path();
    if (const auto clip = in.Resolve()) return clip->name();  // made in code from a clip
    return nullptr;
}

}  // namespace engine
