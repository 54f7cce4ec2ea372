#pragma once
// A sound loaded from a WAV or OGG file. Clips are made by an AudioDevice
// (AudioDevice::LoadClip), which may attach its decoded samples; the format
// fields always come from the file's own header, so every device reports the
// same duration for the same file.
#include <memory>
#include <optional>
#include <string>

namespace engine {

// What a file's header says about the sound in it.
struct AudioFormat {
    double duration = 0.0;  // seconds
    int channels = 0;
    int frequency = 0;  // sample frames per second
};

// Samples a device decoded for a clip; only the device that made it knows the
// concrete type. Shared, so a voice can keep its samples alive while it plays.
struct AudioClipData {
    virtual ~AudioClipData() = default;
};

class AudioClip {
public:
    AudioClip(std::string name, AudioFormat format, std::shared_ptr<const AudioClipData> data = {});

    // The file name without folder and extension ("click" for sounds/click.wav).
    const std::string& name() const { return name_; }
    double duration() const { return format_.duration; }
    int channels() const { return format_.channels; }
    int frequency() const { return format_.frequency; }
    const AudioFormat& format() const { return format_; }
    const std::shared_ptr<const AudioClipData>& data() const { return data_; }

    // Reads the format from a RIFF/WAVE or Ogg Vorbis header without decoding
    // any samples. A missing, unreadable or malformed file writes one error
    // line naming the path and the fault, and gives nothing.
    static std::optional<AudioFormat> ReadFormat(const std::string& path);

    // "sounds/click.wav" -> "click".
    static std::string NameFromPath(const std::string& path);

private:
    std::string name_;
    AudioFormat format_;
    std::shared_ptr<const AudioClipData> data_;
};

}  // namespace engine
