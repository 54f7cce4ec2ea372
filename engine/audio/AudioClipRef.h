#pragma once
// AudioClipRef: a scene field naming a sound by content-relative path
// ("sounds/music_room.wav"), written that way in scene files:
//
//     {"type": "AudioSource", "clip": "sounds/music_room.wav"}
//
// Reading a scene checks the path at once: absolute paths and ".." are load
// errors. When an AudioSystem exists at load time (the host makes one before
// the first scene) the clip is loaded then too, so a missing or unreadable
// sound is a scene load error naming the field. Without one (tests of other
// layers) the ref keeps only the path and resolves on first use; a bad file
// then writes one error line at play time.
#include <memory>
#include <string>

#include "engine/audio/detail/AudioClip.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioClipRef {
public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::string path) : path_(std::move(path)) {}
    AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}  // NOLINT: like assigning a clip

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty() && !clip_; }

    // The clip: the one given in code, or the path loaded through the current
    // AudioSystem (cached there). Null when empty, when no AudioSystem exists,
    // or when the file is bad (said once, by the AudioSystem).
    std::shared_ptr<const AudioClip> Resolve() const;

private:
    std::string path_;
    std::shared_ptr<const AudioClip> clip_;
};

template <>
struct FieldCodec<AudioClipRef> {
    static void Read(AudioClipRef& out, const json& value, LoadContext& context);
    static json Write(const AudioClipRef& in);
};

}  // namespace engine
