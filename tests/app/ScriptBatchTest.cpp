// Several scripts in one process: each starts as a separate run would (store, flags, network and
// ad set-ups, a fresh world), each passing one prints its own line, and the exit status is the
// first failure's.
#include "app/ScriptBatch.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ScriptRunner.h"
#include "engine/core/GlobalFlags.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/render/backend/detail/HeadlessBackend.h"
#include "engine/services/detail/AdReadiness.h"
#include "tests/support/ScopedGlobalFlags.h"

namespace roomy_test {
namespace {

// Runs lists of small script files through RunScriptFiles and judges the exit status and the
// printed text. Most of the checking is done by the scripts themselves: their `expect` lines read
// the store, the world and three globals that the fixture registers, so state leaking from one
// script to the next shows up as a failed script. This counter is the writable one of those
// globals. It lives at namespace scope because it is registered by address.
int batchCoins = 0;

class ScriptBatchTest : public HostFixture {
protected:
    // The base set-up runs first because dataDir is used below. The counter is zeroed here since
    // it outlives each test, and the globals must be registered before a script names them.
    void SetUp() override {
        HostFixture::SetUp();
        batchCoins = 0;
        engine::RegisterGlobalVariable("batchCoins", &batchCoins);
        // Read-only views of what `set net` and `set ads` leave, for `expect global`.
        engine::RegisterGlobal("batchNet",
                               [] {
                                   const std::optional<bool> net = engine::NetworkReachability::currentOverride();
                                   return nlohmann::json(net ? (*net ? "on" : "off") : "none");
                               },
                               {});
        engine::RegisterGlobal("batchAds",
                               [] {
                                   const std::optional<engine::AdFill> fill = engine::AdReadiness::Get("IronSource");
                                   return nlohmann::json(fill ? engine::AdFillName(*fill) : "none");
                               },
                               {});
        std::filesystem::create_directories(dataDir);
        // A sibling of the data folder, made by adding to its name: scripts kept inside it would
        // be mixed with the store that the batch handles between runs.
        scriptDir = dataDir.string() + "-scripts";
        std::filesystem::create_directories(scriptDir);
    }
    // The globals are process-wide, so they go before the next test can meet them. The base class
    // tears down last, in the reverse order of SetUp.
    void TearDown() override {
        engine::UnregisterGlobal("batchCoins");
        engine::UnregisterGlobal("batchNet");
        engine::UnregisterGlobal("batchAds");
        std::filesystem::remove_all(scriptDir);
        HostFixture::TearDown();
    }

    // The stream is a temporary, closed at the end of its statement, so the text is on disk by the
    // time the path is returned.
    std::filesystem::path Script(const std::string& name, const std::string& text) {
        const std::filesystem::path file = scriptDir / name;
        std::ofstream(file) << text;
        return file;
    }

    // Replaces `output` on each call, so the counts and searches after it see only the latest
    // batch.
    int RunAll(const std::vector<std::filesystem::path>& scripts) {
        std::ostringstream out;
        const int status = roomy::RunScriptFiles(Options(), scripts, out);
        output = out.str();
        return status;
    }

    // The search resumes one character after each hit, so overlapping matches would count too;
    // "script passed: " cannot overlap itself.
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    ScopedGlobalFlags flags;
    std::filesystem::path scriptDir;
};

// What the first script changes: the store (on disk too), a flag, the network, an ad fill, the
// world's state. The second finds none of it.
constexpr const char* kChangesEverything =
    "set prefs startCoins 7\n"
    "set global batchCoins 5\n"
    "set net off\n"
    "set ads IronSource ready\n"
    "frames 3\n"
    "call Gadget.Add 10\n"
    "expect field PrefReader.seen 7\n"
    "expect field Gadget.count 11\n"
    "expect global batchNet \"off\"\n"
    "expect global batchAds \"ready\"\n";

// One frame in a new world gives one update; a world kept from the first script would already hold
// its three frames. Likewise the count is back at 1, not 11, and the reader shows -1 when the
// store has no startCoins.
constexpr const char* kFindsAFreshStart =
    "frames 1\n"
    "expect prefs startCoins absent\n"
    "expect field PrefReader.seen -1\n"
    "expect field Gadget.count 1\n"
    "expect field Gadget.updates 1\n"
    "expect global batchCoins 0\n"
    "expect global batchNet \"none\"\n"
    "expect global batchAds \"none\"\n";

TEST_F(ScriptBatchTest, EachLaterScriptStartsAsASeparateRunWould) {
    const auto first = Script("first.roomy", kChangesEverything);
    const auto second = Script("second.roomy", kFindsAFreshStart);
    // The passing status carries the proof, as any trace of the first script fails an `expect` in
    // the second. Counting two lines rules out a batch that stopped early.
    EXPECT_EQ(RunAll({first, second}), roomy::kScriptPassed) << output;
    EXPECT_EQ(Count(output, "script passed: "), 2) << output;
    EXPECT_FALSE(engine::backend::HoldsHeadlessBackend()) << "the batch left its GL backend behind";
}

TEST_F(ScriptBatchTest, AStoreThatWasThereAtTheStartIsThereForEveryScript) {
    // A separate run with this data directory would read this file.
    std::ofstream(dataDir / "prefs.json") << R"({"version": 1, "values": {"startCoins": 42}})";
    const auto reads = Script("reads.roomy", "frames 1\nexpect field PrefReader.seen 42\nexpect prefs other absent\n");
    const auto writes = Script("writes.roomy", "set prefs startCoins 3\nset prefs other 1\nframes 1\n");
    // The same script runs before and after the one that writes: the third run must find 42 again,
    // not 3, and no `other`.
    EXPECT_EQ(RunAll({reads, writes, reads}), roomy::kScriptPassed) << output;
    EXPECT_EQ(Count(output, "script passed: "), 3) << output;
}

TEST_F(ScriptBatchTest, EveryScriptRunsAndTheFirstFailureGivesTheStatus) {
    const auto pass = Script("pass.roomy", "frames 1\n");
    const auto expectFails = Script("fails.roomy", "frames 1\nexpect field Gadget.count 99\n");
    const auto error = Script("error.roomy", "no-such-command\n");
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> scripts;
        int status;
        int passedLines;
    };
    // Statuses follow the order of the scripts, not how bad the failure is: swapping the failed
    // expect and the error swaps the result. In the second case the last script still runs, giving
    // 2 passed lines.
    const Case cases[] = {
        {"all pass", {pass, pass, pass}, roomy::kScriptPassed, 3},
        {"a failed expect, then an error", {pass, expectFails, error, pass}, roomy::kScriptExpectFailed, 2},
        {"an error, then a failed expect", {error, expectFails, pass}, roomy::kScriptError, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunAll(c.scripts), c.status) << output;
        EXPECT_EQ(Count(output, "script passed: "), c.passedLines) << output;
    }
    // The failing scripts still say where they failed, each under its own name.
    RunAll({expectFails, error});
    EXPECT_NE(output.find("fails.roomy:2: "), std::string::npos) << output;
    EXPECT_NE(output.find("error.roomy:1: error: "), std::string::npos) << output;
}

}  // namespace
}  // namespace roomy_test
