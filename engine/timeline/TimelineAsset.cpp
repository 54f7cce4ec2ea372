/*
 * Turns a timeline's JSON into a checked TimelineAsset, or into an error text that says where the
 * fault is. Load checks the path, reads and parses the file, then hands the document to Parse,
 * which runs a Reader over it. The Reader takes the duration first and then the tracks, with one
 * method for each track kind, and keeps its position in track_ and entry_ for the messages. The
 * first problem throws through Fail and Parse turns that into a null result, so a caller gets a
 * whole timeline or none.
 */
#include "engine/core/detail/ContentPath.h"
#include "engine/timeline/detail/TimelineAsset.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/detail/ContentFile.h"
#include "engine/core/detail/JsonText.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Tighter than the general number limit below: a duration of 7200 passes Number and is then
// refused by this bound.
constexpr double kMaxDurationSeconds = 3600.0;
constexpr double kMaxMagnitude = 1e6;

// A type of its own, so that Parse catches the reader's refusals and lets other exceptions, such
// as std::bad_alloc, reach the caller.
struct TimelineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where in the file the reader is, so each message names the track and entry.
class Reader {
public:
    Reader(std::string name, std::filesystem::path contentDir)
        : name_(std::move(name)), contentDir_(std::move(contentDir)) {}

    // Builds the message from the reader's position, for example: Timeline "timelines/Demo.json",
    // track 1, key 2: keys must be in rising time order. It does not return, so code after a check
    // may rely on what was checked.
    [[noreturn]] void Fail(const std::string& message) const {
        std::string where = "Timeline \"" + name_ + "\"";
        if (track_ >= 0) where += ", track " + std::to_string(track_);
        if (!entry_.empty()) where += ", " + entry_;
        throw TimelineError(where + ": " + message);
    }

    std::shared_ptr<TimelineAsset> Read(const json& doc) {
        if (!doc.is_object()) Fail("a timeline file holds {\"duration\", \"tracks\"}");
        OnlyKeys(doc, {"duration", "tracks"});
        auto asset = std::make_shared<TimelineAsset>();
        asset->name = name_;
        // Asked before the lookup, because operator[] on a const json object must not be given a
        // missing key. The same holds for the optional keys further down.
        if (!doc.contains("duration")) Fail("no \"duration\"");
        asset->duration = Number(doc["duration"], "duration");
        if (!(asset->duration > 0.0)) Fail("\"duration\" must be more than 0");
        // A timeline that ends the room's closing shot must end while a player waits.
        if (asset->duration > kMaxDurationSeconds) {
            // The cast makes the message read 3600 rather than 3600.000000.
            Fail("\"duration\" must be at most " + std::to_string(static_cast<int>(kMaxDurationSeconds)) + " seconds");
        }
        // Must be set before a track is read: WithinDuration compares against it, and at its
        // initial 0 it would refuse any later time.
        duration_ = asset->duration;
        // Tracks are optional; without them the timeline just runs for its duration.
        if (doc.contains("tracks")) {
            const json& tracks = doc["tracks"];
            if (!tracks.is_array()) Fail("\"tracks\" must be an array");
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                track_ = static_cast<int>(i);
                asset->tracks.push_back(Track(tracks[i]));
                // Otherwise a fault in the next track before its first entry, such as an unknown
                // kind, would be reported with this track's last clip or key.
                entry_.clear();
            }
            track_ = -1;
        }
        return asset;
    }

private:
    // Makes a misspelling such as "volme" an error instead of quietly leaving the default volume
    // in place.
    void OnlyKeys(const json& object, std::initializer_list<const char*> keys) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Fail("unknown key \"" + it.key() + "\"");
        }
    }

    double Number(const json& v, const char* what) const {
        if (!v.is_number()) Fail(std::string("\"") + what + "\" must be a number, got " + v.dump());
        const double d = v.get<double>();
        // Needed besides the limit below: NaN compares false with everything, so the limit alone
        // would let it through.
        if (!std::isfinite(d)) Fail(std::string("\"") + what + "\" must be finite");
        // Times, positions and volumes all become floats; none is meant to be this large.
        if (std::abs(d) > kMaxMagnitude) Fail(std::string("\"") + what + "\" must be within -1e6 to 1e6");
        return d;
    }

    // Returns a reference into the document, which has to outlive its use. An empty array passes
    // here; Keys then refuses it, while the activation and audio kinds accept a track without
    // clips.
    const json& Array(const json& track, const char* key) const {
        if (!track.contains(key) || !track[key].is_array()) Fail(std::string("needs an array \"") + key + "\"");
        return track[key];
    }

    // Both ends are allowed: with a duration of 5, times 0 and 5 pass and 5.01 fails.
    void WithinDuration(double t, const char* what) const {
        if (t < 0.0 || t > duration_) {
            std::ostringstream s;
            s << what << " " << t << " is outside the duration (0 to " << duration_ << ")";
            Fail(s.str());
        }
    }

    void Entry(const char* kind, std::size_t index) { entry_ = std::string(kind) + " " + std::to_string(index); }

    // Settles the kind first, since it decides which keys the track may have and which method
    // reads its entries.
    TimelineTrack Track(const json& t) {
        if (!t.is_object()) Fail("a track must be an object");
        if (!t.contains("kind") || !t["kind"].is_string()) Fail("needs a \"kind\" (activation, transform or audio)");
        const std::string kind = t["kind"].get<std::string>();
        TimelineTrack track;
        if (kind == "activation") {
            track.kind = TrackKind::Activation;
            OnlyKeys(t, {"kind", "target", "clips"});
        } else if (kind == "transform") {
            track.kind = TrackKind::Transform;
            OnlyKeys(t, {"kind", "target", "keys"});
        } else if (kind == "audio") {
            track.kind = TrackKind::Audio;
            OnlyKeys(t, {"kind", "target", "clips"});
        } else {
            Fail("unknown track kind \"" + kind + "\"");
        }
        if (t.contains("target")) {
            if (!t["target"].is_string()) Fail("\"target\" must be a binding name");
            track.target = t["target"].get<std::string>();
        }
        // An empty string counts as no target. An audio track may go without one, and the director
        // then plays it as a free voice.
        if (track.target.empty() && track.kind != TrackKind::Audio) Fail("needs a \"target\" binding name");

        switch (track.kind) {
            case TrackKind::Activation: ActivationClips(Array(t, "clips"), track); break;
            case TrackKind::Transform: Keys(Array(t, "keys"), track); break;
            case TrackKind::Audio: Cues(Array(t, "clips"), track); break;
        }
        return track;
    }

    // Compares start and end within a clip only, so clips may overlap and come in any order.
    void ActivationClips(const json& clips, TimelineTrack& track) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            Entry("clip", i);
            const json& c = clips[i];
            if (!c.is_object()) Fail("a clip must be {\"start\", \"end\"}");
            OnlyKeys(c, {"start", "end"});
            if (!c.contains("start") || !c.contains("end")) Fail("a clip needs \"start\" and \"end\"");
            ActivationClip clip{Number(c["start"], "start"), Number(c["end"], "end")};
            WithinDuration(clip.start, "start");
            WithinDuration(clip.end, "end");
            // Equal times are refused too, so a clip has some length.
            if (!(clip.start < clip.end)) Fail("\"start\" must come before \"end\"");
            track.clips.push_back(clip);
        }
    }

    void Keys(const json& keys, TimelineTrack& track) {
        if (keys.empty()) Fail("a transform track needs at least one key");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Entry("key", i);
            const json& k = keys[i];
            if (!k.is_object()) Fail("a key must be {\"time\", \"position\", \"rotation\"}");
            OnlyKeys(k, {"time", "position", "rotation"});
            if (!k.contains("time")) Fail("a key needs a \"time\"");
            TransformKey key;
            key.time = Number(k["time"], "time");
            WithinDuration(key.time, "time");
            // Strictly rising: times 1, 1 fail just as 2, 1 do, so no two keys of a track share a
            // time.
            if (!track.keys.empty() && !(key.time > track.keys.back().time)) {
                Fail("keys must be in rising time order");
            }
            if (k.contains("position")) key.position = Vector(k["position"], 3, "position");
            if (k.contains("rotation")) {
                const json& r = k["rotation"];
                // Four numbers are a quaternion in x, y, z, w order. Any other shape goes to
                // Vector, which takes three Euler angles and fails on the rest.
                if (r.is_array() && r.size() == 4) {
                    const glm::vec4 q = Vector4(r);
                    // Stops a near-zero quaternion before normalize would divide by its length.
                    if (glm::length(q) < 1e-6f) Fail("\"rotation\" quaternion has no length");
                    // The glm constructor takes w first, unlike the file. The length in the file
                    // need not be 1: [0, 0, 0, 2] becomes [0, 0, 0, 1].
                    key.rotation = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
                } else {
                    key.rotation = Transform::EulerToQuat(Vector(r, 3, "rotation"));
                }
            }
            // Either one is enough, so a track can move an object without turning it.
            if (!key.position && !key.rotation) Fail("a key needs a \"position\" or a \"rotation\"");
            track.keys.push_back(key);
        }
    }

    // Fills a vec3, so n must not exceed 3.
    glm::vec3 Vector(const json& v, std::size_t n, const char* what) const {
        if (!v.is_array() || v.size() != n) Fail(std::string("\"") + what + "\" must be [x, y, z], got " + v.dump());
        glm::vec3 out(0.0f);
        for (std::size_t i = 0; i < n; ++i) out[static_cast<int>(i)] = static_cast<float>(Number(v[i], what));
        return out;
    }

    // Does not check the size itself; the caller has already made sure of four elements.
    glm::vec4 Vector4(const json& v) const {
        glm::vec4 out(0.0f);
        for (std::size_t i = 0; i < 4; ++i) out[static_cast<int>(i)] = static_cast<float>(Number(v[i], "rotation"));
        return out;
    }

    void Cues(const json& clips, TimelineTrack& track) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            Entry("clip", i);
            const json& c = clips[i];
            if (!c.is_object()) Fail("a clip must be {\"start\", \"clip\", \"volume\"}");
            OnlyKeys(c, {"start", "clip", "volume"});
            if (!c.contains("start")) Fail("a clip needs a \"start\"");
            if (!c.contains("clip") || !c["clip"].is_string()) Fail("a clip needs a \"clip\" sound path");
            AudioCue cue;
            cue.start = Number(c["start"], "start");
            WithinDuration(cue.start, "start");
            const std::string path = c["clip"].get<std::string>();
            if (const std::string problem = ContentPathProblem(path); !problem.empty()) {
                Fail("sound \"" + path + "\": " + problem);
            }
            std::error_code ec;
            // The error_code overload treats a file system error as a missing file instead of
            // throwing an exception that Parse does not catch. An empty content folder skips the
            // check.
            if (!contentDir_.empty() && !std::filesystem::is_regular_file(contentDir_ / path, ec)) {
                Fail("no sound file \"" + path + "\" in the content folder");
            }
            cue.clip = AudioClipRef(path);
            // Without this key the cue keeps the default volume of AudioCue.
            if (c.contains("volume")) {
                const double v = Number(c["volume"], "volume");
                if (v < 0.0 || v > 1.0) Fail("\"volume\" must be 0 to 1");
                cue.volume = static_cast<float>(v);
            }
            track.cues.push_back(std::move(cue));
        }
    }

    std::string name_;
    std::filesystem::path contentDir_;
    double duration_ = 0.0;
    int track_ = -1;
    std::string entry_;
};

}  // namespace

// Gives the same words the "kind" key accepts, and "?" for a value outside the enum.
const char* TrackKindName(TrackKind kind) {
    switch (kind) {
        case TrackKind::Activation: return "activation";
        case TrackKind::Transform: return "transform";
        case TrackKind::Audio: return "audio";
    }
    return "?";
}

// Leaves `error` untouched on success, so callers should test the returned pointer and not the
// text.
std::shared_ptr<const TimelineAsset> TimelineAsset::Parse(const json& document, const std::string& name,
                                                          std::string& error,
                                                          const std::filesystem::path& contentDir) {
    try {
        return Reader(name, contentDir).Read(document);
    } catch (const TimelineError& e) {
        error = e.what();
    }
    return nullptr;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const std::filesystem::path& contentDir,
                                                         const std::string& path, std::string& error) {
    const std::string where = "Timeline \"" + path + "\"";
    if (const std::string problem = ContentPathProblem(path); !problem.empty()) {
        error = where + ": " + problem;
        return nullptr;
    }
    std::string text, readError;
    if (!ReadContentFile(contentDir / path, text, readError)) {
        error = where + ": " + readError;
        return nullptr;
    }
    std::optional<json> document = ParseJsonText(text, error);
    if (!document) {
        // ParseJsonText has left its reason in `error`; this puts the timeline's path in front of
        // it.
        error = where + ": " + error;
        return nullptr;
    }
    // The path doubles as the timeline's name, so the reader's messages open with the same words
    // as the errors above and need no prefix.
    return Parse(*document, path, error, contentDir);
}

}  // namespace engine
