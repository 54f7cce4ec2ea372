/*
 * Checks which links may be opened, how they reach an external opener program and how failures
 * come back. Open vets the link, starts a child process and returns without waiting; Reap later
 * collects the children that have exited, and links that failed are handed out by TakeFailures. A
 * small shell command replaces the real opener and writes the link it received to a marker file.
 * History, failures and the opener command are static, so SetUp and TearDown both reset them.
 */
#include "engine/platform/detail/LinkOpener.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/ScratchDir.h"
#include "tests/support/ScopedApplicationSettings.h"

namespace roomy_test {
namespace {

using engine::Application;
using engine::LinkOpener;
using engine::Log;
using test_files::ReadBytes;

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        LinkOpener::ClearHistory();
        LinkOpener::TakeFailures();
        Application::SetHeadless(false);
        // A stand-in opener that records the link it was given, and nothing else.
        LinkOpener::SetOpenerCommand({"/bin/sh", "-c", "printf '%s' \"$0\" >> \"$ROOMY_TEST_MARKER\""});
        ::setenv("ROOMY_TEST_MARKER", marker.c_str(), 1);
    }
    void TearDown() override {
        // Must come before the wait: a test that failed before opening its gate would otherwise
        // hold up teardown until the deadline.
        test_files::WriteBytes(dir / "gate", "");  // lets any waiting stand-in finish
        // Reaping can record new failures, so it has to finish before the history and failures are
        // cleared.
        WaitForOpeners();
        LinkOpener::SetOpenerCommand({"xdg-open"});
        LinkOpener::ClearHistory();
        LinkOpener::TakeFailures();
        ::unsetenv("ROOMY_TEST_MARKER");
        ::unsetenv("ROOMY_TEST_GATE");
        Log::SetEcho(true);
    }

    // Polls until every opener has exited; a deadline keeps a hung child from hanging the test.
    static bool WaitForOpeners() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Reap returns how many openers are still running, so 0 means all have been collected.
        while (LinkOpener::Reap() != 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            const timespec pause{0, 5'000'000};
            ::nanosleep(&pause, nullptr);
        }
        return true;
    }

    ScopedApplicationSettings application;  // the tests switch headless mode
    test_files::ScratchDir dir;
    // Built from dir, so it has to be declared after it.
    std::filesystem::path marker = dir / "opened";
};

struct LinkCase {
    const char* name;
    std::string url;
    bool allowed;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkRule : public LinkOpenerTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkRule, OnlyWebAndMailLinksAreOpened) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed);
    // Allowed links are checked against the rule only; the rest of the test is about refusal.
    if (c.allowed) return;

    const std::size_t since = Log::NextSequence();
    EXPECT_FALSE(LinkOpener::Open(c.url));
    EXPECT_EQ(Log::NextSequence(), since + 1);
    const std::string& line = Log::Lines().back().text;
    // The newline row carries text that looks like a log entry of its own; the refusal must stay
    // on one line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("Refused"), std::string::npos) << line;
    EXPECT_TRUE(LinkOpener::History().empty());
    // Gives an opener started by mistake time to leave its marker; without the wait the next check
    // could pass too early.
    ASSERT_TRUE(WaitForOpeners());
    EXPECT_FALSE(std::filesystem::exists(marker)) << "an opener ran for " << c.url;
}

// The scheme is compared as a whole and without regard to case, so HTTPS passes and httpx does
// not. Web links need // and a host, mail links need something after the colon, and a space or
// newline rules a link out.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkRule,
    ::testing::Values(
        LinkCase{"Https", "https://example.org", true}, LinkCase{"HttpWithPath", "http://example.org/a/b?c=d#e", true},
        LinkCase{"UpperCaseScheme", "HTTPS://EXAMPLE.ORG", true},
        LinkCase{"Mailto", "mailto:support@example.org", true}, LinkCase{"File", "file:///etc/passwd", false},
        LinkCase{"Javascript", "javascript:alert(1)", false}, LinkCase{"Data", "data:text/html,<b>x</b>", false},
        LinkCase{"Ftp", "ftp://example.org", false}, LinkCase{"NoScheme", "example.org", false},
        LinkCase{"PathOnly", "/usr/bin/xterm", false}, LinkCase{"OptionLike", "--help", false},
        LinkCase{"Empty", "", false}, LinkCase{"EmptyScheme", "://example.org", false},
        LinkCase{"HttpWithoutHost", "http:", false}, LinkCase{"HttpWithoutSlashes", "https:example.org", false},
        LinkCase{"EmptyMailto", "mailto:", false}, LinkCase{"Space", "https://example.org/a b", false},
        LinkCase{"Newline", "https://example.org/\nOpen URL: x", false},
        LinkCase{"SchemeLookalike", "httpx://example.org", false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST_F(LinkOpenerTest, HeadlessModeLogsTheLinkInsteadOfStartingAnOpener) {
    Application::SetHeadless(true);
    const std::size_t since = Log::NextSequence();

    EXPECT_TRUE(LinkOpener::Open("https://example.org"));

    EXPECT_TRUE(Log::Contains("Open URL: https://example.org", since));
    EXPECT_EQ(Log::NextSequence(), since + 1);
    // No child is running and none ran: nothing to reap, nothing recorded by the stand-in.
    EXPECT_EQ(LinkOpener::Reap(), 0u);
    EXPECT_FALSE(std::filesystem::exists(marker));
    ASSERT_EQ(LinkOpener::History().size(), 1u);
    EXPECT_EQ(LinkOpener::History()[0].url, "https://example.org");
    // A headless open counts as a success and enters the history, but is marked as not launched.
    EXPECT_FALSE(LinkOpener::History()[0].launched);
}

TEST_F(LinkOpenerTest, TheOpenerGetsTheLinkAsOneUnexpandedArgument) {
    // Shell syntax in a link must reach the opener as plain text.
    const std::string tricky = "https://example.org/a?b=1&c=$(id)`id`;x='y'|z\"w";
    const std::size_t since = Log::NextSequence();

    ASSERT_TRUE(LinkOpener::Open(tricky));
    ASSERT_TRUE(WaitForOpeners());

    // With sh -c, the first argument after the script becomes $0, so the marker holds the whole
    // link only if it arrived as one argument. printf '%s' adds no newline, which allows an exact
    // comparison.
    EXPECT_EQ(ReadBytes(marker), tricky);
    EXPECT_EQ(Log::NextSequence(), since);
    ASSERT_EQ(LinkOpener::History().size(), 1u);
    EXPECT_TRUE(LinkOpener::History()[0].launched);
}

TEST_F(LinkOpenerTest, OpenersAreReapedWithoutBlocking) {
    // Openers that wait until the test opens the gate.
    const std::filesystem::path gate = dir / "gate";
    ::setenv("ROOMY_TEST_GATE", gate.c_str(), 1);
    LinkOpener::SetOpenerCommand(
        {"/bin/sh", "-c",
         "while [ ! -e \"$ROOMY_TEST_GATE\" ]; do sleep 0.01; done; printf '%s' \"$0\" >> \"$ROOMY_TEST_MARKER\""});
    ASSERT_TRUE(LinkOpener::Open("https://example.org/1"));
    ASSERT_TRUE(LinkOpener::Open("https://example.org/2"));
    // Open returned while both still wait, and reaping does not wait for them either.
    EXPECT_EQ(LinkOpener::Reap(), 2u);
    // No marker yet proves that both openers are still held at the gate.
    EXPECT_FALSE(std::filesystem::exists(marker));
    test_files::WriteBytes(gate, "");
    ASSERT_TRUE(WaitForOpeners());
    const std::string recorded = ReadBytes(marker);
    // The two openers finish in no fixed order, so the test looks for each link instead of
    // comparing the whole text.
    EXPECT_NE(recorded.find("https://example.org/1"), std::string::npos);
    EXPECT_NE(recorded.find("https://example.org/2"), std::string::npos);
}

TEST_F(LinkOpenerTest, AMissingOpenerIsAnErrorLine) {
    LinkOpener::SetOpenerCommand({"/nonexistent/roomy-opener"});
    const std::size_t since = Log::NextSequence();
    // A program that cannot be started is noticed by Open itself, with no reaping needed, and the
    // link does not enter the history.
    EXPECT_FALSE(LinkOpener::Open("https://example.org"));
    EXPECT_EQ(Log::CountErrors(since), 1u);
    EXPECT_TRUE(LinkOpener::History().empty());
}

struct FailureCase {
    const char* name;
    std::vector<std::string> opener;
    bool fails;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LinkFailure : public LinkOpenerTest, public ::testing::WithParamInterface<FailureCase> {};

// xdg-open with no browser to hand the link to exits with a failure some time
// after it started: the link is reported once, when the opener is reaped.
TEST_P(LinkFailure, ALinkNoOpenerTookIsReportedOnce) {
    const FailureCase& c = GetParam();
    LinkOpener::SetOpenerCommand(c.opener);
    const std::string url = "https://roomy.example.org/rate";
    // The result is not checked because it differs between rows: a missing program fails here,
    // while the others start and fail only when they exit.
    LinkOpener::Open(url);
    ASSERT_TRUE(WaitForOpeners());
    const std::vector<std::string> failed = LinkOpener::TakeFailures();
    if (c.fails) {
        EXPECT_EQ(failed, std::vector<std::string>{url});
    } else {
        EXPECT_TRUE(failed.empty());
    }
    // Taking the failures also empties the list, so the same link is not reported twice.
    EXPECT_TRUE(LinkOpener::TakeFailures().empty());
}

// The killed row ends its own shell with a signal ($$ is the shell's process id), so it has no
// exit code; that must count as a failure just like exit 3.
INSTANTIATE_TEST_SUITE_P(Openers, LinkFailure,
                         ::testing::Values(FailureCase{"opened", {"/bin/sh", "-c", "exit 0"}, false},
                                           FailureCase{"no_browser", {"/bin/sh", "-c", "exit 3"}, true},
                                           FailureCase{"killed", {"/bin/sh", "-c", "kill -9 $$"}, true},
                                           FailureCase{"no_opener_program", {"/nonexistent/roomy-opener"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkOpenerTest, ARefusedLinkIsReportedToo) {
    EXPECT_FALSE(LinkOpener::Open("file:///etc/passwd"));
    // No wait is needed, as a refused link never starts a child and is recorded during Open.
    EXPECT_EQ(LinkOpener::TakeFailures(), std::vector<std::string>{"file:///etc/passwd"});
}

}  // namespace
}  // namespace roomy_test
