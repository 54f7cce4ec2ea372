#pragma once
// The game's view of the preference store. The host installs the store of the
// data directory; until then (and in unit tests) a private in-memory store is used.
#include <string>

#include "engine/platform/detail/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    // Not owned; must outlive its installation. nullptr goes back to the in-memory store.
    // The store installed before is saved (and waited for) first.
    static void Install(PreferenceStore* store);
    static PreferenceStore& Current();
};

}  // namespace engine
