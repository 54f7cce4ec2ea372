#include "engine/services/GoogleAnalytics.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"

namespace engine {

std::string UrlEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void GoogleAnalytics::Awake() { instance = this; }

void GoogleAnalytics::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string GoogleAnalytics::ScreenViewPayload(const std::string& title) const {
    return "v=1&tid=" + UrlEncode(trackingCode) + "&cid=" + UrlEncode(Application::deviceUniqueIdentifier()) +
           "&t=screenview&an=" + UrlEncode(appName) + "&av=" + UrlEncode(bundleVersion) +
           "&aid=" + UrlEncode(Application::identifier()) + "&cd=" + UrlEncode(title);
}

void GoogleAnalytics::LogScreen(const std::string& title) {
    if (title.empty()) throw std::invalid_argument("a screen view needs a screen name");
    screens_.push_back(title);
    // No endpoint on desktop builds: the hit goes to a local file, never to the network.
    std::ofstream out(Application::dataPath() / "analytics.log", std::ios::app);
    if (out) out << ScreenViewPayload(title) << '\n';
}

ROOMY_REFLECT(GoogleAnalytics, "GoogleAnalytics", t) {
    t.Field("trackingCode", &GoogleAnalytics::trackingCode);
    t.Field("appName", &GoogleAnalytics::appName);
    t.Field("bundleVersion", &GoogleAnalytics::bundleVersion);
}

}  // namespace engine
