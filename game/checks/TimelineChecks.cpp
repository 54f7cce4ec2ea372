// A director's timeline must read, and every track that names a target must
// find it among the director's bindings: at run time a broken timeline plays
// nothing and an unbound track is skipped, so a room's closing shot would just
// never happen. A director that plays itself again when it stops (the menu's
// gliding camera) must have each transform track end where it began, or the
// camera jumps at every round.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/checks/ContentChecks.h"

namespace game {
namespace {

constexpr float kLoopSlack = 1e-3f;  // world units, and radians of turn

bool PlaysAgainWhenStopped(const engine::PlayableDirector& d) {
    return std::any_of(d.stopped.calls.begin(), d.stopped.calls.end(), [&](const engine::SceneEventCall& c) {
        return c.target.TryGet() == &d.gameObject() && c.component == "PlayableDirector" && c.method == "Play";
    });
}

// What the track's last key leaves apart from its first, or empty when the round closes.
std::string LoopGap(const engine::TimelineTrack& track) {
    if (track.kind != engine::TrackKind::Transform || track.keys.size() < 2) return {};
    const engine::TransformKey& first = track.keys.front();
    const engine::TransformKey& last = track.keys.back();
    std::ostringstream gap;
    if (first.position && last.position && glm::distance(*first.position, *last.position) > kLoopSlack) {
        gap << "ends " << glm::distance(*first.position, *last.position) << " units from where it starts";
    } else if (first.rotation && last.rotation) {
        const float turn = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(*first.rotation, *last.rotation))));
        if (turn > kLoopSlack) gap << "ends turned " << glm::degrees(turn) << " degrees from how it starts";
    }
    return gap.str();
}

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
        if (!PlaysAgainWhenStopped(*d)) continue;
        for (std::size_t i = 0; i < timeline->tracks.size(); ++i) {
            const std::string gap = LoopGap(timeline->tracks[i]);
            if (!gap.empty()) {
                problems.Add(d->gameObject(), "PlayableDirector.stopped",
                             "plays again at its end, but track " + std::to_string(i) + " of \"" + d->playableAsset +
                                 "\" " + gap + ": it jumps each round");
            }
        }
    }
}

const bool registered = RegisterContentCheck(&CheckDirectors);

}  // namespace
}  // namespace game
