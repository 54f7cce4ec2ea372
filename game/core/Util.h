#pragma once
// Util: the game's process-wide state and its one door to the progress store.
//
// The static fields carry what must cross scene loads (coins in memory, the
// first-run flag, the mute flag, the decor object being chosen, and the two
// return flags that tell the main menu which panel to open). The progress
// operations are the only code that composes the store's keys; each builds its
// key anew on every call. LoadLevel and ReloadLevel are how level scenes change.
#include <cstdint>
#include <random>
#include <string>

namespace game {

class Util {
public:
    // The level index of the menu's play scene: past the eight decor rooms (0 to 7).
    static constexpr int kStudioLevelIndex = 8;

    // The mode indices of the level status keys. Challenge levels keep ratings
    // instead and the tutorial keeps nothing, so they have no mode index.
    static constexpr int kDecorMode = 0;
    static constexpr int kTrashMode = 1;
    // The level status of an open level; any other value is locked.
    static constexpr int kLevelUnlocked = 1;
    // The variation key's value for a furniture variation the player owns.
    static constexpr int kVariationOwned = 1;

    // --- coins -------------------------------------------------------------------
    static constexpr int kRewardedVideoCoins = 200;      // RewardCoins, whichever controller
    static constexpr int kDecorCoinsPerLevelNum = 200;   // times the decor level's levelNum
    static constexpr int kTrashLevelCoins = 200;         // every trash level, whatever its number
    static constexpr int kChallengeCoins = 2;            // each completed challenge, up to three a level
    static constexpr int kVariationPrice = 100;          // a decor variation beyond the free first

    // --- global flags (live for the process, survive scene loads) ---------------
    static inline bool isFirst = true;
    static inline int coinsAmount = 0;
    static inline bool isGrounded = false;
    static inline bool isComingFromMain = true;
    static inline bool isComingFromDecor = false;
    static inline int currentSelectedObjectIndex = 0;
    static inline bool isMute = false;
    static std::mt19937_64& random();  // seeded from the clock, once per process

    // --- progress store ----------------------------------------------------------
    static int GetCoins();
    // Stores the in-memory balance `coinsAmount`, never `amount` itself.
    static void SetCoins(int amount);
    // Changes `coinsAmount` by `delta` (negative for a purchase), held at the
    // 32-bit limits instead of wrapping. Callers still store it with SetCoins.
    static void AddCoins(std::int64_t delta);
    // A purchase refused for want of coins: the note kNotEnoughCoins and the lock sound.
    static void NotEnoughCoins();
    static constexpr const char* kNotEnoughCoins = "Not enough coins";
    static bool GetFirst();
    static void SetFirst(bool option);
    static int GetLevelStatus(int modeIndex, int levelIndex);
    static void SetLevelStatus(int modeIndex, int levelIndex, int val);
    // The last level of a mode opens none, so its status cannot tell that it was finished:
    // this flag does ("Mode" + modeIndex + "LastLevelFinished", 1 once finished).
    static bool GetLastLevelFinished(int modeIndex);
    static void SetLastLevelFinished(int modeIndex);
    static int GetLevelRating(int index);
    // Ratings outside 1..3 are stored as 0.
    static void SetLevelRating(int index, int rating);
    static int GetCurrentlyActiveLevelIndex();
    // The stored index where it names one of a mode's `levelCount` levels, else 0: the
    // key is shared by every mode, so a challenge's 39 must open a room's first level.
    static int GetCurrentlyActiveLevelIndex(int levelCount);
    // A negative index is not stored.
    static void SetCurrentlyActiveLevelIndex(int index);
    static int GetNextActiveLevelIndex();
    // Only 1 to 39 is stored.
    static void SetNextActiveLevel(int index);
    static int GetCurrentObjectVariation(int level, int obj, int variationPrefab);
    static void SetCurrentObjectVariation(int level, int obj, int variationPrefab, int lockUnlockVal);

    // The store wipe: every key of the preference store, not only the game's.
    // The K-key variant writes the log line kWipeLogLine; the menu's button does not.
    // The K key is a developer action: without developer mode that variant does nothing.
    static void DeleteAllPrefs(bool writeLogLine);
    static constexpr const char* kWipeLogLine = "All PlayerPrefs deleted";

    // --- scene loading -----------------------------------------------------------
    // False (with the engine's error line) when the scene cannot be loaded.
    static bool LoadLevel(const std::string& levelName);
    // A fresh copy of the active scene, addressed by its build index.
    static void ReloadLevel();
    // A number from minimum (inclusive) towards maximum (exclusive when they differ).
    static float GetRandomNumber(float minimum, float maximum);

    // The keys, for tests and the few readers that need the text.
    static std::string LevelStatusKey(int modeIndex, int levelIndex);
    static std::string LevelRatingKey(int index);
    static std::string VariationKey(int level, int obj, int variationPrefab);
};

}  // namespace game
