#pragma once
// The usage-statistics client: reports screen views as Google Analytics
// Measurement Protocol hits. One instance is current (`instance`, the scene
// object most recently awake). Hits are built here and kept in order; with no
// endpoint configured they are appended to analytics.log in the data directory.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GoogleAnalytics : public Component {
public:
    static inline Ref<GoogleAnalytics> instance;

    std::string trackingCode;     // the property id, "UA-..."; a setting of the scene
    std::string appName = "Roomy";
    std::string bundleVersion = "1.0";

    void Awake() override;
    void OnDestroy() override;

    // Reports one screen view; throws std::invalid_argument for an empty title.
    void LogScreen(const std::string& title);

    // The payload of a screen-view hit (application/x-www-form-urlencoded).
    std::string ScreenViewPayload(const std::string& title) const;
    const std::vector<std::string>& screens() const { return screens_; }

private:
    std::vector<std::string> screens_;
};

// Percent-encoding of one form value.
std::string UrlEncode(const std::string& value);

}  // namespace engine
