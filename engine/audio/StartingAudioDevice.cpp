/*
 * Stands in for a sound device while a worker loads the sound library, then forwards to the device
 * that came up. Settle is the gate between the two phases: LoadClip, Start and Update poll it,
 * FinishStarting blocks on it, and Begin replays the queue into the new device. A voice sits in
 * queued_ before that and in started_ after it, under the same id. ours_ is the reverse of
 * started_, so entries must be added to and removed from both together.
 */
#include "engine/audio/detail/StartingAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/audio/detail/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A clip read while waiting: the real device loads it from here once it is up.
struct WaitingClipData final : AudioClipData {
    explicit WaitingClipData(std::string p) : path(std::move(p)) {}
    std::string path;
};

}  // namespace

StartingAudioDevice::StartingAudioDevice(Load load, Open open) : open_(std::move(open)) {
    // std::launch::async matters: a deferred task would never report ready to the zero-second poll
    // in Settle, so the device would wait until someone blocked on it.
    loading_ = std::async(std::launch::async, [load = std::move(load)] {
        std::string error;
        if (load(error)) return std::string();
        // An empty string means success to Settle, so a failure without a reason must still return
        // some text.
        return error.empty() ? std::string("the sound library did not load") : error;
    });
}

StartingAudioDevice::~StartingAudioDevice() = default;  // the future waits for the worker

std::string StartingAudioDevice::name() const { return device_ ? device_->name() : "starting"; }

void StartingAudioDevice::FinishStarting() { Settle(true); }

void StartingAudioDevice::Settle(bool wait) {
    if (device_) return;
    if (!wait && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() may be called only once, as it empties the future. The device_ check above guards
    // this, because Begin always receives a device, if need be the null one.
    const std::string loadError = loading_.get();
    std::string why = loadError;
    std::unique_ptr<AudioDevice> device = loadError.empty() ? open_(why) : nullptr;
    if (device) {
        Log::Info("audio: playing through " + device->name());
    } else {
        Log::Warning("audio: no sound device, using the null audio device (" + why + ")");
        device = std::make_unique<NullAudioDevice>();
    }
    Begin(std::move(device));
}

void StartingAudioDevice::Begin(std::unique_ptr<AudioDevice> device) {
    // Must come first: Resolve and the replay below both work through device_.
    device_ = std::move(device);
    // Their starts are in the record already, from when they were asked for.
    for (const Queued& q : queued_) {
        const AudioClip* clip = Resolve(q.clip);
        // The id was already handed out but now names no voice: IsPlaying gives false for it and
        // Stop does nothing.
        if (clip == nullptr) continue;
        const VoiceId inner = q.oneShot ? device_->PlayOneShot(*clip, q.volume)
                                        : device_->Play(*clip, q.volume, q.loop);
        if (inner == kNoVoice) continue;
        // Play takes no paused flag, so the voice is started and then held.
        if (q.paused) device_->SetPaused(inner, true);
        started_.emplace(q.id, Started{inner, q.paused});
        ours_.emplace(inner, q.id);
    }
    queued_.clear();
    // Drops the starts the replay itself caused; otherwise the next TakeEvents would record each
    // of them a second time.
    device_->ClearEvents();
}

const AudioClip* StartingAudioDevice::Resolve(const AudioClip& clip) {
    const auto* waiting = dynamic_cast<const WaitingClipData*>(clip.data().get());
    if (waiting == nullptr) return &clip;
    // A failed load leaves its null entry in the map, so a path is tried once: three plays of the
    // same waiting clip cost one load, whether it works or not.
    auto [it, added] = resolved_.try_emplace(waiting->path);
    if (added) it->second = device_->LoadClip(waiting->path);  // writes its own line on failure
    return it->second.get();
}

void StartingAudioDevice::TakeEvents() {
    for (AudioEvent event : device_->events()) {
        auto it = ours_.find(event.voice);
        // An id without an entry in ours_ is recorded as kNoVoice, so the inner device's numbering
        // never leaks out.
        event.voice = it != ours_.end() ? it->second : kNoVoice;
        Record(std::move(event));
    }
    device_->ClearEvents();
}

StartingAudioDevice::Queued* StartingAudioDevice::FindQueued(VoiceId voice) {
    auto it = std::find_if(queued_.begin(), queued_.end(), [voice](const Queued& q) { return q.id == voice; });
    // The pointer goes into the vector, so it is good only until queued_ next changes.
    return it == queued_.end() ? nullptr : &*it;
}

StartingAudioDevice::Started* StartingAudioDevice::FindStarted(VoiceId voice) {
    auto it = started_.find(voice);
    return it == started_.end() ? nullptr : &it->second;
}

std::shared_ptr<AudioClip> StartingAudioDevice::LoadClip(const std::string& path) {
    Settle(false);
    if (device_) return device_->LoadClip(path);
    std::optional<AudioFormat> format = AudioClip::ReadFormat(path);  // the same checks as every device
    if (!format) return nullptr;
    return std::make_shared<AudioClip>(AudioClip::NameFromPath(path), *format,
                                       std::make_shared<WaitingClipData>(path));
}

VoiceId StartingAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    return Start(clip, volume, false, true);
}

VoiceId StartingAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    return Start(clip, volume, loop, false);
}

VoiceId StartingAudioDevice::Start(const AudioClip& clip, float volume, bool loop, bool oneShot) {
    Settle(false);
    if (!device_) {
        const VoiceId id = nextId_++;
        // Clamped here because the event below must hold the applied volume before there is a
        // device to apply it.
        const float applied = ClampVolume(volume);
        queued_.push_back(Queued{id, clip, applied, loop, oneShot, false});
        Record(AudioEvent{oneShot ? AudioEventKind::OneShot : AudioEventKind::Play, clip.name(), applied, loop, id});
        return id;
    }
    const AudioClip* resolved = Resolve(clip);
    if (resolved == nullptr) return kNoVoice;
    const VoiceId inner = oneShot ? device_->PlayOneShot(*resolved, volume) : device_->Play(*resolved, volume, loop);
    if (inner == kNoVoice) {
        TakeEvents();
        return kNoVoice;
    }
    const VoiceId id = nextId_++;
    // Both maps are filled before TakeEvents, or the play just recorded would find no id. If the
    // inner device says 3 and ours is 8, the event comes out with voice 8.
    started_.emplace(id, Started{inner, false});
    ours_.emplace(inner, id);
    TakeEvents();
    return id;
}

void StartingAudioDevice::Stop(VoiceId voice) {
    if (Queued* q = FindQueued(voice)) {
        // Recorded by hand, since no device knows this voice yet, and before the erase, since q
        // points at the element being removed.
        Record(AudioEvent{AudioEventKind::Stop, q->clip.name(), q->volume, q->loop, q->id});
        queued_.erase(queued_.begin() + (q - queued_.data()));
        return;
    }
    Started* s = FindStarted(voice);
    if (s == nullptr) return;
    device_->Stop(s->inner);
    // Taken while ours_ still holds the voice, so that its stop event can be translated.
    TakeEvents();
    ours_.erase(s->inner);
    started_.erase(voice);
}

void StartingAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Queued* q = FindQueued(voice)) {
        q->volume = ClampVolume(volume);
    } else if (Started* s = FindStarted(voice)) {
        device_->SetVolume(s->inner, volume);
    }
}

void StartingAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (Queued* q = FindQueued(voice)) {
        q->paused = paused;
    } else if (Started* s = FindStarted(voice)) {
        // Kept here too because the inner IsPlaying gives false for paused and ended voices alike;
        // Update needs the flag to tell them apart.
        s->paused = paused;
        device_->SetPaused(s->inner, paused);
    }
}

bool StartingAudioDevice::IsPlaying(VoiceId voice) {
    // A waiting voice counts as playing although nothing sounds yet, so code polling for its end
    // does not go on too early.
    if (const Queued* q = FindQueued(voice)) return !q->paused;
    const Started* s = FindStarted(voice);
    return s != nullptr && device_->IsPlaying(s->inner);
}

void StartingAudioDevice::Update(double dt) {
    Settle(false);
    if (!device_) return;
    device_->Update(dt);
    // Forget voices that ran out; a paused one is still there.
    for (auto it = started_.begin(); it != started_.end();) {
        if (!it->second.paused && !device_->IsPlaying(it->second.inner)) {
            // Erased first, because the key is read from the started_ entry that the next line
            // destroys.
            ours_.erase(it->second.inner);
            it = started_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
