#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr int kFileVersion = 1;
// Enough names for many unreadable files within the same second.
constexpr int kMaxAsideAttempts = 1000;

std::string ErrnoText(int error) { return std::strerror(error); }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// Reads the whole file; on failure returns false with errno in `error`.
bool ReadAll(int fd, std::string& out, int& error) {
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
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
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // Some file systems cannot sync a folder at all; that is not a failed save.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) error = errno;
    ::close(fd);
    return ok;
}

// Renames `from` to `to` only if nothing is at `to`. Returns 0, or an errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: check, then rename.
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || ec) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Checks the document and fills `values`; returns an empty string or the reason it is unusable.
std::string Decode(const Json& doc, std::map<std::string, int>& values) {
    if (!doc.is_object()) return "is not a JSON object";
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return "has no version number";
    if (version->get<std::int64_t>() != kFileVersion) {
        return "has version " + version->dump() + ", expected " + std::to_string(kFileVersion);
    }
    auto stored = doc.find("values");
    if (stored == doc.end() || !stored->is_object()) return "has no \"values\" object";
    for (const auto& [key, value] : stored->items()) {
        bool fits = false;
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        } else if (value.is_number_integer()) {
            auto v = value.get<std::int64_t>();
            fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        } else {
            return "holds a value that is not an integer under \"" + key + "\"";
        }
        if (!fits) return "holds an integer outside the 32-bit range under \"" + key + "\"";
        values[key] = static_cast<int>(value.get<std::int64_t>());
    }
    return {};
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    DataDirectory::Ensure(FolderOf(file_));
    Load();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted) {
        changed_ = true;
    } else if (it->second != value) {
        it->second = value;
        changed_ = true;
    }
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) changed_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed_ = true;
}

void PreferenceStore::Load() {
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // First run, or the folder is missing and will be reported when saving.
        if (errno == ENOENT || errno == ENOTDIR) return;
        KeepAside("cannot be opened: " + ErrnoText(errno));
        return;
    }
    std::string text;
    int readError = 0;
    bool read = ReadAll(fd, text, readError);
    ::close(fd);
    if (!read) {
        KeepAside("cannot be read: " + ErrnoText(readError));
        return;
    }
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        KeepAside("is not valid JSON");
        return;
    }
    std::map<std::string, int> loaded;
    if (std::string reason = Decode(doc, loaded); !reason.empty()) {
        KeepAside(reason);
        return;
    }
    values_ = std::move(loaded);
}

void PreferenceStore::KeepAside(const std::string& reason) {
    values_.clear();
    changed_ = false;
    const std::string head = "Preferences file " + file_.string() + " " + reason;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string base = file_.string() + ".unreadable-" + std::to_string(now);
    int error = EEXIST;
    std::string aside;
    for (int attempt = 0; attempt < kMaxAsideAttempts && error == EEXIST; ++attempt) {
        aside = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        error = RenameNoReplace(file_, aside);
    }
    if (error != 0) {
        saveBlocked_ = true;
        Log::Error(head + "; it could not be kept aside (" + ErrnoText(error) +
                   ") and will not be saved over; starting from defaults");
        return;
    }
    int syncError = 0;
    SyncFolder(FolderOf(file_), syncError);
    Log::Error(head + "; kept aside as " + aside + "; starting from defaults");
}

bool PreferenceStore::Save() { return SaveNow(/*logRepeats=*/true); }

void PreferenceStore::SaveIfChanged() { SaveNow(/*logRepeats=*/false); }

bool PreferenceStore::SaveNow(bool logRepeats) {
    if (!changed_) return true;
    if (file_.empty()) {
        changed_ = false;
        return true;
    }
    std::string error;
    if (saveBlocked_) {
        std::error_code ec;
        if (std::filesystem::exists(file_, ec) || ec) {
            error = "the unreadable file is still in place";
        } else {
            saveBlocked_ = false;
        }
    }
    if (error.empty() && Write(error)) {
        changed_ = false;
        lastSaveError_.clear();
        return true;
    }
    if (logRepeats || error != lastSaveError_) {
        Log::Error("Cannot save preferences to " + file_.string() + ": " + error);
    }
    lastSaveError_ = error;
    return false;
}

bool PreferenceStore::Write(std::string& error) const {
    const std::filesystem::path dir = FolderOf(file_);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }

    Json doc = {{"version", kFileVersion}, {"values", values_}};
    // Keys come from game code; replace invalid UTF-8 rather than throw mid-save.
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    // A fixed name: a temporary file left by a killed process is reused, not piled up.
    const std::filesystem::path temp = file_.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
        return false;
    }
    auto fail = [&](const std::string& what, int code) {
        error = what + " " + temp.string() + ": " + ErrnoText(code);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd, text)) {
        int code = errno;
        ::close(fd);
        return fail("cannot write", code);
    }
    if (::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        return fail("cannot sync", code);
    }
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("cannot rename", errno);
    int syncError = 0;
    if (!SyncFolder(dir, syncError)) {
        error = "cannot sync folder " + dir.string() + ": " + ErrnoText(syncError);
        return false;
    }
    return true;
}

}  // namespace engine
