#pragma once
// Integers under string keys, kept in memory and saved to one JSON file
// ({"version":1,"values":{...}}). One store per data directory; main thread only.
//
// Saving never leaves a torn file: the data goes to a temporary file in the same
// folder, is synced, and is renamed over the old file. A file that cannot be read
// is kept aside under a new name (never overwritten or deleted) and the store
// starts empty, with one error line.
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class PreferenceStore {
public:
    // A store that lives in memory only; Save() succeeds without writing anything.
    PreferenceStore() = default;
    // Loads `file` if it exists; creates its folder if missing.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True when the values differ from what was last loaded or saved.
    bool changed() const { return changed_; }

    // Writes the file if anything changed. Returns false, with one error line,
    // when the file could not be written; the old file is then left as it was.
    bool Save();
    // Save() for the end of every frame: a failure that repeats the previous
    // one is retried but not logged again.
    void SaveIfChanged();

    const std::map<std::string, int>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    void KeepAside(const std::string& reason);
    bool SaveNow(bool logRepeats);
    bool Write(std::string& error) const;

    std::filesystem::path file_;
    std::map<std::string, int> values_;
    bool changed_ = false;
    // Set when an unreadable file could not be moved away: saving would destroy it.
    bool saveBlocked_ = false;
    std::string lastSaveError_;
};

}  // namespace engine
