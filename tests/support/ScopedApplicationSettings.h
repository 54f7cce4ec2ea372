#pragma once
// Holds the application's process-wide settings for one scope: the data path,
// quit request, frame rate, sleep timeout, identifier, headless and developer
// switches and the network override come back as they were when the scope ends,
// whatever the test or a host it ran set meanwhile.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/detail/DataDirectory.h"
#include "engine/platform/detail/NetworkReachability.h"

namespace roomy_test {

class ScopedApplicationSettings {
public:
    ScopedApplicationSettings() = default;
    ~ScopedApplicationSettings() {
        using engine::Application;
        // A path equal to the default was the default: it keeps following the environment.
        Application::SetDataPath(dataPath_ == engine::DataDirectory::Default() ? std::filesystem::path() : dataPath_);
        if (quit_) {
            Application::Quit();
        } else {
            Application::ResetQuit();
        }
        Application::SetTargetFrameRate(targetFrameRate_);
        Application::SetSleepTimeout(sleepTimeout_);
        Application::SetIdentifier(identifier_);
        Application::SetHeadless(headless_);
        Application::SetDeveloperMode(developerMode_);
        engine::NetworkReachability::SetOverride(networkOverride_);
    }
    ScopedApplicationSettings(const ScopedApplicationSettings&) = delete;
    ScopedApplicationSettings& operator=(const ScopedApplicationSettings&) = delete;

private:
    std::filesystem::path dataPath_ = engine::Application::dataPath();
    bool quit_ = engine::Application::quitRequested();
    int targetFrameRate_ = engine::Application::targetFrameRate();
    int sleepTimeout_ = engine::Application::sleepTimeout();
    std::string identifier_ = engine::Application::identifier();
    bool headless_ = engine::Application::headless();
    bool developerMode_ = engine::Application::developerMode();
    std::optional<bool> networkOverride_ = engine::NetworkReachability::currentOverride();
};

}  // namespace roomy_test
