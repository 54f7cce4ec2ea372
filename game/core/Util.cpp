/*
 * Reads and writes the player's progress through PlayerPrefs, keeps the coin balance in memory,
 * starts scene loads and draws random numbers. Coins take two steps: AddCoins changes only
 * coinsAmount, and SetCoins then writes that balance to the store, while GetCoins reads the store
 * and leaves coinsAmount alone. Level, rating and variation values go through key builders shared
 * by getter and setter, so both sides agree on the text.
 */
#include "game/core/Util.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/GlobalFlags.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toast.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr const char* kCoinsKey = "_COINS";
constexpr const char* kFirstKey = "_First";
constexpr const char* kCurrentLevelKey = "CurrentlyActiveLevel";
constexpr const char* kNextLevelKey = "NextActiveLevel";
// The balance GetCoins reports while the store has no coin key; reading it writes nothing.
constexpr int kStartingCoins = 1000;
constexpr int kTargetFrameRate = 60;

// The flags scripts can set up and check, by their own names.
const bool kGlobalsRegistered = [] {
    // Each flag is handed over by address. The lambda runs while the program's static objects are
    // initialised, and its result serves only to trigger these calls.
    engine::RegisterGlobalVariable("isFirst", &Util::isFirst);
    engine::RegisterGlobalVariable("coinsAmount", &Util::coinsAmount);
    engine::RegisterGlobalVariable("isGrounded", &Util::isGrounded);
    engine::RegisterGlobalVariable("isComingFromMain", &Util::isComingFromMain);
    engine::RegisterGlobalVariable("isComingFromDecor", &Util::isComingFromDecor);
    engine::RegisterGlobalVariable("currentSelectedObjectIndex", &Util::currentSelectedObjectIndex);
    engine::RegisterGlobalVariable("isMute", &Util::isMute);
    return true;
}();

}  // namespace

std::mt19937_64& Util::random() {
    // Built on the first call and returned by reference, so every draw advances one shared
    // sequence; callers that copied it would repeat numbers.
    static std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

// Mode 1, level 3 gives "Mode1LevelStatus3". Changing the text would cut players off from progress
// already stored.
std::string Util::LevelStatusKey(int modeIndex, int levelIndex) {
    return "Mode" + std::to_string(modeIndex) + "LevelStatus" + std::to_string(levelIndex);
}

std::string Util::LevelRatingKey(int index) { return "LevelRating" + std::to_string(index); }

// The words between the numbers keep the keys distinct: level 1 with object 12 cannot meet level
// 11 with object 2.
std::string Util::VariationKey(int level, int obj, int variationPrefab) {
    return "Level" + std::to_string(level) + "Object" + std::to_string(obj) + "VariationPrefab" +
           std::to_string(variationPrefab);
}

bool Util::GetLastLevelFinished(int modeIndex) {
    return PlayerPrefs::GetInt("Mode" + std::to_string(modeIndex) + "LastLevelFinished", 0) == 1;
}

void Util::SetLastLevelFinished(int modeIndex) {
    PlayerPrefs::SetInt("Mode" + std::to_string(modeIndex) + "LastLevelFinished", 1);
}

int Util::GetCoins() { return PlayerPrefs::GetInt(kCoinsKey, kStartingCoins); }

void Util::SetCoins(int /*amount*/) { PlayerPrefs::SetInt(kCoinsKey, coinsAmount); }

void Util::AddCoins(std::int64_t delta) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    // Both terms fit in 64 bits once the delta is clamped; the sum is then clamped to 32.
    const std::int64_t sum = static_cast<std::int64_t>(coinsAmount) + std::clamp(delta, 2 * lowest, 2 * highest);
    // For example, 2147483600 coins plus 200 would be 2147483800, so the balance stops at
    // 2147483647.
    coinsAmount = static_cast<int>(std::clamp(sum, lowest, highest));
}

void Util::NotEnoughCoins() { engine::Toast::Show(kNotEnoughCoins, "sounds/lock.wav", isMute); }

// A missing key reads as 1, so an empty store counts as a first run.
bool Util::GetFirst() { return PlayerPrefs::GetInt(kFirstKey, 1) == 1; }

void Util::SetFirst(bool option) { PlayerPrefs::SetInt(kFirstKey, option ? 1 : 0); }

int Util::GetLevelStatus(int modeIndex, int levelIndex) {
    return PlayerPrefs::GetInt(LevelStatusKey(modeIndex, levelIndex), 0);
}

void Util::SetLevelStatus(int modeIndex, int levelIndex, int val) {
    PlayerPrefs::SetInt(LevelStatusKey(modeIndex, levelIndex), val);
}

int Util::GetLevelRating(int index) { return PlayerPrefs::GetInt(LevelRatingKey(index), 0); }

void Util::SetLevelRating(int index, int rating) {
    PlayerPrefs::SetInt(LevelRatingKey(index), rating >= 1 && rating <= 3 ? rating : 0);
}

int Util::GetCurrentlyActiveLevelIndex() { return PlayerPrefs::GetInt(kCurrentLevelKey, 0); }

int Util::GetCurrentlyActiveLevelIndex(int levelCount) {
    const int index = GetCurrentlyActiveLevelIndex();
    // With eight levels, a stored 8 fails the upper test and gives 0. A levelCount of 0 also gives
    // 0, though no level has that index then.
    return index >= 0 && index < levelCount ? index : 0;
}

void Util::SetCurrentlyActiveLevelIndex(int index) {
    if (index >= 0) PlayerPrefs::SetInt(kCurrentLevelKey, index);
}

int Util::GetNextActiveLevelIndex() { return PlayerPrefs::GetInt(kNextLevelKey, 0); }

void Util::SetNextActiveLevel(int index) {
    // An index outside the range leaves the earlier stored value in place.
    if (index >= 1 && index <= 39) PlayerPrefs::SetInt(kNextLevelKey, index);
}

int Util::GetCurrentObjectVariation(int level, int obj, int variationPrefab) {
    return PlayerPrefs::GetInt(VariationKey(level, obj, variationPrefab), 0);
}

void Util::SetCurrentObjectVariation(int level, int obj, int variationPrefab, int lockUnlockVal) {
    PlayerPrefs::SetInt(VariationKey(level, obj, variationPrefab), lockUnlockVal);
}

// Only the store is cleared here. The static fields keep their values, so a SetCoins afterwards
// writes the in-memory balance back.
void Util::DeleteAllPrefs(bool writeLogLine) {
    if (writeLogLine && !engine::Application::developerMode()) return;
    PlayerPrefs::DeleteAll();
    if (writeLogLine) engine::Log::Info(kWipeLogLine);
}

// The error text is read straight after the request, so true means that the load was accepted, not
// that the scene is ready. The second collection likewise follows the request, not the finished
// load.
bool Util::LoadLevel(const std::string& levelName) {
    engine::Application::GarbageCollect();
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Nothing waits for the load; only a refusal is reported back.
    const bool accepted = engine::SceneManager::LoadSceneAsync(levelName)->error.empty();
    engine::Application::GarbageCollect();
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    return accepted;
}

void Util::ReloadLevel() {
    engine::Application::GarbageCollect();
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().buildIndex);
    engine::Application::GarbageCollect();
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

// Scales a draw from 0 up to 1 onto the range: 2 to 5 with u at 0.5 gives 3.5. Equal limits return
// that limit.
float Util::GetRandomNumber(float minimum, float maximum) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    float u = static_cast<float>(unit(random()));
    // Rounding to single precision can turn 0.99999999 into 1, which would hand
    // callers that truncate to an index one past their range.
    if (u >= 1.0f) u = std::nextafter(1.0f, 0.0f);
    float value = (maximum - minimum) * u + minimum;
    // Even with u below 1 the float arithmetic can round up to maximum, so the result steps back
    // to the neighbouring float.
    if (maximum > minimum && value >= maximum) value = std::nextafter(maximum, minimum);
    return value;
}

}  // namespace game
