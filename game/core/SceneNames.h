#pragma once
// Every scene the game loads, by the name its build list gives it. All scene
// loads in the game's code name their scene through these.
namespace game::scenes {

constexpr const char* kMainMenu = "MainMenu";          // menu and the decor/trash level selection
constexpr const char* kGameplay = "Gamplay";           // the decor scene of the menu's play action
constexpr const char* kRoomPrefix = "Room ";           // + (decor level index + 1): "Room 1" to "Room 8"
constexpr const char* kTutorial = "Tutorial";          // the first run's guided room
constexpr const char* kGarbage = "Garbage";            // the trash level scene
constexpr const char* kLevelSelect1 = "LevelSelect1";  // the challenge level buttons
constexpr const char* kChallenge = "Challenge";        // the challenge level
constexpr const char* kAdViewScene = "AdViewScene";    // advertising test scene (immediate load)
constexpr const char* kFacebookNative = "FacebookNative";  // advertising test scene (immediate load)

}  // namespace game::scenes
