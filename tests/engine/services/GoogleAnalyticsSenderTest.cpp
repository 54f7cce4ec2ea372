// The statistics sender against a collector on 127.0.0.1: what a hit carries,
// a collector that is down and then up, one that refuses a batch, a slow one,
// the queue surviving a SIGKILL, and the bound.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/render/Screen.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/services/detail/GoogleAnalyticsSender.h"
#include "engine/services/ads/SettingsFile.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {
namespace {

using namespace std::chrono_literals;
using roomy_test::LoopbackHttpServer;

// Splits one hit into its key and value pairs. Values stay percent-encoded, so tests compare the
// encoded text. A key without "=" gets an empty value, and a repeated key keeps its last one.
std::map<std::string, std::string> Fields(const std::string& line) {
    std::map<std::string, std::string> fields;
    std::istringstream in(line);
    for (std::string pair; std::getline(in, pair, '&');) {
        const auto eq = pair.find('=');
        fields[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
    }
    return fields;
}

// Polls `done` every 5 ms for at most `limit`.
template <class F>
bool Eventually(F done, std::chrono::milliseconds limit = 10s) {
    // A steady clock, so that a change of the system time cannot stretch or shorten the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Reached only after done() has returned false, so a condition that already holds passes
        // without any sleep, even with a limit of zero.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class SenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDirFor("roomy-analytics-");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The short backoff lets several retries fit into a test. Configs made within one test share a
    // queue file, which is how a second sender picks up the hits of the first.
    engine::AnalyticsConfig Config(const std::string& endpoint) const {
        engine::AnalyticsConfig config;
        config.endpoint = endpoint;
        config.queueFile = dir / "queue.json";
        config.timeout = 3s;
        config.backoffStart = 20ms;
        config.backoffMax = 80ms;
        return config;
    }

    // The statistics client's world: content whose settings.json is `settings`,
    // and the data folder dir/data; undone by the returned guard.
    struct ClientWorld {
        ClientWorld(const std::filesystem::path& dir, const std::string& settings) {
            std::filesystem::create_directories(dir / "content");
            std::ofstream(dir / "content" / "settings.json") << settings;
            world.SetContentDir(dir / "content");
            engine::SettingsFile::Reload();
            engine::Application::SetDataPath(dir / "data");
        }
        ~ClientWorld() {
            engine::GoogleAnalytics::ShutdownSender();
            engine::SettingsFile::Reload();
            engine::Application::SetDataPath({});
        }
        engine::World world;
    };
    static std::string EndpointSettings(const std::string& endpoint) {
        return R"({"analytics": {"endpoint": ")" + endpoint + R"("}})";
    }

    std::filesystem::path dir;
};

TEST_F(SenderTest, AScreenViewCarriesTheMeasurementProtocolFields) {
    LoopbackHttpServer server;
    const ClientWorld world(dir, EndpointSettings(server.url()));
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::GoogleAnalytics client;
    client.trackingCode = "UA-12345-6";
    client.appName = "1";
    client.appId = "1";
    client.bundleVersion = "Android";

    client.LogScreen("Decor Level : 3");
    ASSERT_TRUE(server.WaitForLines(1));
    std::map<std::string, std::string> hit = Fields(server.Lines()[0]);
    const std::map<std::string, std::string> expected = {{"v", "1"},
                                                         {"tid", "UA-12345-6"},
                                                         {"cid", engine::Application::deviceUniqueIdentifier()},
                                                         {"t", "screenview"},
                                                         {"cd", "Decor%20Level%20%3A%203"},
                                                         {"an", "1"},
                                                         {"aid", "1"},
                                                         {"av", "Android"},
                                                         {"sr", "1280x720"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(hit[key], value) << key;
    EXPECT_TRUE(hit.count("qt"));
    EXPECT_EQ(hit.size(), expected.size() + 1) << server.Lines()[0];
}

TEST_F(SenderTest, HitsWaitForACollectorThatIsDownAndArriveWithTheirQueuedTime) {
    // Built with false, the server has an address but refuses connections until Listen().
    LoopbackHttpServer server(false);
    engine::GoogleAnalyticsSender sender(Config(server.url()));
    for (int i = 0; i < 3; ++i) sender.Enqueue("v=1&t=screenview&cd=S" + std::to_string(i));
    ASSERT_TRUE(Eventually([&] { return sender.attempts() >= 2; }));  // refused, then retried
    EXPECT_EQ(sender.pending(), 3u);
    EXPECT_EQ(sender.delivered(), 0u);
    std::this_thread::sleep_for(30ms);  // so every hit has waited a while

    server.Listen();
    ASSERT_TRUE(server.WaitForLines(3));
    const auto lines = server.Lines();
    for (int i = 0; i < 3; ++i) {
        std::map<std::string, std::string> hit = Fields(lines[i]);
        EXPECT_EQ(hit["cd"], "S" + std::to_string(i));
        // "qt" is the hit's age in milliseconds when it is sent. All three were queued before the
        // 30 ms sleep and sent after it, so none can be younger.
        EXPECT_GE(std::stol(hit["qt"]), 30) << lines[i];
    }
    // The server sees the lines before the sender has handled the answer, so the queue may empty a
    // little later.
    ASSERT_TRUE(Eventually([&] { return sender.pending() == 0; }));
    EXPECT_EQ(sender.dropped(), 0u);
}

TEST_F(SenderTest, AnErrorAnswerIsRetriedAndBatchesHoldAtMostTwenty) {
    LoopbackHttpServer server;
    server.SetMode(LoopbackHttpServer::Mode::Fail);
    engine::GoogleAnalyticsSender sender(Config(server.url()));
    for (int i = 0; i < 45; ++i) sender.Enqueue("cd=" + std::to_string(i));
    ASSERT_TRUE(Eventually([&] { return server.requests() >= 2; }));
    // An error answer counts as not delivered, so both failed posts leave all 45 hits in the
    // queue.
    EXPECT_EQ(sender.pending(), 45u);
    server.SetMode(LoopbackHttpServer::Mode::Ok);
    ASSERT_TRUE(server.WaitForLines(45));
    ASSERT_TRUE(Eventually([&] { return sender.pending() == 0; }));
    // The failed posts are not listed here; the 45 hits leave as 20 + 20 + 5.
    EXPECT_EQ(server.BatchSizes(), (std::vector<std::size_t>{20, 20, 5}));
    const auto lines = server.Lines();
    // Retrying must not reorder the hits across batches.
    for (int i = 0; i < 45; ++i) EXPECT_EQ(Fields(lines[i])["cd"], std::to_string(i));
}

TEST_F(SenderTest, ARefusedBatchIsDroppedAndNeverSentAgain) {
    // Queued by an earlier run, so that the first post carries all three.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::ofstream(dir / "queue.json") << R"({"hits": [{"p": "cd=R0", "t": )" << now << R"(}, {"p": "cd=R1", "t": )"
                                      << now << R"(}, {"p": "cd=R2", "t": )" << now << "}]}";
    LoopbackHttpServer server;
    server.SetMode(LoopbackHttpServer::Mode::Reject);
    engine::GoogleAnalyticsSender sender(Config(server.url()));
    ASSERT_TRUE(Eventually([&] { return server.requests() >= 1; })) << "no post reached the collector in 10 s";
    server.SetMode(LoopbackHttpServer::Mode::Ok);  // the first answer, a 400, is already on its way

    sender.Enqueue("cd=after");
    ASSERT_TRUE(server.WaitForLines(1));
    ASSERT_TRUE(Eventually([&] { return sender.pending() == 0; }));
    const auto lines = server.Lines();
    ASSERT_EQ(lines.size(), 1u) << lines[0];
    EXPECT_EQ(Fields(lines[0])["cd"], "after");
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(sender.dropped(), 3u);
    EXPECT_EQ(sender.delivered(), 1u) << "only the hit after the refusal reached the collector";
}

TEST_F(SenderTest, ASlowCollectorHoldsNeitherEnqueueNorShutdownLongerThanItsLimit) {
    LoopbackHttpServer server;
    server.SetMode(LoopbackHttpServer::Mode::Hold);
    // Held by pointer so that the destructor can run inside the test, before the server lets go.
    auto sender = std::make_unique<engine::GoogleAnalyticsSender>(Config(server.url()));
    sender->Enqueue("cd=first");
    ASSERT_TRUE(server.WaitForHeld(1));  // the sender thread is inside the post now
    for (int i = 0; i < 50; ++i) sender->Enqueue("cd=more");
    // Every Enqueue came back while the collector still holds its answer.
    EXPECT_EQ(server.held(), 1);
    // The hit being posted stays in the queue until it is answered: 1 + 50 = 51.
    EXPECT_EQ(sender->pending(), 51u);
    // and they are in the file before the post ends.
    ASSERT_TRUE(Eventually([&] { return sender->persisted() == 51; }, 2s));
    // The wait above is limited to 2 s, less than the 3 s timeout in Config, and the first post
    // must still be open after it.
    EXPECT_EQ(server.held(), 1);

    const auto before = std::chrono::steady_clock::now();
    sender->Shutdown(1000ms);
    // Twice the limit given to Shutdown, which leaves a second of slack for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    // Destroyed before Release, so the sender has to give up the held post without any help from
    // the server.
    sender.reset();
    server.Release();
}

// The process's threads, as the kernel lists them.
std::size_t ThreadCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// A sender thread still unwinding when the process exits is what LeakSanitizer's exit check
// trips over: a Shutdown that the thread finished within leaves no thread behind.
TEST_F(SenderTest, AShutdownTheThreadEndsWithinLeavesNoThreadBehind) {
    LoopbackHttpServer server;
    const std::size_t before = ThreadCount();
    {
        engine::GoogleAnalyticsSender sender(Config(server.url()));
        sender.Enqueue("cd=one");
        ASSERT_TRUE(Eventually([&] { return sender.delivered() == 1; }, 2s));
        EXPECT_GT(ThreadCount(), before);
        sender.Shutdown(1000ms);
        // Other tests' abandoned posts may end meanwhile; this sender's thread must not remain.
        EXPECT_LE(ThreadCount(), before);
    }
}

TEST_F(SenderTest, TheQueueFileSurvivesASigkillAndIsSentByTheNextRun) {
    LoopbackHttpServer server(false);
    const std::string endpoint = server.url();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The killed run: queues five hits that cannot be sent, says so, waits for the kill.
        // A queue that never reaches the file ends this run instead, which the parent sees.
        engine::GoogleAnalyticsSender sender(Config(endpoint));
        for (int i = 0; i < 5; ++i) sender.Enqueue("cd=K" + std::to_string(i));
        if (!Eventually([&] { return sender.persisted() >= 5; })) ::_exit(3);
        const char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    // The child's Eventually gives up after 10 s; 20 s here only guards against a child stuck elsewhere.
    pollfd said{ready[0], POLLIN, 0};
    char byte = 0;
    const bool persisted = ::poll(&said, 1, 20000) == 1 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(persisted) << "the killed run did not write its five hits to the queue file in 10 s"
                           << (WIFEXITED(status) ? " (it gave up)" : " (no answer in 20 s)");
    ASSERT_TRUE(WIFSIGNALED(status));

    server.Listen();
    engine::GoogleAnalyticsSender next(Config(endpoint));
    EXPECT_EQ(next.pending(), 5u);
    ASSERT_TRUE(server.WaitForLines(5));
    const auto lines = server.Lines();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Fields(lines[i])["cd"], "K" + std::to_string(i));
}

TEST_F(SenderTest, AFullQueueDropsItsOldestHits) {
    LoopbackHttpServer down(false);
    engine::AnalyticsConfig config = Config(down.url());
    config.backoffStart = config.backoffMax = 60s;  // nothing leaves while the test fills it
    engine::GoogleAnalyticsSender sender(config);
    for (int i = 0; i < 1005; ++i) sender.Enqueue("cd=" + std::to_string(i));
    EXPECT_EQ(sender.pending(), 1000u);
    EXPECT_EQ(sender.dropped(), 5u);
    ASSERT_TRUE(Eventually([&] { return sender.persisted() == 1000; }));
    // A write of hits 0-999 also counts 1000: only the thread's last write, which
    // Shutdown waits for, is sure to hold the queue after the drops.
    sender.Shutdown(10s);
    std::ifstream in(config.queueFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("\"cd=4\""), std::string::npos);
    EXPECT_NE(text.find("\"cd=5\""), std::string::npos);
    EXPECT_NE(text.find("\"cd=1004\""), std::string::npos);
}

TEST_F(SenderTest, HitsOlderThanTheirLimitAreDropped) {
    // A queue file from an earlier run: one hit five hours old, one fresh.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // "t" is wall-clock time in milliseconds, which stays comparable between runs. Five hours are
    // 5 * 3600 * 1000 = 18,000,000 ms.
    std::ofstream(dir / "queue.json") << R"({"hits": [{"p": "cd=old", "t": )" << now - 5 * 3600 * 1000
                                      << R"(}, {"p": "cd=new", "t": )" << now << "}]}";
    LoopbackHttpServer server;
    engine::GoogleAnalyticsSender sender(Config(server.url()));
    ASSERT_TRUE(server.WaitForLines(1));
    ASSERT_TRUE(Eventually([&] { return sender.pending() == 0; }));
    // Checked once the queue is empty, so the old hit cannot still be on its way.
    EXPECT_EQ(server.Lines().size(), 1u);
    EXPECT_EQ(Fields(server.Lines()[0])["cd"], "new");
    EXPECT_EQ(sender.dropped(), 1u);
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Hit(const std::string& payload, std::int64_t t) {
    return R"({"p": ")" + payload + R"(", "t": )" + std::to_string(t) + "}";
}
std::string HitLine(const std::string& payload, std::int64_t t) { return Hit(payload, t) + "\n"; }

// A journal of hits cd=0 ... cd=(n-1), queued now.
std::string Journal(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += HitLine("cd=" + std::to_string(i), NowMs());
    return text;
}

TEST_F(SenderTest, AQueueFileOverCapacityIsReadAsItsNewestHitsAndWrittenBackTrimmed) {
    std::string earlier = R"({"hits": [)";  // the whole-queue form of earlier versions
    for (int i = 0; i < 1500; ++i) earlier += std::string(i ? "," : "") + Hit("cd=" + std::to_string(i), NowMs());
    earlier += "]}";
    for (const std::string& file : {earlier, Journal(1500)}) {
        std::ofstream(dir / "queue.json") << file;
        LoopbackHttpServer down(false);
        engine::AnalyticsConfig config = Config(down.url());
        config.backoffStart = config.backoffMax = 60s;
        engine::GoogleAnalyticsSender sender(config);
        EXPECT_EQ(sender.pending(), 1000u);
        sender.Shutdown(10s);
        const std::string text = ReadText(config.queueFile);
        EXPECT_EQ(text.find("\"cd=499\""), std::string::npos);
        EXPECT_NE(text.find("\"cd=500\""), std::string::npos);
        EXPECT_NE(text.find("\"cd=1499\""), std::string::npos);
        EXPECT_LT(text.size(), file.size() * 3 / 4);
    }
}

// What a run left in the journal is what the next one sends, in order: hits
// another run already sent stay gone, and a line a crash cut short is dropped.
TEST_F(SenderTest, TheJournalIsReplayedAndALineTornByACrashIsDropped) {
    const std::int64_t now = NowMs();
    const std::string a = HitLine("cd=a", now), b = HitLine("cd=b", now), c = HitLine("cd=c", now);
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> sent;
    } cases[] = {
        {"appended hits", a + b + c, {"a", "b", "c"}},
        {"the last line torn", a + b + c.substr(0, c.size() / 2), {"a", "b"}},
        {"the last line without its end", a + b + c.substr(0, c.size() - 2), {"a", "b"}},
        {"the last line whole but for its newline", a + c.substr(0, c.size() - 1), {"a", "c"}},
        {"two sent", a + b + "{\"drop\": 2}\n" + c, {"c"}},
        {"more sent than there were", a + "{\"drop\": 5}\n" + b + c, {"b", "c"}},
        {"a bad drop and a bad line", a + "{\"drop\": -1}\n" + "garbage\n" + b, {"a", "b"}},
    };
    for (const auto& k : cases) {
        std::ofstream(dir / "queue.json") << k.file;
        LoopbackHttpServer down(false);
        engine::AnalyticsConfig config = Config(down.url());
        {
            // A hit of this run goes after the file's, on a line of its own, for the next run.
            engine::GoogleAnalyticsSender sender(config);
            sender.Enqueue("cd=new");
            ASSERT_TRUE(Eventually([&] { return sender.persisted() == k.sent.size() + 1; })) << k.name;
        }
        LoopbackHttpServer server;
        config.endpoint = server.url();
        engine::GoogleAnalyticsSender next(config);
        ASSERT_TRUE(server.WaitForLines(k.sent.size() + 1)) << k.name;
        ASSERT_TRUE(Eventually([&] { return next.pending() == 0; })) << k.name;
        std::vector<std::string> sent;
        for (const std::string& line : server.Lines()) sent.push_back(Fields(line)["cd"]);
        std::vector<std::string> expected = k.sent;
        expected.push_back("new");
        EXPECT_EQ(sent, expected) << k.name;
    }
}

// Sending a batch adds a line to the journal instead of writing the queue anew:
// the hits' lines stay as they are and each post adds a few bytes.
TEST_F(SenderTest, APostAppendsAFewBytesInsteadOfRewritingTheQueue) {
    const std::string journal = Journal(300);
    std::ofstream(dir / "queue.json") << journal;
    LoopbackHttpServer server;
    engine::AnalyticsConfig config = Config(server.url());
    engine::GoogleAnalyticsSender sender(config);
    ASSERT_TRUE(Eventually([&] { return sender.delivered() == 300 && sender.persisted() == 0; }));
    const std::string text = ReadText(config.queueFile);
    ASSERT_EQ(text.compare(0, journal.size(), journal), 0) << "the hits' lines were written anew";
    const std::size_t posts = sender.attempts();
    EXPECT_GE(posts, 15u);
    EXPECT_LE(text.size() - journal.size(), posts * 16) << text.substr(journal.size());

    // A clean stop compacts the journal to the hits still queued: none.
    sender.Shutdown(10s);
    EXPECT_EQ(ReadText(config.queueFile), "");
}

// Damaged queue files from outside: readable hits are kept, the rest left out,
// and nothing is undefined (a time beyond any integer, nesting beyond any queue).
TEST_F(SenderTest, UnreadableHitsInAQueueFileAreLeftOutAndTheRestKept) {
    const std::string now = std::to_string(NowMs());
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* name;
        std::string file;
        std::size_t kept;
    } cases[] = {
        {"a time beyond int64", R"({"hits": [{"p": "cd=a", "t": 1e300}, {"p": "cd=b", "t": )" + now + "}]}", 1},
        {"a time of -1e300", R"({"hits": [{"p": "cd=a", "t": -1e300}, {"p": "cd=b", "t": )" + now + "}]}", 1},
        {"a fractional time", R"({"hits": [{"p": "cd=a", "t": )" + now + ".5}]}", 1},
        {"no payload", R"({"hits": [{"t": )" + now + R"(}, {"p": 7, "t": )" + now + "}]}", 0},
        {"nested far too deep", R"({"hits": )" + deep + "}", 0},
        {"not an object", "[]", 0},
    };
    LoopbackHttpServer down(false);
    for (const auto& c : cases) {
        std::ofstream(dir / "queue.json") << c.file;
        engine::AnalyticsConfig config = Config(down.url());
        config.backoffStart = config.backoffMax = 60s;
        engine::GoogleAnalyticsSender sender(config);
        EXPECT_EQ(sender.pending(), c.kept) << c.name;
    }
}

// The queue is written through a temporary file of its own: a link planted at a
// predictable temporary name does not redirect the write.
TEST_F(SenderTest, ALinkAtTheOldTemporaryNameIsNotFollowed) {
    std::ofstream(dir / "victim") << "keep me";
    std::filesystem::create_symlink(dir / "victim", dir / "queue.json.tmp");
    LoopbackHttpServer down(false);
    engine::AnalyticsConfig config = Config(down.url());
    config.backoffStart = config.backoffMax = 60s;
    engine::GoogleAnalyticsSender sender(config);
    sender.Enqueue("cd=x");
    ASSERT_TRUE(Eventually([&] { return sender.persisted() == 1; }));
    sender.Shutdown(10s);
    EXPECT_EQ(ReadText(dir / "victim"), "keep me");
    EXPECT_NE(ReadText(config.queueFile).find("\"cd=x\""), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("queue.json.tmp-"), std::string::npos) << entry.path();
    }
}

// Told the network is down, the client queues its reports and posts none; they
// all go once the network is back.
TEST_F(SenderTest, OfflineReportsWaitInTheQueueUntilTheNetworkIsBack) {
    LoopbackHttpServer server;
    const ClientWorld world(dir, EndpointSettings(server.url()));
    engine::GoogleAnalytics client;

    engine::NetworkReachability::SetOverride(false);
    client.LogScreen("Offline 1");
    client.LogScreen("Offline 2");
    engine::GoogleAnalyticsSender* sender = engine::GoogleAnalytics::Sender();
    ASSERT_NE(sender, nullptr);
    ASSERT_TRUE(Eventually([&] { return sender->persisted() == 2; }));
    std::this_thread::sleep_for(100ms);  // time a post would have had
    EXPECT_EQ(server.requests(), 0);

    engine::NetworkReachability::SetOverride(std::nullopt);
    client.LogScreen("Online");
    ASSERT_TRUE(server.WaitForLines(3));
    EXPECT_EQ(Fields(server.Lines()[0])["cd"], "Offline%201");
    EXPECT_EQ(Fields(server.Lines()[2])["cd"], "Online");
}

// The client without a collector, and with the player opted out.
TEST_F(SenderTest, WithoutAnEndpointHitsGoToTheLogFileOnlyAndOptingOutSendsNothing) {
    // The second case does name an endpoint, so there optOut alone must keep the sender from being
    // created.
    const struct {
        const char* settings;
        bool logged;
    } cases[] = {
        {R"({"analytics": {"endpoint": ""}})", true},
        {R"({"analytics": {"endpoint": "http://127.0.0.1:1/batch", "optOut": true}})", false},
    };
    for (const auto& c : cases) {
        // Clears away the first case's log file, which would otherwise make the opted-out case
        // look as if it had logged.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content");
        std::ofstream(dir / "content" / "settings.json") << c.settings;
        engine::World world;
        world.SetContentDir(dir / "content");
        engine::SettingsFile::Reload();
        engine::Application::SetDataPath(dir / "data");
        engine::GoogleAnalytics client;
        client.LogScreen("Main Menu");
        EXPECT_EQ(engine::GoogleAnalytics::Sender(), nullptr) << c.settings;
        std::ifstream in(dir / "data" / engine::GoogleAnalytics::kLogFile);
        std::string line;
        // A missing file and an empty one both make getline fail, so either counts as nothing
        // logged.
        EXPECT_EQ(static_cast<bool>(std::getline(in, line)), c.logged) << c.settings;
        if (c.logged) {
            EXPECT_EQ(Fields(line)["cd"], "Main%20Menu");
        }
        // The queue file belongs to the sender, so without a sender there must not be one, even
        // when the hit was logged.
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / engine::GoogleAnalytics::kQueueFile)) << c.settings;
    }
    engine::SettingsFile::Reload();
    engine::Application::SetDataPath({});
}

// Without a collector: the local log moves aside when full, and a link in its
// place is not followed.
TEST_F(SenderTest, TheLocalLogIsKeptToTwoFilesAndNeverWrittenThroughALink) {
    std::filesystem::create_directories(dir / "content");
    std::ofstream(dir / "content" / "settings.json") << R"({"analytics": {"endpoint": ""}})";
    engine::World world;
    world.SetContentDir(dir / "content");
    engine::SettingsFile::Reload();
    const std::filesystem::path data = dir / "data";
    const std::filesystem::path log = data / engine::GoogleAnalytics::kLogFile;
    engine::Application::SetDataPath(data);
    std::filesystem::create_directories(data);
    engine::GoogleAnalytics client;

    std::ofstream(log) << std::string(engine::GoogleAnalytics::kMaxLogBytes, 'x');
    client.LogScreen("Full");
    EXPECT_EQ(std::filesystem::file_size(log.string() + ".1"), engine::GoogleAnalytics::kMaxLogBytes);
    const std::string fresh = ReadText(log);
    EXPECT_EQ(Fields(fresh)["cd"], "Full");
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 1);
    client.LogScreen("Second");
    EXPECT_NE(ReadText(log).find("cd=Second"), std::string::npos);

    std::filesystem::remove(log);
    std::ofstream(dir / "victim") << "keep me";
    std::filesystem::create_symlink(dir / "victim", log);
    engine::Log::SetEcho(false);
    client.LogScreen("Linked");
    engine::Log::SetEcho(true);
    EXPECT_EQ(ReadText(dir / "victim"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(log));

    engine::SettingsFile::Reload();
    engine::Application::SetDataPath({});
}

}  // namespace
}  // namespace roomy_test
