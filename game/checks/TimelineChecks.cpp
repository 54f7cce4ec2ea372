// A director's timeline must read, and every track that names a target must
// find it among the director's bindings: at run time a broken timeline plays
// nothing and an unbound track is skipped, so a room's closing shot would just
// never happen.
#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/checks/ContentChecks.h"

namespace game {
namespace {

void CheckDirectors(const engine::Scene& scene, ContentProblems& problems) {
    const engine::World* world = engine::World::TryCurrent();
    const std::filesystem::path content = world ? world->contentDir() : std::filesystem::path();
    for (const engine::PlayableDirector* d : AllComponents<engine::PlayableDirector>(scene)) {
        if (d->playableAsset.empty()) {
            if (d->playOnAwake) problems.Add(d->gameObject(), "PlayableDirector.playableAsset", "no timeline to play");
            continue;
        }
        std::string error;
        const auto timeline = engine::TimelineAsset::Load(content, d->playableAsset, error);
        if (!timeline) {
            problems.Add(d->gameObject(), "PlayableDirector.playableAsset", error);
            continue;
        }
        for (std::size_t i = 0; i < d->bindings.size(); ++i) {
            if (!d->bindings[i].target) {
                problems.Add(d->gameObject(), Indexed("PlayableDirector.bindings", i) + ".target",
                             "binding \"" + d->bindings[i].name + "\" names no object");
            }
        }
        for (std::size_t i = 0; i < timeline->tracks.size(); ++i) {
            const std::string& target = timeline->tracks[i].target;
            if (target.empty()) continue;  // an audio track may play on no object
            const bool bound = std::any_of(d->bindings.begin(), d->bindings.end(),
                                           [&](const engine::TimelineBinding& b) { return b.name == target; });
            if (!bound) {
                problems.Add(d->gameObject(), "PlayableDirector.bindings",
                             "track " + std::to_string(i) + " of \"" + d->playableAsset + "\" targets \"" + target +
                                 "\", which no binding names");
            }
        }
    }
}

const bool registered = RegisterContentCheck(&CheckDirectors);

}  // namespace
}  // namespace game
