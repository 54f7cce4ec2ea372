#pragma once
// Process-wide application services the game calls: quit, frame rate, screen
// sleep, data path, package identifier, local clock, links, reachability and the
// device id. Main thread only. The host reads the settings; this class only keeps them.
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/detail/NetworkReachability.h"

namespace engine {

// Calendar fields of a moment in the machine's time zone.
struct LocalDateTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;   // 0..60 (leap second)
    int weekday = 4;  // 0 = Sunday
    int yearDay = 0;  // 0..365, 0 = 1 January
};

class Application {
public:
    // Asks the host to end the run after the current frame.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Frames per second the windowed host aims for; kPlatformFrameRate lets it
    // follow vsync. Zero and negative values all mean kPlatformFrameRate.
    static constexpr int kPlatformFrameRate = -1;
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();

    // Seconds of inactivity before the screen may dim, or one of the constants.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();

    // The data directory; DataDirectory::Default() unless the host set one (--data-dir).
    // An empty path goes back to the default.
    static std::filesystem::path dataPath();
    static void SetDataPath(std::filesystem::path path);

    // The package identifier setting, "com.roomy.game" unless configured.
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);

    // There is no collector in C++; this hands free heap pages back to the system.
    static void GarbageCollect();

    static std::chrono::system_clock::time_point LocalNow();
    static LocalDateTime LocalFields(std::chrono::system_clock::time_point moment);

    static bool OpenURL(const std::string& url);
    static Reachability internetReachability();
    // The id kept in dataPath(); made on first use.
    static std::string deviceUniqueIdentifier();

    static void SetHeadless(bool headless);
    static bool headless();

    // Developer actions (the K-key store wipe) work only in this mode: automation
    // runs and --dev turn it on; a player's normal launch leaves it off.
    static void SetDeveloperMode(bool on);
    static bool developerMode();
};

}  // namespace engine
