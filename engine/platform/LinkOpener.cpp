/*
 * Hands links to an outside program, xdg-open unless another command is set, without waiting for
 * it. Open() checks the link, then only records it in a headless run or else starts the opener.
 * The outcome comes later: Reap() collects ended children and puts the links that failed into the
 * list that also takes refused and unstartable ones. TakeFailures() empties that list but does not
 * reap, so call Reap() first to get the latest results.
 */
#include "engine/platform/detail/LinkOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

extern char** environ;

namespace engine {
namespace {

struct OpenerState {
    std::vector<std::string> command{"xdg-open"};
    std::vector<LinkOpener::OpenedLink> history;
    // A started opener not yet collected; the url is kept so that a bad exit can be tied to its
    // link.
    struct Running {
        pid_t pid;
        std::string url;
    };
    std::vector<Running> running;
    std::vector<std::string> failed;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Control characters would break the one-line log entry; show them escaped.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool Launch(const std::string& url, pid_t& pid, int& error) {
    const std::vector<std::string>& command = State().command;
    if (command.empty()) {
        error = ENOENT;  // never run the link itself as the program
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    // The link goes last, after the command's own arguments. argv only points into these strings,
    // so they must stay unchanged until the spawn call returns.
    argv.push_back(const_cast<char*>(url.c_str()));
    argv.push_back(nullptr);

    // The opener should not inherit the game's blocked or ignored signals.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the signal mask and the default set above are ignored.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // posix_spawnp returns the error number instead of setting errno, and looks argv[0] up in
    // PATH.
    error = ::posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    return error == 0;
}

}  // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;  // not part of a well-formed link
    }
    std::size_t colon = url.find(':');
    // An empty link ends here too, before url[0] is read.
    if (colon == std::string_view::npos || colon == 0) return false;
    // A scheme starts with a letter; this also keeps the opener from getting an argument that
    // begins with a dash and reads as an option.
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    const std::string scheme = Lower(url.substr(0, colon));
    // Still holds the slashes: a rest of just "//" has size 2 and is refused below, while "//a"
    // passes.
    std::string_view rest = url.substr(colon + 1);
    // amzn: the Amazon Appstore's own app-page links.
    if (scheme == "http" || scheme == "https" || scheme == "amzn") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool LinkOpener::Open(const std::string& url) {
    // Collecting here keeps ended openers from piling up as zombies when nothing else calls
    // Reap().
    Reap();
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open link \"" + Printable(url) +
                     "\": only http, https, amzn and mailto links are opened");
        State().failed.push_back(Printable(url));
        return false;
    }
    OpenerState& s = State();
    // Placed after the check, so a headless run refuses the same links as a windowed one. The
    // false in the history marks a link that was not launched.
    if (Application::headless()) {
        Log::Info("Open URL: " + url);
        s.history.push_back({url, false});
        return true;
    }
    pid_t pid = 0;
    int error = 0;
    if (!Launch(url, pid, error)) {
        const std::string opener = s.command.empty() ? std::string("(none)") : s.command.front();
        Log::Error("Cannot open link " + url + " with " + opener + ": " + std::strerror(error));
        s.failed.push_back(url);
        return false;
    }
    s.running.push_back({pid, url});
    s.history.push_back({url, true});
    return true;
}

const std::vector<LinkOpener::OpenedLink>& LinkOpener::History() { return State().history; }

void LinkOpener::ClearHistory() { State().history.clear(); }

void LinkOpener::SetOpenerCommand(std::vector<std::string> command) { State().command = std::move(command); }

std::size_t LinkOpener::Reap() {
    OpenerState& s = State();
    // Only our own children, by pid: waiting on any child would steal other code's.
    auto done = [&s](const OpenerState::Running& r) {
        int status = 0;
        // WNOHANG gives 0 while the child still runs; neither test below matches then, and the
        // entry stays.
        const pid_t got = ::waitpid(r.pid, &status, WNOHANG);
        // A child ended by a signal has no exit status to read, so it counts as a failure too.
        if (got == r.pid) {
            // xdg-open says so by its status when no browser or handler took the link.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) s.failed.push_back(r.url);
            return true;
        }
        // ECHILD: already collected, e.g. SIGCHLD is ignored and the kernel reaped it.
        return got < 0 && errno != EINTR;
    };
    // remove_if calls done once per entry, so one failed child adds its link once.
    s.running.erase(std::remove_if(s.running.begin(), s.running.end(), done), s.running.end());
    return s.running.size();
}

// The exchange leaves an empty list behind, so a failure is handed out only once.
std::vector<std::string> LinkOpener::TakeFailures() { return std::exchange(State().failed, {}); }

}  // namespace engine
