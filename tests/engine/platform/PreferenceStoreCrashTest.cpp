// A writer killed at random moments must never leave a torn or stale preference file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/detail/PreferenceStore.h"
#include "tests/engine/platform/ScratchDir.h"

namespace roomy_test {
namespace {

using engine::Log;
using engine::PreferenceStore;

constexpr int kKills = 80;
constexpr int kMaxDelayMicroseconds = 20000;
constexpr int kFixedValue = 42;

constexpr int kReady = -2;

// Runs in the forked child until killed: continues the counter found in the file
// and reports each counter value whose Save() returned true through `report`,
// after a first kReady once the store is open.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int report) {
    PreferenceStore store(file);
    int counter = store.GetInt("counter", 0);
    if (::write(report, &kReady, sizeof kReady) != sizeof kReady) ::_exit(1);
    for (;;) {
        ++counter;
        store.SetInt("counter", counter);
        store.SetInt("double", counter * 2);
        store.SetInt("fixed", kFixedValue);
        store.SetInt("slot" + std::to_string(counter % 4), counter);
        if (store.Save() && ::write(report, &counter, sizeof counter) != sizeof counter) ::_exit(1);
    }
}

// The highest counter the child confirmed as saved, or -1 if none.
int HighestReported(int report) {
    int highest = -1;
    int value = 0;
    while (::read(report, &value, sizeof value) == sizeof value) highest = std::max(highest, value);
    return highest;
}

TEST(PreferenceStoreCrash, AKilledWriterLeavesTheLastSavedFileWhole) {
    Log::SetEcho(false);
    test_files::ScratchDir dir;
    const std::filesystem::path file = dir / "prefs.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // On a slow or busy machine (a sanitizer build on two cores) one save can take longer than the
    // usual window: stretch it to a few saves, so kills still land between saves as often as in them.
    int window = kMaxDelayMicroseconds;
    {
        PreferenceStore probe(dir / "probe.json");
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            probe.SetInt("counter", i);
            probe.Save();
        }
        const auto perSave =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
        window = std::max<int>(window, static_cast<int>(4 * perSave.count()));
    }
    std::filesystem::remove(dir / "probe.json");
    SCOPED_TRACE("kill window " + std::to_string(window) + " us");
    std::uniform_int_distribution<int> delay(0, window);

    int lastSeen = 0;  // counter in the file after the previous kill
    int killsAfterASave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            SaveForever(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // The window starts once the child has its store open: starting a (sanitizer) process
        // on a busy two-core machine can take longer than many saves, and the kills must land
        // among the saves, not before the first.
        int ready = 0;
        ASSERT_EQ(::read(pipeFds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready, kReady);
        const timespec pause{0, static_cast<long>(delay(random)) * 1000L};
        ::nanosleep(&pause, nullptr);
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        const int confirmed = HighestReported(pipeFds[0]);
        ::close(pipeFds[0]);

        if (!std::filesystem::exists(file)) {
            // Only possible while nothing has been saved at all yet.
            ASSERT_EQ(lastSeen, 0);
            ASSERT_EQ(confirmed, -1);
            continue;
        }
        const std::string bytes = test_files::ReadBytes(file);
        const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "torn file: " << bytes;
        ASSERT_TRUE(doc.contains("values")) << bytes;
        const nlohmann::json& values = doc["values"];
        ASSERT_TRUE(values.contains("counter")) << bytes;
        const int counter = values["counter"].get<int>();

        // A confirmed save is on disk; at most one more may have landed before the kill.
        const int floor = std::max(lastSeen, confirmed);
        EXPECT_GE(counter, floor) << bytes;
        EXPECT_LE(counter, floor + 1) << bytes;
        EXPECT_EQ(values.value("double", -1), counter * 2) << bytes;
        EXPECT_EQ(values.value("fixed", -1), kFixedValue) << bytes;
        EXPECT_EQ(values.value("slot" + std::to_string(counter % 4), -1), counter) << bytes;

        // The store itself reads it without complaint.
        const std::size_t since = Log::NextSequence();
        PreferenceStore reread(file);
        EXPECT_EQ(Log::CountErrors(since), 0u);
        EXPECT_EQ(reread.GetInt("counter", -1), counter);

        if (counter > lastSeen) ++killsAfterASave;
        lastSeen = counter;
        if (::testing::Test::HasFailure()) break;
    }
    // Guards against a run where the kills always came before the first save.
    EXPECT_GT(killsAfterASave, kKills / 4) << "final counter " << lastSeen;
    RecordProperty("final_counter", lastSeen);
    RecordProperty("kills_after_a_save", killsAfterASave);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace roomy_test
