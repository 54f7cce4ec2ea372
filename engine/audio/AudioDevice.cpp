#include "engine/audio/detail/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/audio/detail/MixerAudioDevice.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/audio/detail/NullAudioDevice.h"
#include "engine/audio/detail/StartingAudioDevice.h"
#include "engine/platform/detail/SdlLibrary.h"

namespace engine {

void AudioDevice::Record(AudioEvent event) {
    if (events_.size() >= kMaxEvents) {
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kMaxEvents / 2));
    }
    events_.push_back(std::move(event));
}

float AudioDevice::ClampVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

namespace {

// Drivers that open without making any sound: a silent mixer is worse than the
// null device, which at least ends voices on the game's clock.
bool IsSilentDriver(std::string_view driver) { return driver == "dummy" || driver == "disk"; }

void Append(std::string& list, const std::string& item) {
    if (!list.empty()) list += "; ";
    list += item;
}

std::unique_ptr<AudioDevice> OpenMixer(std::string& why) {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (chosen != nullptr && *chosen != '\0') {
        std::string error;
        if (auto device = MixerAudioDevice::Open(error)) return device;
        why = std::string(chosen) + ": " + error;
        return nullptr;
    }
    // SDL settles on the first driver that starts and gives up when that one
    // cannot open a device (ALSA without a sound card), so try each in turn.
    std::string openFailures;  // drivers that started but found no device: the interesting part
    std::string startFailures;
    std::string loadError;
    const SdlLibrary* sdl = SdlLibrary::Get(loadError);  // loaded already, on the worker
    if (sdl == nullptr) {
        why = "cannot load SDL2: " + loadError;
        return nullptr;
    }
    for (int i = 0; i < sdl->GetNumAudioDrivers(); ++i) {
        const char* driver = sdl->GetAudioDriver(i);
        if (driver == nullptr || IsSilentDriver(driver)) continue;
        sdl->SetHint(SDL_HINT_AUDIODRIVER, driver);
        std::string error;
        bool started = false;
        std::unique_ptr<MixerAudioDevice> device = MixerAudioDevice::Open(error, &started);
        sdl->ResetHint(SDL_HINT_AUDIODRIVER);
        if (device) return device;
        Append(started ? openFailures : startFailures, std::string(driver) + ": " + error);
    }
    why = !openFailures.empty() ? openFailures : !startFailures.empty() ? startFailures : "SDL has no audio drivers";
    return nullptr;
}

}  // namespace

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    // SDL2 before SDL2_mixer, which then finds it in the process; the window host
    // may have loaded it already, and this waits for that load to end.
    auto load = [](std::string& error) {
        if (SdlLibrary::Get(error) == nullptr) {
            error = "cannot load SDL2: " + error;
            return false;
        }
        if (MixerLibrary::Get(error) != nullptr) return true;
        error = "cannot load SDL2_mixer: " + error;
        return false;
    };
    return std::make_unique<StartingAudioDevice>(load, OpenMixer);
}

}  // namespace engine
