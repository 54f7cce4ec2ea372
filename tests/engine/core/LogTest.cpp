#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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
