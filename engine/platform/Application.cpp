/*
 * Holds the run's settings in one ApplicationState and passes links, reachability and the device
 * id on to their own helpers. Setters only store a value, so a host loop has to read the quit
 * flag, frame rate and sleep timeout itself. The data path ties two parts together:
 * deviceUniqueIdentifier() asks dataPath() on each call and rebuilds its DeviceId when the folder
 * differs. No lock guards the shared state.
 */
#include "engine/platform/Application.h"

#include <malloc.h>

#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/platform/detail/DataDirectory.h"
#include "engine/platform/detail/DeviceId.h"
#include "engine/platform/detail/LinkOpener.h"

namespace engine {
namespace {

struct ApplicationState {
    bool quit = false;
    int targetFrameRate = Application::kPlatformFrameRate;
    int sleepTimeout = Application::kSystemSleepSetting;
    std::optional<std::filesystem::path> dataPath;
    std::string identifier = "com.roomy.game";
    bool headless = false;
    bool developerMode = false;
    // Re-made when the data path changes, so the id always comes from dataPath().
    std::optional<DeviceId> deviceId;
};

// Built on the first call, so code running during static initialisation elsewhere can already use
// it.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Zero and -5 both become -1, so readers have a single value to test for.
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kPlatformFrameRate;
}
int Application::targetFrameRate() { return State().targetFrameRate; }

void Application::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }
int Application::sleepTimeout() { return State().sleepTimeout; }

std::filesystem::path Application::dataPath() {
    const ApplicationState& s = State();
    // Without a set path the default is worked out again on each call, from the environment as it
    // is then.
    return s.dataPath ? *s.dataPath : DataDirectory::Default();
}
void Application::SetDataPath(std::filesystem::path path) {
    ApplicationState& s = State();
    if (path.empty()) {
        s.dataPath.reset();
    } else {
        // Kept absolute: a relative --data-dir would follow the working folder, and
        // readers that take only files inside it (a finished room's picture) refused
        // every file there.
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        // If no absolute form can be found, the path is kept as given; absolute() only read it, so
        // it is still whole here.
        s.dataPath = ec ? std::move(path) : std::move(absolute);
    }
}

const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

void Application::GarbageCollect() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

std::chrono::system_clock::time_point Application::LocalNow() { return std::chrono::system_clock::now(); }

LocalDateTime Application::LocalFields(std::chrono::system_clock::time_point moment) {
    std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm fields{};
    // On failure the default value goes back: 1 January 1970, a Thursday.
    if (::localtime_r(&t, &fields) == nullptr) return {};
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 1 gives year 2024,
    // month 2.
    return LocalDateTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                         fields.tm_min,         fields.tm_sec,     fields.tm_wday, fields.tm_yday};
}

bool Application::OpenURL(const std::string& url) { return LinkOpener::Open(url); }

Reachability Application::internetReachability() { return NetworkReachability::Current(); }

std::string Application::deviceUniqueIdentifier() {
    ApplicationState& s = State();
    std::filesystem::path dir = dataPath();
    // A DeviceId remembers its id, so a new folder needs a new object that reads the file there.
    if (!s.deviceId || s.deviceId->file().parent_path() != dir) s.deviceId.emplace(dir);
    return s.deviceId->Get();
}

void Application::SetHeadless(bool headless) { State().headless = headless; }
bool Application::headless() { return State().headless; }

void Application::SetDeveloperMode(bool on) { State().developerMode = on; }
bool Application::developerMode() { return State().developerMode; }

}  // namespace engine
