/*
 * Reads a whole regular file into a string, up to a byte limit given by the caller. Type and size
 * are checked on the opened descriptor, so what was measured is what gets read, even if the path
 * is replaced meanwhile. Failures return false with a phrase in the error string, and each exit
 * after a successful open closes the descriptor.
 */
#include "engine/core/detail/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool ReadContentFile(const std::filesystem::path& file, std::string& text, std::string& error,
                     std::uintmax_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open the file";
        if (errno != ENOENT) error += std::string(" (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "is not a regular file";
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        ::close(fd);
        error = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                " a content file may be";
        return false;
    }
    text.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        // A signal arrived before any byte was read; the same request is made again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
        if (n == 0) break;  // shrank meanwhile: what is there is the file
        done += static_cast<std::size_t>(n);
    }
    // Cuts the zero bytes left by the first resize if the file ended early.
    text.resize(done);
    ::close(fd);
    return true;
}

}  // namespace engine
