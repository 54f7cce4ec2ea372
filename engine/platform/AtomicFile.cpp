#include "engine/platform/detail/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

std::string ErrnoText(int code) { return std::strerror(code); }

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in `dir` survive a power cut.
bool SyncFolder(const std::filesystem::path& dir, int& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // Some file systems cannot sync a folder at all; that is not a failed write.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) error = errno;
    ::close(fd);
    return ok;
}

}  // namespace

std::string TemporaryPrefix(const std::filesystem::path& path) { return path.string() + ".tmp-"; }

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error, bool sync) {
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0) {
        if (!S_ISREG(target.st_mode)) {
            error = path.string() + " is not a regular file; it is left as it is";
            return false;
        }
    } else if (errno != ENOENT) {
        error = "cannot look at " + path.string() + ": " + ErrnoText(errno);
        return false;
    }

    std::string name = TemporaryPrefix(path) + "XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file next to " + path.string() + ": " + ErrnoText(errno);
        return false;
    }
    const std::string temp(buffer.data());
    auto fail = [&](const std::string& what, int code) {
        error = what + " " + temp + ": " + ErrnoText(code);
        ::unlink(temp.c_str());
        return false;
    };
    // mkostemp makes the file private; these files are the player's own, not secrets.
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes) || (sync && ::fsync(fd) != 0)) {
        const int code = errno;
        ::close(fd);
        return fail("cannot write", code);
    }
    if (::close(fd) != 0) return fail("cannot close", errno);
    // Checked once more right before the rename, so a link or folder put there meanwhile is not replaced either.
    if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        ::unlink(temp.c_str());
        error = path.string() + " is not a regular file; it is left as it is";
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename", errno);
    if (sync) {
        std::filesystem::path dir = path.parent_path();
        if (dir.empty()) dir = ".";
        int code = 0;
        if (!SyncFolder(dir, code)) {
            error = "cannot sync folder " + dir.string() + ": " + ErrnoText(code);
            return false;
        }
    }
    return true;
}

}  // namespace engine
