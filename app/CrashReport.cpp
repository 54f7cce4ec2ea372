#include "app/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

#include "engine/core/Log.h"

#ifndef ROOMY_VERSION
#define ROOMY_VERSION "unknown"
#endif

namespace roomy::crash_report {
namespace {

// Everything the handler needs is made beforehand: a signal handler may not
// allocate, lock or format through the C++ library.
bool installed = false;
std::string header;           // version and command line
char folder[4096] = {0};      // where reports go; empty until the host chose it
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void WriteText(int fd, const char* text) { (void)!::write(fd, text, std::strlen(text)); }

void WriteNumber(int fd, unsigned long value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 24);
    char out[24];
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    (void)!::write(fd, out, static_cast<std::size_t>(n));
}

// The last part of this run's log, read back from its file.
void CopyLogTail(int to) {
    const int log = engine::Log::FileDescriptor();
    if (log < 0) return;
    struct stat info {};
    if (::fstat(log, &info) != 0) return;
    constexpr off_t kTail = 8192;
    off_t at = info.st_size > kTail ? info.st_size - kTail : 0;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::pread(log, buffer, sizeof buffer, at);
        if (n <= 0) break;
        (void)!::write(to, buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

void OnFatalSignal(int signal) {
    // Only the first fatal signal reports; a second one (from inside here) ends the run.
    static volatile sig_atomic_t reporting = 0;
    if (!reporting && folder[0] != '\0') {
        reporting = 1;
        char path[sizeof folder + 64];
        std::strcpy(path, folder);
        std::strcat(path, "/crash-");
        char stamp[24];
        int n = 0;
        unsigned long t = static_cast<unsigned long>(std::time(nullptr));
        do {
            stamp[n++] = static_cast<char>('0' + t % 10);
            t /= 10;
        } while (t > 0 && n < 23);
        char* end = path + std::strlen(path);
        for (int i = 0; i < n; ++i) *end++ = stamp[n - 1 - i];
        std::strcpy(end, ".txt");
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            WriteText(fd, header.c_str());
            WriteText(fd, "signal: ");
            WriteText(fd, sigabbrev_np(signal) ? sigabbrev_np(signal) : "?");
            WriteText(fd, " (");
            WriteNumber(fd, static_cast<unsigned long>(signal));
            WriteText(fd, ")\n\nthe end of the log:\n");
            CopyLogTail(fd);
            WriteText(fd, "\nstack:\n");
            void* frames[64];
            backtrace_symbols_fd(frames, backtrace(frames, 64), fd);
            ::close(fd);
            WriteText(STDERR_FILENO, "roomy: a fatal error ended the game; a report for the developers is in ");
            WriteText(STDERR_FILENO, path);
            WriteText(STDERR_FILENO, "\n");
        }
    }
    // The default action then ends the process as the signal would have.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void Install(int argc, char** argv) {
    header = "Roomy crash report\nversion: " ROOMY_VERSION "\ncommand line:";
    for (int i = 0; i < argc; ++i) header += std::string(" ") + argv[i];
    header += "\n";
    // backtrace() loads libgcc on first use, which is no thing to do inside a handler.
    void* warm[1];
    (void)backtrace(warm, 1);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
    installed = true;
}

void UseFolder(const std::filesystem::path& dataDir) {
    if (!installed) return;
    const std::string text = dataDir.string();
    if (text.size() >= sizeof folder) return;
    std::memcpy(folder, text.c_str(), text.size() + 1);
    if (!engine::Log::SetFile(dataDir / kRunLogFile, kRunLogBytes)) {
        engine::Log::Warning("Cannot keep this run's log in " + (dataDir / kRunLogFile).string());
    }
}

}  // namespace roomy::crash_report
