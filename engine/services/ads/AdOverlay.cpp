/*
 * Shows one placeholder video at a time and runs the ad networks' delayed calls. Play saves the
 * game's time scale and sound pause, stops both and shows the screen that Build made once. Update
 * then counts down, marks the video completed and pays a rewarded one. The close button and Escape
 * both go through CloseVideo to Finish, which restores the game before it reports the close. The
 * overlay outlives scene loads and is reached through one shared handle; when that no longer finds
 * it, Get builds another.
 */
#include "engine/services/ads/AdOverlay.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <cmath>

#include "engine/audio/detail/AudioListener.h"
#include "engine/core/detail/ContentPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/core/Scene.h"
#include "engine/services/ads/detail/AdNetwork.h"
#include "engine/services/ads/detail/RewardedVideoListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

// Declared by hand here, so a change to its signature must be made in both source files.
void RunDueAdCalls();  // AdNetwork.cpp

namespace {

// While a video is up the game gets no keys: Escape must close the video, not leave the level.
void CaptureKeys(bool on) {
    if (KeyboardState* keys = KeyboardState::Current()) keys->Capture(on);
}

constexpr const char* kKitButton = "sprites/kit/button.png";
constexpr const char* kKitCard = "sprites/kit/card.png";

// The UI kit's rounded, shadowed picture where the content has it; a plain rectangle otherwise.
void UseKitPicture(UiImage& image, const char* path) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing and the image stays plain.
    std::error_code ec;
    if (!std::filesystem::exists(ContentDirectory() / path, ec)) return;
    image.sprite = Sprite::Load(path);
    image.slice = {40.0f, 50.0f, 40.0f, 40.0f};
    image.sliceScale = 0.5f;
    image.outset = {6.0f, 11.0f, 6.0f, 6.0f};
}

Ref<AdOverlay>& Current() {
    static Ref<AdOverlay> current;
    return current;
}

GameObject* Element(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 position, glm::vec2 size) {
    GameObject* object = parent.scene()->CreateObject(name, &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

Text* Label(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size, int fontSize, bool bold) {
    GameObject* object = Element(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->bold = bold;
    text->alignment = TextAlignment::MiddleCenter;
    text->color = glm::vec4(1.0f);
    // Labels let taps through: the one on the close button covers its whole 140 by 64 area and
    // would otherwise lie in the way.
    text->raycastTarget = false;
    return text;
}

}  // namespace

AdOverlay* AdOverlay::Get() {
    if (AdOverlay* overlay = Current().TryGet()) return overlay;
    World* world = World::TryCurrent();
    // Without an active scene there is nowhere to create the object, so callers must expect null;
    // Play answers false then.
    if (!world || !world->TryActiveScene()) return nullptr;
    GameObject* host = GameObject::Create(kObjectName);
    auto* overlay = host->AddComponent<AdOverlay>();
    // Must outlive a scene change, because delayed calls and a running video both depend on this
    // object's Update.
    DontDestroyOnLoad(host);
    overlay->Build();
    Current() = overlay;
    return overlay;
}

void AdOverlay::Build() {
    screen_ = Element(gameObject(), "AdScreen", glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f));
    screen_->AddComponent<Canvas>()->sortingOrder = 10000;  // above every scene canvas
    auto* shade = screen_->AddComponent<UiImage>();
    shade->color = glm::vec4(0.06f, 0.07f, 0.1f, 0.97f);  // a raycast target: nothing below takes taps

    GameObject* frame = Element(*screen_, "AdVideo", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f, 30.0f),
                                glm::vec2(760.0f, 430.0f));
    auto* frameImage = frame->AddComponent<UiImage>();
    frameImage->color = glm::vec4(0.176f, 0.188f, 0.278f, 1.0f);
    UseKitPicture(*frameImage, kKitCard);
    // A play mark in the middle of the placeholder.
    Label(*frame, "AdMark", glm::vec2(0.0f, 70.0f), glm::vec2(200.0f, 110.0f), 80, false)->SetText("\u25B6");
    title_ = Label(*frame, "AdTitle", glm::vec2(0.0f, -30.0f), glm::vec2(720.0f, 60.0f), 34, true);
    countdown_ = Label(*frame, "AdCountdown", glm::vec2(0.0f, -85.0f), glm::vec2(720.0f, 44.0f), 26, false);
    GameObject* track = Element(*frame, "AdProgressTrack", glm::vec2(0.0f), glm::vec2(1.0f, 0.0f),
                                glm::vec2(0.0f, 40.0f), glm::vec2(-80.0f, 12.0f));
    track->AddComponent<UiImage>()->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.25f);
    // Both horizontal anchors start at 0 and the size is zero, so the bar is empty; Update widens
    // it by moving the right anchor alone.
    GameObject* fill = Element(*track, "AdProgress", glm::vec2(0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.0f),
                               glm::vec2(0.0f));
    fill->AddComponent<UiImage>()->color = glm::vec4(0.949f, 0.722f, 0.294f, 1.0f);
    progress_ = fill->GetComponent<RectTransform>();

    GameObject* close = Element(*screen_, "AdCloseButton", glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(-90.0f, -60.0f),
                                glm::vec2(140.0f, 64.0f));
    auto* closeImage = close->AddComponent<UiImage>();
    closeImage->color = glm::vec4(0.706f, 0.275f, 0.196f, 1.0f);
    UseKitPicture(*closeImage, kKitButton);
    close->AddComponent<Button>()->SetHandler([] { CloseVideo(); });
    Text* closeLabel = Label(*close, "Label", glm::vec2(0.0f), glm::vec2(140.0f, 64.0f), 26, true);
    closeLabel->SetText("Close");
    // Only the screen is switched off, not the host with this component, since Update has to go on
    // running due calls while no video is up.
    screen_->SetActive(false);
}

bool AdOverlay::showing() {
    AdOverlay* overlay = Current().TryGet();
    return overlay && overlay->playing;
}

bool AdOverlay::Play(const std::string& network, AdKind kind, AdPlayback playback) {
    AdOverlay* overlay = Get();
    if (!overlay) return false;
    // Refused before anything is written: a second start would save the stopped time scale of 0 as
    // the game's own, and closing would then leave the game frozen.
    if (overlay->playing) {
        Log::Warning(network + ": an ad is already on screen; this one is not shown");
        return false;
    }
    overlay->playing = true;
    overlay->completed = false;
    overlay->kind_ = kind;
    overlay->secondsLeft = AdNetwork::VideoSeconds();
    overlay->playback_ = std::move(playback);
    // Both values must be read before the lines below overwrite them; Finish and OnDestroy put
    // them back.
    overlay->savedTimeScale_ = Time::timeScale;
    overlay->savedAudioPause_ = AudioListener::pause();
    Time::timeScale = 0.0f;
    AudioListener::SetPause(true);
    // Update divides by this length, so it is kept above zero.
    overlay->videoSeconds_ = std::max(0.001f, overlay->secondsLeft);
    overlay->title_->SetText(kind == AdKind::Rewarded ? "Rewarded video" : "Video");
    Log::Info(std::string(kind == AdKind::Rewarded ? "Showing a rewarded video from " : "Showing a video from ") +
              network);
    overlay->countdown_->SetText("");
    overlay->screen_->SetActive(true);
    CaptureKeys(true);
    overlay->Update();  // the countdown shows from the first frame
    if (overlay->playback_.started) Guarded(overlay, "ad started", overlay->playback_.started);
    return true;
}

// Due calls come first and run on every update, video or not. The rest works only while one is
// playing, and stops early once it is completed, so the reward is given once however long the
// screen stays open.
void AdOverlay::Update() {
    RunDueAdCalls();
    if (!playing) return;
    // The back key does what the close button does: early, it pays nothing.
    if (const KeyboardState* keys = KeyboardState::Current(); keys && keys->down(KeyCode::Escape)) {
        CloseVideo();
        return;
    }
    if (completed) return;
    // The time scale is 0 during a video, so only unscaled time moves the countdown.
    secondsLeft = std::max(0.0f, secondsLeft - Time::unscaledDeltaTime);
    // The played share of the video: with 2 of 5 seconds left, 1 - 2/5 puts the right anchor at
    // 0.6 of the track.
    progress_->anchorMax.x = 1.0f - secondsLeft / videoSeconds_;
    // Rounded up, so 4.2 seconds left reads as 5 and the text never shows 0 while the video still
    // runs.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    if (secondsLeft > 0.0f) {
        countdown_->SetText((kind_ == AdKind::Rewarded ? "Reward in " : "Ends in ") + std::to_string(whole) + " s");
        return;
    }
    // Set before the calls below, so that a listener which closes the video at once has it
    // reported as completed.
    completed = true;
    countdown_->SetText(kind_ == AdKind::Rewarded ? "Reward earned! Close to go on." : "Close to go on.");
    if (playback_.completed) Guarded(this, "ad completed", playback_.completed);
    if (kind_ == AdKind::Rewarded) RewardedVideoListener::RaiseAll();
}

// Harmless when nothing is playing or no overlay exists; the overlay's own flag decides whether
// the close counts as completed.
void AdOverlay::CloseVideo() {
    AdOverlay* overlay = Current().TryGet();
    if (overlay && overlay->playing) overlay->Finish(overlay->completed);
}

// By the time the closed callback runs, the video is no longer playing and time, sound and keys
// are restored, so the callback may start the next video straight away.
void AdOverlay::Finish(bool completed) {
    playing = false;
    screen_->SetActive(false);
    CaptureKeys(false);
    Time::timeScale = savedTimeScale_;
    AudioListener::SetPause(savedAudioPause_);
    // Taken out of the member first: a callback that starts another video overwrites playback_,
    // which would destroy the function while it is still running.
    AdPlayback playback = std::move(playback_);
    // A moved-from std::function has no specified content, so the member is emptied explicitly.
    playback_ = {};
    if (playback.closed) Guarded(this, "ad closed", [&] { playback.closed(completed); });
}

// This path reports destroyed instead of closed, so a network can tell a lost screen from a video
// the player ended.
void AdOverlay::OnDestroy() {
    // Torn down mid-video (the world ends): give time and sound back.
    if (playing) {
        playing = false;
        CaptureKeys(false);
        Time::timeScale = savedTimeScale_;
        AudioListener::SetPause(savedAudioPause_);
        if (playback_.destroyed) Guarded(this, "ad destroyed", playback_.destroyed);
    }
}

ROOMY_REFLECT(AdOverlay, "AdOverlay", t) {
    t.State("secondsLeft", &AdOverlay::secondsLeft);
    t.State("playing", &AdOverlay::playing);
    t.State("completed", &AdOverlay::completed);
}

}  // namespace engine
