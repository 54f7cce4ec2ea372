/*
 * Keeps a random id of 32 lower-case hex digits in a file in the data folder. Get() returns the id
 * in memory if there is one, else reads the file, and when that gives no well-formed id it makes
 * one with Generate() and tries to write it. A failed write is logged, and the new id is still
 * returned for this run.
 */
#include "engine/platform/detail/DeviceId.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/detail/AtomicFile.h"
#include "engine/platform/detail/DataDirectory.h"

namespace engine {
namespace {

constexpr std::size_t kHexDigits = 32;
// Longer than any id plus a newline: a bigger file is not ours.
constexpr std::size_t kMaxFileSize = 256;

// Missing is the ordinary first run and needs no warning; Unreadable means a file was there, or
// could not be ruled out.
enum class ReadResult { Missing, Unreadable, Read };

ReadResult ReadSmallFile(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return ReadResult::Missing;
    std::ifstream in(file, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    // One byte past the limit, so a 300-byte file gives 257 bytes here and Get() can tell that it
    // is too big.
    out.resize(kMaxFileSize + 1);
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // A file shorter than the buffer sets eof and fail but not bad, so only bad counts as an
    // error; gcount() then gives the true length.
    if (in.bad()) return ReadResult::Unreadable;
    out.resize(static_cast<std::size_t>(in.gcount()));
    return ReadResult::Read;
}

}  // namespace

DeviceId::DeviceId(std::filesystem::path dataDirectory) : file_(std::move(dataDirectory) / kFileName) {}

const std::string& DeviceId::Get() {
    if (!id_.empty()) return id_;
    std::string text;
    ReadResult result = ReadSmallFile(file_, text);
    if (result == ReadResult::Read) {
        // One trailing newline is allowed: people edit this file by hand.
        std::string id = text;
        // Only one is removed: 32 digits and two newlines leave 33 characters, which
        // IsWellFormed() refuses.
        if (!id.empty() && id.back() == '\n') id.pop_back();
        if (text.size() <= kMaxFileSize && IsWellFormed(id)) {
            id_ = id;
            return id_;
        }
    }
    // Set before the write, so later calls return the same id even if the file cannot be saved.
    id_ = Generate();
    std::string writeError;
    bool written = DataDirectory::Ensure(file_.parent_path()) && WriteFileAtomically(file_, id_ + "\n", writeError);
    if (result == ReadResult::Missing) {
        // An empty writeError means Ensure() failed, and it has already logged why.
        if (!written && !writeError.empty()) {
            Log::Error("Cannot write device id to " + file_.string() + ": " + writeError);
        }
        return id_;
    }
    const char* what = result == ReadResult::Unreadable ? "could not be read" : "was malformed";
    Log::Warning("Device id file " + file_.string() + " " + what +
                 (written ? "; replaced with a new id" : "; using a new id for this run only: " + writeError));
    return id_;
}

std::string DeviceId::Generate() {
    std::random_device device;
    std::string id;
    id.reserve(kHexDigits);
    static constexpr char kHex[] = "0123456789abcdef";
    // random_device yields 32 bits a call on Linux; four calls make 128 bits.
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        // Highest nibble first: 0x1A2B3C4D adds "1a2b3c4d", leading zeros included, so each word
        // gives exactly eight digits.
        for (int nibble = 7; nibble >= 0; --nibble) id += kHex[(bits >> (nibble * 4)) & 0xF];
    }
    return id;
}

bool DeviceId::IsWellFormed(const std::string& id) {
    if (id.size() != kHexDigits) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace engine
