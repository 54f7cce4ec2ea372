/*
 * Keeps settings in a map that mirrors one JSON file. Load fills the map once, at construction;
 * the setters go through Put, which tells whether anything changed, and only then does Save
 * rewrite the whole file. An empty file_ means memory only, which is also how a store ends up when
 * its unreadable file could not be moved away. PlayerSettings hands out the installed store or a
 * shared in-memory one.
 */
#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/detail/AtomicFile.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void SettingsStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text gives a discarded value, which is_object() below turns down.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // Each part's kind is checked before it is read: a "version" of text must not throw.
    const bool readable = in.is_open() && doc.is_object() && doc.contains("version") &&
                          doc["version"].is_number_integer() && doc["version"].get<std::int64_t>() == 1 &&
                          doc.contains("settings") && doc["settings"].is_object();
    if (readable) {
        for (const auto& [key, value] : doc["settings"].items()) {
            // Only plain values: anything else would come back as a default anyway.
            if (value.is_number() || value.is_boolean() || value.is_string()) values_[key] = value;
        }
        return;
    }
    // Kept aside, so a hand-edited file with one typo is never lost to the next save.
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    // A successful rename clears ec, so from here on it speaks for the rename alone.
    std::filesystem::rename(file_, aside, ec);
    Log::Error("Settings file " + file_.string() + " cannot be read; " +
               (ec ? "left as it is (" + ec.message() + ")" : "kept as " + aside.string()) +
               "; using the default settings");
    if (ec) file_.clear();  // saving would overwrite it
}

double SettingsStore::GetNumber(const std::string& key, double defaultValue) const {
    auto it = values_.find(key);
    // A key holding another kind reads as the default, so the kind is checked before get.
    return it != values_.end() && it->second.is_number() ? it->second.get<double>() : defaultValue;
}

bool SettingsStore::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.is_boolean() ? it->second.get<bool>() : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.is_string() ? it->second.get<std::string>() : defaultValue;
}

namespace {

// Whole numbers (a window's width) read back as written, without a ".0".
nlohmann::json NumberValue(double value) {
    // Below 9.0e15, under 2^53, a whole double is exact and fits 64 bits: 1280.0 is stored as
    // 1280, while 0.5 and 1e16 stay doubles.
    if (std::isfinite(value) && std::floor(value) == value && std::abs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

}  // namespace

void SettingsStore::SetNumber(const std::string& key, double value) { Set(key, NumberValue(value)); }

void SettingsStore::SetNumbers(std::initializer_list<std::pair<std::string, double>> values) {
    bool changed = false;
    // Put stands left of ||, so it runs for each pair; the other way round, the first change would
    // keep the later values from being stored.
    for (const auto& [key, value] : values) changed = Put(key, NumberValue(value)) || changed;
    if (changed) Save();
}
void SettingsStore::SetBool(const std::string& key, bool value) { Set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) Save();
}

bool SettingsStore::Put(const std::string& key, nlohmann::json value) {
    auto it = values_.find(key);
    // JSON numbers compare by value, so setting 1 over a loaded 1.0 causes no save.
    if (it != values_.end() && it->second == value) return false;
    values_[key] = std::move(value);
    return true;
}

void SettingsStore::Set(const std::string& key, nlohmann::json value) {
    if (Put(key, std::move(value))) Save();
}

void SettingsStore::Save() const {
    if (file_.empty()) return;
    nlohmann::json doc = {{"version", 1}, {"settings", nlohmann::json::object()}};
    for (const auto& [key, value] : values_) doc["settings"][key] = value;
    std::string error;
    if (!WriteFileAtomically(file_, doc.dump(1) + "\n", error)) {
        // The map keeps the new value after a failed write, and the next change writes it along
        // with the rest.
        Log::Error("Cannot save settings to " + file_.string() + ": " + error);
    }
}

namespace {

SettingsStore*& Installed() {
    static SettingsStore* store = nullptr;
    return store;
}

// Has no file, so its values are never written, nor are they carried over when a store is
// installed.
SettingsStore& InMemory() {
    static SettingsStore store;
    return store;
}

}  // namespace

void PlayerSettings::Install(SettingsStore* store) { Installed() = store; }

// Looked up on each call; a reference kept from before Install still points to the earlier store.
SettingsStore& PlayerSettings::Current() {
    SettingsStore* store = Installed();
    return store != nullptr ? *store : InMemory();
}

}  // namespace engine
