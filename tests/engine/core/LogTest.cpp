#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ScratchDir.h"

namespace {

using engine::Log;
using engine::LogLine;

// The usage-report sender, the audio loader and the PNG encoders write from
// their own threads while the main thread writes and reads.
TEST(Log, LinesFromSeveralThreadsAreAllKeptEachInItsWritersOrder) {
    Log::SetEcho(false);
    constexpr int kWriters = 4;
    constexpr int kLinesEach = 2000;
    const std::size_t since = Log::NextSequence();

    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            for (int i = 0; i < kLinesEach; ++i)
                Log::Info("writer " + std::to_string(w) + " line " + std::to_string(i));
        });
    }
    std::size_t errorsSeen = 0;
    for (int i = 0; i < 200; ++i)
        errorsSeen += Log::CountErrors(since) + (Log::Contains("never written", since) ? 1 : 0);
    for (std::thread& t : writers) t.join();

    EXPECT_EQ(errorsSeen, 0u);
    ASSERT_EQ(Log::NextSequence() - since, static_cast<std::size_t>(kWriters * kLinesEach));
    std::vector<int> next(kWriters, 0);
    std::size_t expectedSequence = since;
    for (const LogLine& line : Log::Lines()) {
        if (line.sequence < since) continue;
        ASSERT_EQ(line.sequence, expectedSequence++);
        const int w = line.text[7] - '0';
        ASSERT_GE(w, 0);
        ASSERT_LT(w, kWriters);
        EXPECT_EQ(line.text, "writer " + std::to_string(w) + " line " + std::to_string(next[w]));
        ++next[w];
    }
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(next[w], kLinesEach) << "writer " << w;
}

}  // namespace

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The run's log file: every line as written, then one line saying where it was
// cut once it is full; a link in its place is refused, not followed.
TEST(Log, TheLogFileHoldsTheLinesUpToItsLimitAndSaysWhereItWasCut) {
    Log::SetEcho(false);
    const std::filesystem::path dir = roomy_test::ScratchDirFor("roomy-log-file-");
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(Log::SetFile(dir / "run.log", 40));
    Log::Info("first line");    // 11 bytes
    Log::Error("second line");  // 19 bytes with its prefix
    Log::Info("third line is too long to fit");
    Log::Info("fourth");
    ASSERT_TRUE(Log::SetFile({}, 0));
    Log::Info("after");
    EXPECT_EQ(ReadWhole(dir / "run.log"),
              "first line\nerror: second line\n(the log is cut here: it reached its size limit)\n");

    std::ofstream(dir / "victim") << "keep me";
    std::filesystem::create_symlink(dir / "victim", dir / "linked.log");
    EXPECT_FALSE(Log::SetFile(dir / "linked.log", 1000));
    Log::Info("not in the victim");
    EXPECT_EQ(ReadWhole(dir / "victim"), "keep me");
    EXPECT_EQ(Log::FileDescriptor(), -1);
    std::filesystem::remove_all(dir);
    Log::SetEcho(true);
}

}  // namespace
