#pragma once
// Integers under string keys, kept in memory and saved to one JSON file
// ({"version":1,"values":{...}}). One store per data directory; used from the
// main thread only (its writes go to a thread of its own).
//
// Saving never leaves a torn file: the data goes to a temporary file with a
// unique name in the same folder, is synced, and is renamed over the old file.
// A file that cannot be read is kept aside under a new name (never overwritten
// or deleted) and the store starts empty, with one error line. A file that reads
// but holds some bad values (not integers, or outside 32 bits) keeps every good
// value: each bad one is dropped with an error line naming it, and the original
// file is kept aside all the same.
//
// The store locks its folder. A second store on the same folder (another game
// running on the same data directory) says so once and never saves.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class PreferenceStore {
public:
    // At most this many end-of-frame saves a second.
    static constexpr std::chrono::milliseconds kDefaultSaveInterval{250};

    // The game's store in its data folder.
    static constexpr const char* kFileName = "prefs.json";

    // A store that lives in memory only; Save() succeeds without writing anything.
    PreferenceStore();
    // Loads `file` if it exists; creates its folder if missing.
    explicit PreferenceStore(std::filesystem::path file);
    // Writes anything not yet saved, and waits for it.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True when the values differ from what was last loaded or saved.
    bool changed() const { return generation_ != savedGeneration_; }
    // True when another store holds the folder: this one does not save.
    bool readOnly() const { return readOnly_; }

    // Writes the file now if anything changed, and waits for it (for quitting and
    // pausing). Returns false, with one error line, when the file could not be
    // written (the old file is then left as it was), and false without one for a
    // read-only store.
    bool Save();
    // Save() for the end of every frame, without waiting: hands the values to the
    // writer thread at most once per save interval. A failure is logged once and
    // retried at the next interval until a save succeeds. A second call within one
    // frame (Time::frameCount unchanged: the pause and quit paths) saves at once.
    void SaveIfChanged();
    // Blocks until the write handed over by SaveIfChanged (if any) has finished.
    void WaitForWriter();
    void SetSaveInterval(std::chrono::milliseconds interval) { saveInterval_ = interval; }

    // Why the last save failed; empty once a save went through (or none failed).
    const std::string& saveError() const { return lastSaveError_; }

    const std::map<std::string, int>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

private:
    class Writer;

    void Lock();
    void RemoveStaleTemporaries() const;
    void Load();
    // Moves the file out of the way; logs `head` and where it went (or why not), then `tail`.
    bool KeepAside(const std::string& head, const std::string& tail);
    void Changed() { ++generation_; }
    // Takes the writer's finished result, logging a new failure once.
    void CollectWriterResult();
    bool SaveNow(bool logRepeats);
    bool SaveBlocked(std::string& error);
    void ReportFailure(const std::string& error, bool logRepeats);
    // After a successful write: ends a run of failures with one line.
    void Saved();

    std::filesystem::path file_;
    std::map<std::string, int> values_;
    // Changes counted: the file holds generation savedGeneration_.
    std::uint64_t generation_ = 0;
    std::uint64_t savedGeneration_ = 0;
    // Set when an unreadable file could not be moved away: saving would destroy it.
    bool saveBlocked_ = false;
    bool readOnly_ = false;
    int lockFd_ = -1;
    std::string lastSaveError_;
    std::chrono::milliseconds saveInterval_ = kDefaultSaveInterval;
    std::chrono::steady_clock::time_point lastHandOff_{};
    std::int64_t lastCallFrame_ = -1;
    std::unique_ptr<Writer> writer_;
};

}  // namespace engine
