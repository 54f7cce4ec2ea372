#pragma once
// Opens web and mail links with the desktop's opener (xdg-open). The opener is a
// child process started from an argument vector, never through a shell; it is
// not waited for: finished openers are reaped on later calls.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkOpener {
public:
    struct OpenedLink {
        std::string url;
        bool launched;  // false when headless mode only logged it
    };

    // Opens http:, https:, amzn: and mailto: links; anything else is refused with one
    // log line. In headless mode (Application::headless()) the link is logged as
    // "Open URL: <url>" and no process starts. Returns true when the link was
    // accepted and, outside headless mode, the opener started.
    static bool Open(const std::string& url);
    static bool IsAllowed(std::string_view url);

    // Links accepted by Open() since the start or the last ClearHistory(), oldest first.
    static const std::vector<OpenedLink>& History();
    static void ClearHistory();

    // The opener's argument vector; the link is appended as the last argument.
    // Default {"xdg-open"}. Tests point it at a harmless program.
    static void SetOpenerCommand(std::vector<std::string> command);

    // Collects openers that have exited, without blocking. Returns how many still run.
    static std::size_t Reap();
    // Links that did not open since the last call, oldest first: refused, the opener
    // not started, or the opener ended with a failure (no browser took the link),
    // which Reap() finds. The host tells the player about each.
    static std::vector<std::string> TakeFailures();
};

}  // namespace engine
