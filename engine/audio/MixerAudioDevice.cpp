#include "engine/audio/detail/MixerAudioDevice.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/audio/detail/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/detail/SdlLibrary.h"

namespace engine {
namespace {

// SDL2_mixer's channels are process-wide, so two devices would fight over them.
bool g_mixerOpen = false;

// Owns one decoded chunk, freed when the last clip or channel entry lets go of it. Copying is off
// because a second copy would free the same chunk again.
struct MixChunkData final : AudioClipData {
    MixChunkData(const MixerLibrary& l, Mix_Chunk* c) : lib(l), chunk(c) {}
    ~MixChunkData() override { lib.FreeChunk(chunk); }
    MixChunkData(const MixChunkData&) = delete;
    MixChunkData& operator=(const MixChunkData&) = delete;
    const MixerLibrary& lib;
    Mix_Chunk* chunk;
};

// Expects a volume already clamped; Start and SetVolume see to that. With MIX_MAX_VOLUME at 128,
// 0.5 gives 64, and 0.3 gives 38.4, which rounds to 38.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error, bool* driverStarted) {
    if (driverStarted) *driverStarted = false;
    if (g_mixerOpen) {
        error = "a mixer device is already open";
        return nullptr;
    }
    // SDL2 first: SDL2_mixer then binds to the copy already loaded.
    const SdlLibrary* sdl = SdlLibrary::Get(error);
    if (sdl == nullptr) {
        error = "cannot load SDL2: " + error;
        return nullptr;
    }
    const MixerLibrary* lib = MixerLibrary::Get(error);
    if (lib == nullptr) {
        error = "cannot load SDL2_mixer: " + error;
        return nullptr;
    }
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = sdl->GetError();
        return nullptr;
    }
    if (driverStarted) *driverStarted = true;
    if (lib->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = sdl->GetError();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Loads the OGG decoder up front; WAV needs nothing. Without it OGG clips fail to load.
    lib->Init(MIX_INIT_OGG);
    g_mixerOpen = true;
    const char* driver = sdl->GetCurrentAudioDriver();
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(*sdl, *lib, driver ? driver : "unknown"));
}

MixerAudioDevice::MixerAudioDevice(const SdlLibrary& sdl, const MixerLibrary& lib, std::string driver)
    : sdl_(sdl), lib_(lib), driver_(std::move(driver)) {
    channels_.resize(static_cast<std::size_t>(lib_.AllocateChannels(kInitialChannels)));
}

MixerAudioDevice::~MixerAudioDevice() {
    lib_.HaltChannel(-1);
    channels_.clear();
    lib_.CloseAudio();
    lib_.Quit();
    sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

std::shared_ptr<AudioClip> MixerAudioDevice::LoadClip(const std::string& path) {
    // The header decides what counts as malformed, the same as on the null device.
    std::optional<AudioFormat> format = AudioClip::ReadFormat(path);
    if (!format) return nullptr;
    Mix_Chunk* chunk = lib_.LoadWAV_RW(sdl_.RWFromFile(path.c_str(), "rb"), 1);
    if (chunk == nullptr) {
        Log::Error("audio: cannot load clip '" + path + "': " + sdl_.GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(AudioClip::NameFromPath(path), *format,
                                       std::make_shared<MixChunkData>(lib_, chunk));
}

VoiceId MixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    return Start(clip, volume, false, AudioEventKind::OneShot);
}

VoiceId MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    return Start(clip, volume, loop, AudioEventKind::Play);
}

VoiceId MixerAudioDevice::Start(const AudioClip& clip, float volume, bool loop, AudioEventKind kind) {
    const auto* data = dynamic_cast<const MixChunkData*>(clip.data().get());
    if (data == nullptr) {
        Log::Error("audio: clip '" + clip.name() + "' was not loaded by the mixer device");
        return kNoVoice;
    }
    const int channel = FreeChannel();
    const float applied = ClampVolume(volume);
    // Volume first, so the first mixed samples already have it.
    lib_.Volume(channel, MixVolume(applied));
    lib_.Resume(channel);  // clears a pause left by the channel's last voice
    if (lib_.PlayChannelTimed(channel, data->chunk, loop ? -1 : 0, -1) < 0) {
        Log::Error("audio: cannot play clip '" + clip.name() + "': " + sdl_.GetError());
        return kNoVoice;
    }
    const VoiceId id = nextId_++;
    channels_[static_cast<std::size_t>(channel)] = Channel{id, clip.name(), applied, loop, false, clip.data()};
    Record(AudioEvent{kind, clip.name(), applied, loop, id});
    return id;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    lib_.HaltChannel(channel);
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    // c refers to the live entry, so the event is built before Release blanks it.
    Record(AudioEvent{AudioEventKind::Stop, c.clip, c.volume, c.loop, c.voice});
    Release(channel);
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.volume = ClampVolume(volume);
    lib_.Volume(channel, MixVolume(c.volume));
}

void MixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[static_cast<std::size_t>(channel)].paused = paused;
    if (paused) {
        PauseChannel(channel);
    } else {
        lib_.Resume(channel);
    }
}

void MixerAudioDevice::PauseChannel(int channel) {
    // SDL2_mixer marks a paused channel with the tick count of the pause, and a mark of 0
    // means "not paused": a pause in the first millisecond after SDL starts (or when its
    // 32-bit tick count wraps) would be lost. Pause again once the tick has moved on.
    lib_.Pause(channel);
    while (lib_.Paused(channel) == 0 && lib_.Playing(channel) != 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        lib_.Pause(channel);
    }
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) {
    const int channel = ChannelOf(voice);
    return channel >= 0 && !channels_[static_cast<std::size_t>(channel)].paused;
}

void MixerAudioDevice::Update(double /*dt*/) {
    // The mixer thread plays in real time; here we only notice which voices ended.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (channels_[i].voice != kNoVoice && lib_.Playing(channel) == 0) Release(channel);
    }
}

int MixerAudioDevice::ChannelOf(VoiceId voice) {
    if (voice == kNoVoice) return -1;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice != voice) continue;
        const int channel = static_cast<int>(i);
        // A paused channel still counts as playing, so this only catches voices that ran out.
        if (lib_.Playing(channel) == 0) {
            Release(channel);
            return -1;
        }
        return channel;
    }
    return -1;
}

int MixerAudioDevice::FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (channels_[i].voice == kNoVoice) return channel;
        // An ended voice may still hold its entry when no Update has run since, so it is reclaimed
        // here before the mixer is asked for more channels.
        if (lib_.Playing(channel) == 0) {
            Release(channel);
            return channel;
        }
    }
    const int first = static_cast<int>(channels_.size());
    // With 32 busy channels this asks for 64 and returns 32, the first new index. Existing entries
    // keep their places, so sounding voices are not disturbed.
    const int wanted = first == 0 ? kInitialChannels : first * 2;
    channels_.resize(static_cast<std::size_t>(lib_.AllocateChannels(wanted)));
    return first;
}

// Drops the samples reference, which may free the chunk, so callers come here only after the
// channel was halted or reported as not playing.
void MixerAudioDevice::Release(int channel) { channels_[static_cast<std::size_t>(channel)] = Channel{}; }

}  // namespace engine
