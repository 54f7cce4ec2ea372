#include "engine/platform/detail/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/detail/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/detail/AtomicFile.h"
#include "engine/platform/detail/DataDirectory.h"
#include "engine/platform/detail/PreferenceSalvage.h"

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

// Makes a rename in `dir` survive a power cut.
bool SyncFolder(const std::filesystem::path& dir, int& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // Some file systems cannot sync a folder at all; that is not a failure.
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

std::string FileText(const std::map<std::string, int>& values) {
    Json doc = {{"version", kFileVersion}, {"values", values}};
    // Keys come from game code; replace invalid UTF-8 rather than throw mid-save.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Creates the folder when it went missing, then writes through a temporary file.
bool WritePreferences(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const std::filesystem::path dir = FolderOf(file);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    return WriteFileAtomically(file, text, error);
}

struct BadValue {
    std::string key;
    std::string value;  // as JSON text, cut short
    const char* why;
};

// Checks the document's shape and fills `values` with every usable entry, listing
// the others in `bad`; returns an empty string or the reason the whole file is unusable.
std::string Decode(const Json& doc, std::map<std::string, int>& values, std::vector<BadValue>& bad) {
    if (!doc.is_object()) return "is not a JSON object";
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return "has no version number";
    if (version->get<std::int64_t>() != kFileVersion) {
        return "has version " + JsonExcerpt(*version) + ", expected " + std::to_string(kFileVersion);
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
            bad.push_back({key, JsonExcerpt(value), "not an integer"});
            continue;
        }
        if (!fits) {
            bad.push_back({key, JsonExcerpt(value), "outside the 32-bit range"});
            continue;
        }
        values[key] = static_cast<int>(value.get<std::int64_t>());
    }
    return {};
}

}  // namespace

// Writes the texts handed to it, one at a time, on a thread of its own. It never
// logs (the log belongs to the main thread): results wait to be collected.
class PreferenceStore::Writer {
public:
    struct Result {
        std::uint64_t generation;
        std::string error;  // empty when the file was written
    };

    explicit Writer(std::filesystem::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();  // a write in flight is finished first
    }

    // False while the previous write is still in flight.
    bool HandOver(std::map<std::string, int> values, std::uint64_t generation) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (busy_) return false;
            busy_ = true;
            job_ = Job{std::move(values), generation};
        }
        wake_.notify_all();
        return true;
    }
    std::optional<Result> TakeResult() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<Result> result = std::move(result_);
        result_.reset();
        return result;
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !busy_; });
    }

private:
    struct Job {
        std::map<std::string, int> values;
        std::uint64_t generation;
    };

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || job_.has_value(); });
            if (!job_) return;
            Job job = std::move(*job_);
            job_.reset();
            lock.unlock();
            std::string error;
            WritePreferences(file_, FileText(job.values), error);
            lock.lock();
            result_ = Result{job.generation, std::move(error)};
            busy_ = false;
            done_.notify_all();
        }
    }

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<Job> job_;
    std::optional<Result> result_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    DataDirectory::Ensure(FolderOf(file_));
    Lock();
    if (!readOnly_) RemoveStaleTemporaries();
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (!file_.empty() && !readOnly_ && changed()) Save();
    writer_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void PreferenceStore::Lock() {
    const std::filesystem::path dir = FolderOf(file_);
    lockFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0) return;  // no folder: saving reports it
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
    const int code = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (code != EWOULDBLOCK) return;
    readOnly_ = true;
    Log::Warning("Another Roomy is using the data directory " + dir.string() +
                 "; this one reads the preferences but saves nothing");
}

void PreferenceStore::RemoveStaleTemporaries() const {
    // Left by a process killed while saving; only the holder of the lock may remove them.
    const std::string prefix = file_.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file_), ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);  // a folder goes only when empty
    }
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted) {
        Changed();
    } else if (it->second != value) {
        it->second = value;
        Changed();
    }
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) Changed();
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

void PreferenceStore::Load() {
    const std::string head = "Preferences file " + file_.string() + " ";
    const std::string fromDefaults = "; starting from defaults";
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // First run, or the folder is missing and will be reported when saving.
        if (errno == ENOENT || errno == ENOTDIR) return;
        KeepAside(head + "cannot be opened: " + ErrnoText(errno), fromDefaults);
        return;
    }
    std::string text;
    int readError = 0;
    bool read = ReadAll(fd, text, readError);
    ::close(fd);
    if (!read) {
        KeepAside(head + "cannot be read: " + ErrnoText(readError), fromDefaults);
        return;
    }
    std::string parseError;
    std::optional<Json> doc = ParseJsonText(text, parseError);
    std::vector<BadValue> bad;
    if (!doc) {
        // One damaged entry need not cost the others: read each on its own.
        std::optional<SalvagedPreferences> salvaged = SalvagePreferences(text);
        if (!salvaged) {
            KeepAside(head + "is not valid JSON", fromDefaults);
            return;
        }
        for (SalvagedPreferences::Lost& lost : salvaged->lost) {
            bad.push_back({std::move(lost.key), std::move(lost.value), lost.why});
        }
        doc = std::move(salvaged->document);
    }
    std::map<std::string, int> loaded;
    if (std::string reason = Decode(*doc, loaded, bad); !reason.empty()) {
        KeepAside(head + reason, fromDefaults);
        return;
    }
    values_ = std::move(loaded);
    if (bad.empty()) return;
    for (const BadValue& b : bad) {
        Log::Error("Preferences file " + file_.string() + ": dropped \"" + b.key + "\": " + b.value + " (" + b.why +
                   ")");
    }
    // The cleaned values are saved at the next save; the original stays for whoever wants to look.
    if (KeepAside(head + "held " + std::to_string(bad.size()) + (bad.size() == 1 ? " bad value" : " bad values"),
                  "; every other value is kept")) {
        Changed();
    }
}

bool PreferenceStore::KeepAside(const std::string& head, const std::string& tail) {
    if (readOnly_) {
        // The store that holds the folder deals with the file.
        Log::Error(head + tail);
        return false;
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = file_.string() + ".unreadable-" + std::to_string(now);
    int error = EEXIST;
    std::string aside;
    for (int attempt = 0; attempt < kMaxAsideAttempts && error == EEXIST; ++attempt) {
        aside = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        error = RenameNoReplace(file_, aside);
    }
    if (error != 0) {
        saveBlocked_ = true;
        Log::Error(head + "; it could not be kept aside (" + ErrnoText(error) + ") and will not be saved over" + tail);
        return false;
    }
    int syncError = 0;
    SyncFolder(FolderOf(file_), syncError);
    Log::Error(head + "; kept aside as " + aside + tail);
    return true;
}

bool PreferenceStore::SaveBlocked(std::string& error) {
    if (!saveBlocked_) return false;
    std::error_code ec;
    if (std::filesystem::exists(file_, ec) || ec) {
        error = "the unreadable file is still in place";
        return true;
    }
    saveBlocked_ = false;
    return false;
}

void PreferenceStore::ReportFailure(const std::string& error, bool logRepeats) {
    if (logRepeats || error != lastSaveError_) {
        Log::Error("Cannot save preferences to " + file_.string() + ": " + error +
                   (logRepeats ? "" : "; retrying, without repeating this line"));
    }
    lastSaveError_ = error;
}

void PreferenceStore::Saved() {
    if (lastSaveError_.empty()) return;
    lastSaveError_.clear();
    Log::Info("Preferences saved to " + file_.string() + " again");
}

void PreferenceStore::CollectWriterResult() {
    if (!writer_) return;
    std::optional<Writer::Result> result = writer_->TakeResult();
    if (!result) return;
    if (result->error.empty()) {
        savedGeneration_ = result->generation;
        Saved();
    } else {
        ReportFailure(result->error, /*logRepeats=*/false);
    }
}

void PreferenceStore::WaitForWriter() {
    if (writer_) writer_->Wait();
    CollectWriterResult();
}

bool PreferenceStore::Save() { return SaveNow(/*logRepeats=*/true); }

bool PreferenceStore::SaveNow(bool logRepeats) {
    WaitForWriter();
    if (!changed()) return true;
    if (file_.empty()) {
        savedGeneration_ = generation_;
        return true;
    }
    if (readOnly_) return false;
    std::string error;
    if (!SaveBlocked(error) && WritePreferences(file_, FileText(values_), error)) {
        savedGeneration_ = generation_;
        Saved();
        return true;
    }
    ReportFailure(error, logRepeats);
    return false;
}

void PreferenceStore::SaveIfChanged() {
    // The host calls this once at the end of every frame. Another call before the
    // next frame comes from pausing or quitting, which must not wait for the interval.
    const bool sameFrame = Time::frameCount == lastCallFrame_;
    lastCallFrame_ = Time::frameCount;
    if (sameFrame) {
        SaveNow(/*logRepeats=*/false);
        return;
    }
    CollectWriterResult();
    if (!changed()) return;
    if (file_.empty()) {
        savedGeneration_ = generation_;
        return;
    }
    if (readOnly_) return;
    const auto now = std::chrono::steady_clock::now();
    if (lastHandOff_ != std::chrono::steady_clock::time_point{} && now - lastHandOff_ < saveInterval_) return;
    std::string error;
    if (SaveBlocked(error)) {
        ReportFailure(error, /*logRepeats=*/false);
        return;
    }
    if (!writer_) writer_ = std::make_unique<Writer>(file_);
    // A copy, so the frame pays no more than that: the writer turns it into text.
    if (writer_->HandOver(values_, generation_)) lastHandOff_ = now;
}

}  // namespace engine
