/*
 * Runs a timeline by adding frame time to a clock and applying the tracks at that time to scene
 * objects. Play loads the asset, resolves binding names to objects and applies time 0 at once;
 * Update then moves the clock and evaluates again until the duration, where Finish ends playback.
 * Callbacks raised on the way may stop or restart the director, so playSerial_ goes up at every
 * start and end, and running code compares it with the value it began with. bound_ holds raw
 * pointers into the asset that playing_ keeps alive, so the two are replaced together.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/timeline/detail/TrackSampling.h"

namespace engine {
namespace {
// Frame times are floats summed into a double: the end must not slip a frame.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

// Remembers a failure as well as a success: with the same path, assetTried_ makes it return the
// stored null, so a bad file is read and logged once.
const TimelineAsset* PlayableDirector::asset() {
    if (assetTried_ && assetPath_ == playableAsset) return asset_.get();
    assetTried_ = true;
    assetPath_ = playableAsset;
    asset_.reset();
    if (playableAsset.empty()) return nullptr;
    const World* world = World::TryCurrent();
    std::string error;
    // Without a world the folder is an empty path, which also makes the parser skip its check that
    // sound files exist.
    asset_ = TimelineAsset::Load(world ? world->contentDir() : std::filesystem::path(), playableAsset, error);
    if (!asset_) Log::Error(error + " (PlayableDirector on \"" + gameObject().Path() + "\" plays nothing)");
    return asset_.get();
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
        return;
    }
    if (playableAsset.empty()) {
        Log::Error("PlayableDirector on \"" + gameObject().Path() + "\" has no playableAsset to play");
        return;
    }
    if (!asset()) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("PlayableDirector.Play ignored: the director on \"" + gameObject().Path() +
                     "\" is disabled or inactive");
        return;
    }
    // Taken before BindTracks, whose entries point into this asset. A later change of
    // playableAsset replaces asset_ but not this share.
    playing_ = asset_;
    BindTracks(*playing_);
    ++playSerial_;
    time_ = 0.0;
    // Lies before any valid time, so a cue with start 0 falls between the last applied time and
    // the first pass at 0.
    evaluated_ = -1.0;
    // Set before the first pass, so a callback that calls Stop during it finds playback running
    // instead of returning early.
    state_ = PlayState::Playing;
    Evaluate(0.0);
}

// Ends a playing or a paused director. After a finish that holds the end it returns early, so the
// time stays there and no second event is raised.
void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    state_ = PlayState::Stopped;
    time_ = 0.0;
    ++playSerial_;
    stopped.Invoke();
}

void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

// Applies to later enables too: OnDisable leaves the state Stopped, so enabling again plays from
// 0.
void PlayableDirector::OnEnable() {
    if (playOnAwake && !playableAsset.empty() && state_ == PlayState::Stopped) Play();
}

void PlayableDirector::OnDisable() {
    // Quietly: during a scene teardown the event's targets may be going too.
    state_ = PlayState::Stopped;
    time_ = 0.0;
    // Makes an Evaluate still on the stack leave its loop, as when an activation track switches
    // off the director's own object.
    ++playSerial_;
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing || !playing_) return;
    time_ += Time::deltaTime;
    const double end = playing_->duration;
    // With a duration of 2, a clock at 1.9999995 counts as the end now rather than one frame
    // later; 1.99 does not.
    if (time_ + kEndEpsilon < end) {
        Evaluate(time_);
        return;
    }
    time_ = end;
    const std::uint64_t serial = playSerial_;
    Evaluate(end);
    // A callback in the last pass may have stopped or restarted playback (the serial differs) or
    // paused it (the state differs). After a pause here, the first Update after Resume reaches the
    // end again and finishes.
    if (serial == playSerial_ && state_ == PlayState::Playing) Finish();
}

void PlayableDirector::Finish() {
    state_ = PlayState::Stopped;
    if (wrapMode == DirectorWrapMode::None) time_ = 0.0;
    ++playSerial_;
    stopped.Invoke();  // last: a listener may play again
}

// Resolves names afresh at each start, so bindings edited during playback count from the next
// Play. When two bindings share a name, the first one wins.
void PlayableDirector::BindTracks(const TimelineAsset& timeline) {
    bound_.clear();
    for (std::size_t i = 0; i < timeline.tracks.size(); ++i) {
        const TimelineTrack& track = timeline.tracks[i];
        // The parser lets only audio tracks go without a target. Evaluate relies on that when it
        // uses the target of the other kinds unchecked.
        if (track.target.empty()) {
            bound_.push_back(BoundTrack{&track, nullptr, true});
            continue;
        }
        auto binding = std::find_if(bindings.begin(), bindings.end(),
                                    [&](const TimelineBinding& b) { return b.name == track.target; });
        GameObject* target = binding != bindings.end() ? binding->target.TryGet() : nullptr;
        if (!target) {
            Log::Warning("PlayableDirector on \"" + gameObject().Path() + "\": " + TrackKindName(track.kind) +
                         " track " + std::to_string(i) + " of \"" + timeline.name + "\" targets \"" + track.target +
                         "\", which is bound to no object; the track is skipped");
            continue;
        }
        bound_.push_back(BoundTrack{&track, target, false});
    }
}

void PlayableDirector::Evaluate(double time) {
    // A track may wake objects whose callbacks stop or restart this director;
    // then the rest of this pass belongs to playback that is over.
    const std::uint64_t serial = playSerial_;
    const double from = evaluated_;
    // Stored before the loop: a callback may start a new playback, whose own value must not be
    // overwritten afterwards.
    evaluated_ = time;
    const double duration = playing_->duration;
    for (std::size_t i = 0; i < bound_.size() && serial == playSerial_; ++i) {
        // Copied, because a callback may call Play, and BindTracks then clears the vector this
        // entry sits in.
        const BoundTrack bound = bound_[i];
        const TimelineTrack& track = *bound.track;
        GameObject* target = bound.target.TryGet();
        if (!target && !bound.freeVoice) continue;  // destroyed meanwhile
        switch (track.kind) {
            case TrackKind::Activation: {
                const bool active = ActiveAt(track, time, duration);
                // Calls SetActive only on a difference, so a clip lasting many frames switches its
                // object once, and an object toggled by other code is put back on the next pass.
                if (target->activeSelf() != active) target->SetActive(active);
                break;
            }
            case TrackKind::Transform:
                // An empty result leaves that part of the transform as it was.
                if (const auto p = PositionAt(track, time)) target->transform().SetLocalPosition(*p);
                if (const auto r = RotationAt(track, time)) target->transform().SetLocalRotation(*r);
                break;
            case TrackKind::Audio:
                for (std::size_t cue : CuesCrossed(track, from, time)) {
                    // Checked before the track is read again, since a restart may have released
                    // the asset it belongs to.
                    if (serial != playSerial_) break;
                    PlayCue(track.cues[cue], target);
                }
                break;
        }
    }
}

// Prefers the target's AudioSource. A free voice, or a target without a source, goes to the
// current audio system; with none of these the cue stays silent.
void PlayableDirector::PlayCue(const AudioCue& cue, GameObject* target) {
    if (target) {
        if (AudioSource* source = target->GetComponent<AudioSource>()) {
            source->PlayOneShot(cue.clip, cue.volume);
            return;
        }
    }
    if (AudioSystem* audio = AudioSystem::Current()) audio->PlayOneShot(cue.clip.Resolve(), cue.volume);
}

// ---------------------------------------------------------------------------
// scene-file codecs and registration

void FieldCodec<DirectorWrapMode>::Read(DirectorWrapMode& out, const json& value, LoadContext& context) {
    // A value that is not a string becomes an empty word, so it ends in the same error as an
    // unknown word.
    const std::string word = value.is_string() ? value.get<std::string>() : std::string();
    if (word == "hold") out = DirectorWrapMode::Hold;
    else if (word == "none") out = DirectorWrapMode::None;
    else context.Fail("expected \"hold\" or \"none\", got " + value.dump());
}

json FieldCodec<DirectorWrapMode>::Write(const DirectorWrapMode& in) {
    return in == DirectorWrapMode::Hold ? "hold" : "none";
}

void FieldCodec<PlayState>::Read(PlayState&, const json&, LoadContext& context) {
    context.Fail("the play state is not settable");
}

json FieldCodec<PlayState>::Write(const PlayState& in) {
    switch (in) {
        case PlayState::Stopped: return "stopped";
        case PlayState::Playing: return "playing";
        case PlayState::Paused: return "paused";
    }
    return "stopped";
}

ROOMY_REFLECT(TimelineBinding, "TimelineBinding", t) {
    t.Field("name", &TimelineBinding::name);
    t.Field("target", &TimelineBinding::target);
}

// The class names this struct as a friend, which lets the registration take the addresses of the
// private time_ and state_.
struct PlayableDirectorFields {
    static void Register(TypeBuilder<PlayableDirector>& t) {
        t.Field("playableAsset", &PlayableDirector::playableAsset);
        t.Field("bindings", &PlayableDirector::bindings);
        t.Field("playOnAwake", &PlayableDirector::playOnAwake);
        t.Field("wrapMode", &PlayableDirector::wrapMode);
        t.Field("stopped", &PlayableDirector::stopped);
        t.State("time", &PlayableDirector::time_);
        t.State("state", &PlayableDirector::state_);
        // Read-only, computed when read.
        TypeOf<PlayableDirector>().fields.push_back(
            FieldInfo{"isPlaying", true, nullptr,
                      [](const void* o) { return json(static_cast<const PlayableDirector*>(o)->isPlaying()); }});
        t.Method("Play", &PlayableDirector::Play);
        t.Method("Stop", &PlayableDirector::Stop);
        t.Method("Pause", &PlayableDirector::Pause);
        t.Method("Resume", &PlayableDirector::Resume);
    }
};

ROOMY_REFLECT(PlayableDirector, "PlayableDirector", t) { PlayableDirectorFields::Register(t); }

}  // namespace engine
