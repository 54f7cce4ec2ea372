#pragma once
// The player's own settings (volumes, full screen, window size...): a few
// values under string keys in one small JSON file of the data directory
// ({"version":1,"settings":{...}}), kept apart from the progress store so a
// progress wipe leaves them alone. Every change is written at once through
// WriteFileAtomically: settings change on a player's press, never per frame.
// A file that cannot be read is kept aside (never overwritten) and the store
// starts from defaults with one error line. Main thread only.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

class SettingsStore {
public:
    // Not "settings.json": that name is the content folder's deployment settings.
    static constexpr const char* kFileName = "player-settings.json";

    // A store that lives in memory only.
    SettingsStore() = default;
    // Loads `file` if it exists.
    explicit SettingsStore(std::filesystem::path file);

    double GetNumber(const std::string& key, double defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetNumber(const std::string& key, double value);
    void SetBool(const std::string& key, bool value);
    void SetString(const std::string& key, const std::string& value);
    // Several numbers in one save (none when none changed): a window's rectangle, say.
    void SetNumbers(std::initializer_list<std::pair<std::string, double>> values);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, nlohmann::json>& values() const { return values_; }

private:
    void Load();
    // False when `value` is what the key holds already.
    bool Put(const std::string& key, nlohmann::json value);
    void Set(const std::string& key, nlohmann::json value);
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, nlohmann::json> values_;  // numbers, booleans and strings only
};

// The game's view of the settings: the host installs the data directory's
// store; until then (and in unit tests) a private in-memory store serves.
class PlayerSettings {
public:
    // Not owned; must outlive its installation. nullptr goes back to the in-memory store.
    static void Install(SettingsStore* store);
    static SettingsStore& Current();
};

}  // namespace engine
