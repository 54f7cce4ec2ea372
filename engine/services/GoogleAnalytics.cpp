#include "engine/services/GoogleAnalytics.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/Screen.h"
#include "engine/services/ads/SettingsFile.h"

namespace engine {
namespace {

std::function<void(GoogleAnalytics&)>& StartHook() {
    static std::function<void(GoogleAnalytics&)> hook;
    return hook;
}

std::unique_ptr<GoogleAnalyticsSender>& CurrentSender() {
    static std::unique_ptr<GoogleAnalyticsSender> sender;
    return sender;
}

bool OptedOut() {
    const nlohmann::json& s = SettingsFile::Section("analytics");
    auto it = s.find("optOut");
    return it != s.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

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

void GoogleAnalytics::SetStartHook(std::function<void(GoogleAnalytics&)> hook) { StartHook() = std::move(hook); }

void GoogleAnalytics::Awake() {
    instance = this;
    settingsPending_ = true;
}

// Not in Awake: the order in which a scene's objects wake is content, and the
// flavour's key may be written by one that wakes later.
void GoogleAnalytics::TakeSettings() {
    if (!settingsPending_) return;
    settingsPending_ = false;
    if (StartHook()) StartHook()(*this);
}

void GoogleAnalytics::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string GoogleAnalytics::ScreenViewPayload(const std::string& title) const {
    const std::string screenSize = std::to_string(Screen::width) + "x" + std::to_string(Screen::height);
    return "v=1&tid=" + UrlEncode(trackingCode) + "&cid=" + UrlEncode(Application::deviceUniqueIdentifier()) +
           "&t=screenview&cd=" + UrlEncode(title) + "&an=" + UrlEncode(appName) +
           "&aid=" + UrlEncode(appId.empty() ? Application::identifier() : appId) + "&av=" + UrlEncode(bundleVersion) +
           "&sr=" + UrlEncode(screenSize);
}

void GoogleAnalytics::LogScreen(const std::string& title) {
    if (title.empty()) throw std::invalid_argument("a screen view needs a screen name");
    TakeSettings();
    screens_.push_back(title);
    if (OptedOut()) return;
    if (GoogleAnalyticsSender* sender = Sender()) {
        sender->Enqueue(ScreenViewPayload(title));
        return;
    }
    // No collector configured: the hit stays on this machine, in a local file.
    if (!DataDirectory::Ensure(Application::dataPath())) return;
    std::ofstream out(Application::dataPath() / kLogFile, std::ios::app);
    if (out) out << ScreenViewPayload(title) << '\n';
}

AnalyticsConfig GoogleAnalytics::ConfigFromSettings() {
    AnalyticsConfig config;
    const nlohmann::json& s = SettingsFile::Section("analytics");
    config.endpoint = SettingsFile::String("analytics", "endpoint");
    if (auto it = s.find("timeoutMs"); it != s.end() && it->is_number_integer() && it->get<int>() > 0) {
        config.timeout = std::chrono::milliseconds(it->get<int>());
    }
    const std::filesystem::path data = Application::dataPath();
    config.queueFile = data / kQueueFile;
    return config;
}

GoogleAnalyticsSender* GoogleAnalytics::Sender() {
    std::unique_ptr<GoogleAnalyticsSender>& sender = CurrentSender();
    AnalyticsConfig wanted = ConfigFromSettings();
    const bool off = OptedOut() || wanted.endpoint.empty();
    if (sender &&
        (off || sender->config().endpoint != wanted.endpoint || sender->config().queueFile != wanted.queueFile)) {
        // Another data directory or endpoint (a new run in the same process): the old
        // sender finishes on its own and keeps what it could not send in its file.
        sender->Shutdown(std::chrono::milliseconds(0));
        sender.reset();
    }
    if (off) return nullptr;
    if (!sender) sender = std::make_unique<GoogleAnalyticsSender>(std::move(wanted));
    return sender.get();
}

void GoogleAnalytics::ShutdownSender() {
    std::unique_ptr<GoogleAnalyticsSender>& sender = CurrentSender();
    if (sender) sender->Shutdown(std::chrono::milliseconds(1000));
    sender.reset();
}

ROOMY_REFLECT(GoogleAnalytics, "GoogleAnalytics", t) {
    t.Field("trackingCode", &GoogleAnalytics::trackingCode);
    t.Field("appName", &GoogleAnalytics::appName);
    t.Field("appId", &GoogleAnalytics::appId);
    t.Field("bundleVersion", &GoogleAnalytics::bundleVersion);
}

}  // namespace engine
