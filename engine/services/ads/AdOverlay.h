#pragma once
// The full-screen "video" of the simulated ad networks: a canvas above every
// other one with a neutral placeholder (the player is not shown which network
// serves it; the log says), a progress bar, a countdown and a close button
// ("AdCloseButton"). While it is up the game's time scale is 0 and sound is
// paused; closing puts both back as they were. A rewarded video that plays to
// its end raises OnVideoCompleted on every live RewardedVideoListener; closing
// it earlier gives nothing. One video at a time.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Text;
class RectTransform;

enum class AdKind { Rewarded, Interstitial };

struct AdPlayback {
    std::function<void()> started;    // on screen
    std::function<void()> completed;  // played to the end
    std::function<void(bool completed)> closed;
    std::function<void()> destroyed;  // the screen went away without a close
};

// The survivor object that shows videos and runs the networks' due calls.
class AdOverlay : public Component {
public:
    static constexpr const char* kObjectName = "AdOverlay";

    void Update() override;
    void OnDestroy() override;

    // Puts a video on screen; false (with a warning) while another one is up.
    static bool Play(const std::string& network, AdKind kind, AdPlayback playback);
    static bool showing();
    // What the close button does.
    static void CloseVideo();
    // The overlay of the current world, made on first use.
    static AdOverlay* Get();

    // Read-only state for scripts.
    bool playing = false;
    bool completed = false;
    float secondsLeft = 0.0f;

private:
    void Build();
    void Finish(bool completed);

    GameObject* screen_ = nullptr;
    Text* title_ = nullptr;
    Text* countdown_ = nullptr;
    RectTransform* progress_ = nullptr;  // the bar's fill, anchored across its track
    float videoSeconds_ = 1.0f;
    AdKind kind_ = AdKind::Rewarded;
    float savedTimeScale_ = 1.0f;
    bool savedAudioPause_ = false;
    AdPlayback playback_;
};

}  // namespace engine
