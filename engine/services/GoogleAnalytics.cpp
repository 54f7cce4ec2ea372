#include "engine/services/GoogleAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/DataDirectory.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/render/Screen.h"
#include "engine/services/ads/SettingsFile.h"

namespace engine {
namespace {

// Held in a function-local static, so the hook is constructed on first use, even if it is set
// during another file's static initialisation.
std::function<void(GoogleAnalytics&)>& StartHook() {
    static std::function<void(GoogleAnalytics&)> hook;
    return hook;
}

std::unique_ptr<GoogleAnalyticsSender>& CurrentSender() {
    static std::unique_ptr<GoogleAnalyticsSender> sender;
    return sender;
}

// A missing key or a value that is not a boolean counts as not opted out. The type is tested first
// because get<bool>() throws on a mismatch.
bool OptedOut() {
    const nlohmann::json& s = SettingsFile::Section("analytics");
    auto it = s.find("optOut");
    return it != s.end() && it->is_boolean() && it->get<bool>();
}

// Appends to the local hit log, which moves aside to a ".1" file (the one
// before it goes) once it holds kMaxLogBytes, and is never written through a link.
void AppendToLocalLog(const std::filesystem::path& file, const std::string& line) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_size >= static_cast<off_t>(GoogleAnalytics::kMaxLogBytes)) {
        const std::filesystem::path old = file.string() + ".1";
        if (::rename(file.c_str(), old.c_str()) != 0) {
            Log::Warning("Cannot move " + file.string() + " aside: " + std::strerror(errno));
        }
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Cannot write to " + file.string() + ": " + std::strerror(errno));
        return;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        Log::Warning("Cannot write to " + file.string());
    }
    ::close(fd);
}

}  // namespace

std::string UrlEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 stay positive: std::isalnum needs that, and the shift below
    // then gives an index from 0 to 15.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // One escape per byte: a space (0x20) becomes %20, and a two-byte UTF-8 character such
            // as C3 A9 becomes %C3%A9.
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
    // A client that woke later may already be current, and destroying an older one must not clear
    // it.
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
    AppendToLocalLog(Application::dataPath() / kLogFile, ScreenViewPayload(title) + '\n');
}

AnalyticsConfig GoogleAnalytics::ConfigFromSettings() {
    AnalyticsConfig config;
    const nlohmann::json& s = SettingsFile::Section("analytics");
    config.endpoint = SettingsFile::String("analytics", "endpoint");
    if (auto it = s.find("timeoutMs"); it != s.end() && it->is_number_integer() && it->get<std::int64_t>() > 0) {
        // Read wide and held to ten minutes, so no setting wraps round to a negative wait.
        config.timeout = std::chrono::milliseconds(std::min<std::int64_t>(it->get<std::int64_t>(), 600000));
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
    // Told the network is down (--offline, `set net off`), the game posts nothing;
    // what it reports meanwhile waits in the queue.
    sender->SetHeld(NetworkReachability::currentOverride() == std::optional<bool>(false));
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
