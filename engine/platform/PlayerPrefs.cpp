/*
 * Forwards static preference calls to the installed store, or to an in-memory one when none is
 * installed. Switching stores copies no values, so whatever was set before Install stays behind in
 * the store that was current then.
 */
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

// Returns a reference to the pointer itself, so that Install can assign through it.
PreferenceStore*& Installed() {
    static PreferenceStore* store = nullptr;
    return store;
}

PreferenceStore& InMemory() {
    static PreferenceStore store;
    return store;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Current().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
bool PlayerPrefs::Save() { return Current().Save(); }

void PlayerPrefs::Install(PreferenceStore* store) {
    // The store leaving is written out now: a shutdown's uninstall is its save at exit.
    if (PreferenceStore* leaving = Installed(); leaving && leaving != store) leaving->Save();
    Installed() = store;
}

PreferenceStore& PlayerPrefs::Current() {
    PreferenceStore* store = Installed();
    return store != nullptr ? *store : InMemory();
}

}  // namespace engine
