#pragma once
// The usage-statistics client: reports screen views as Google Analytics
// Measurement Protocol hits. One instance is current (`instance`, the scene
// object most recently awake). Hits go to one process-wide sender
// (GoogleAnalyticsSender) that queues them in the data directory and posts them
// from its own thread to the "analytics"/"endpoint" of settings.json; without an
// endpoint they are appended to analytics.log (two files of at most
// kMaxLogBytes). "analytics"/"optOut" true sends nothing at all.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/detail/GoogleAnalyticsSender.h"

namespace engine {

class GoogleAnalytics : public Component {
public:
    static inline Ref<GoogleAnalytics> instance;

    std::string trackingCode;     // the property id, "UA-..."
    std::string appName = "Roomy";
    std::string appId;            // empty: the package identifier
    std::string bundleVersion = "1.0";

    // Runs once for a client that woke up, just before its first hit: the game
    // fills in the property and version of its store flavour here. Not on waking,
    // since the flavour is written by another object of the same scene as it
    // wakes; reports come on first frames, after the whole scene has woken.
    static void SetStartHook(std::function<void(GoogleAnalytics&)> hook);

    void Awake() override;
    void OnDestroy() override;

    // Reports one screen view; throws std::invalid_argument for an empty title.
    void LogScreen(const std::string& title);

    // The payload of a screen-view hit (application/x-www-form-urlencoded), without qt.
    std::string ScreenViewPayload(const std::string& title) const;
    const std::vector<std::string>& screens() const { return screens_; }

    static constexpr const char* kLogFile = "analytics.log";
    static constexpr const char* kQueueFile = "analytics-queue.json";
    // The log moves aside to kLogFile + ".1" at this size: two files at most.
    static constexpr std::size_t kMaxLogBytes = 1 << 20;

    // The sender for the current data directory and endpoint, made on first
    // use; null without an endpoint or when the player opted out.
    static GoogleAnalyticsSender* Sender();
    // Stops the sender, waiting at most 1 s (the host's shutdown).
    static void ShutdownSender();
    static AnalyticsConfig ConfigFromSettings();

private:
    void TakeSettings();

    std::vector<std::string> screens_;
    bool settingsPending_ = false;  // woke up, start hook not run yet
};

// Percent-encoding of one form value.
std::string UrlEncode(const std::string& value);

}  // namespace engine
