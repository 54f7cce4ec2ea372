/*
 * Runs the menu by switching panels on and off and by handing scene names to Util::LoadLevel.
 * Start picks the opening panel from Util's return flags; after that the buttons drive the public
 * methods through the names reflected at the end. Choosing a room records its index in Util first,
 * then loads the tutorial or the room depending on Util::isFirst. The coins, the mute and the
 * first-run flag live in Util's statics, so the coin text and the sound icon are views that must
 * be redrawn after a change.
 */
#include "game/menu/MainMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AddsCalling.h"
#include "game/core/Util.h"
#include "game/core/SceneNames.h"
#include "game/menu/PlayerOptions.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void MainMenuManager::Start() {
    // A room left from its pause panel stopped time; the menu's timers need it running.
    engine::Time::timeScale = 1.0f;
    // Fetched before any button can be pressed: LoadGameplayLevel and SetSelectedLevel branch on
    // this static, not on the stored flag.
    Util::isFirst = Util::GetFirst();
    // Coming from main wins when both flags are set, and with neither set the tidy-up list opens.
    // The mode panel is not touched here, so it keeps the state the scene gives it.
    if (Util::isComingFromMain) {
        mainPanel->SetActive(true);
        levelSelectPanel->SetActive(false);
        trashLevelSelectPanel->SetActive(false);
    } else if (Util::isComingFromDecor) {
        mainPanel->SetActive(false);
        levelSelectPanel->SetActive(true);
        trashLevelSelectPanel->SetActive(false);
    } else {
        mainPanel->SetActive(false);
        levelSelectPanel->SetActive(false);
        trashLevelSelectPanel->SetActive(true);
    }
    // Back does nothing while this panel is active, so it has to be down before the player can
    // move between panels.
    loadingPanel->SetActive(false);
    // Must come before ShowCoins, which prints the static and does not ask the store.
    Util::coinsAmount = Util::GetCoins();
    ShowCoins();
    // The mute flag outlives the scene; the button must show it from the start.
    toggleSound = !Util::isMute;
    ShowSoundState();
    GoogleAnalytic("Main Menu");
}

void MainMenuManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) Util::DeleteAllPrefs(true);
    // Key down, not up: the release of the Escape that left a room must not go back a panel too.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
    // The settings panel may have switched the mute: the button follows it.
    if (toggleSound == Util::isMute) {
        // toggleSound is kept as the opposite of Util::isMute, so equal values mean the mute was
        // changed elsewhere. Muted from the settings panel, both are true: the flag becomes false
        // and the icon is redrawn.
        toggleSound = !Util::isMute;
        ShowSoundState();
    }
}

void MainMenuManager::ShowCoins() { coinsAmountText->SetText(std::to_string(Util::coinsAmount)); }

// Reads the mute itself rather than toggleSound, so SoundToggle can call it before flipping its
// own flag.
void MainMenuManager::ShowSoundState() { soundBtnImg->sprite = Util::isMute ? soundOff : soundOn; }

// The main panel stays active underneath; Back relies on no more than hiding the mode panel to
// return to it.
void MainMenuManager::PlayBtn() { modeSelectPanel->SetActive(true); }

// Goes back one step per call. The level lists are tested before the mode panel, so if both are
// active the list closes first and the mode panel stays for the next press. With just the main
// panel up, nothing happens.
void MainMenuManager::Back() {
    // The loading panel closes itself on Escape; a panel under it stays put.
    if (loadingPanel->activeSelf()) return;
    if (levelSelectPanel->activeSelf() || trashLevelSelectPanel->activeSelf()) {
        levelSelectPanel->SetActive(false);
        trashLevelSelectPanel->SetActive(false);
        // The main panel is switched on as well because Start leaves it off after a room.
        // Returning from a decor room, the first Back gives main plus mode panel, the second gives
        // main alone.
        mainPanel->SetActive(true);
        modeSelectPanel->SetActive(true);
    } else if (modeSelectPanel->activeSelf()) {
        modeSelectPanel->SetActive(false);
        mainPanel->SetActive(true);
    }
}

void MainMenuManager::QuitGame() { engine::Application::Quit(); }

// The panel goes up before the load so that it covers the menu meanwhile. It has to come down when
// LoadLevel returns false, since Back ignores presses while it is active.
void MainMenuManager::LoadBehindPanel(const std::string& sceneName) {
    loadingPanel->SetActive(true);
    if (Util::LoadLevel(sceneName)) return;
    loadingPanel->SetActive(false);
    engine::Toast::Show("This level could not be opened");
}

// Quick play: a returning player goes straight to the studio, a first-time player to the tutorial,
// with continueToStudio telling the lesson where to lead afterwards.
void MainMenuManager::LoadGameplayLevel() {
    if (!Util::isFirst) {
        // The studio keeps its own ownership keys and unlocks none of the eight rooms.
        Util::SetCurrentlyActiveLevelIndex(Util::kStudioLevelIndex);
        Util::LoadLevel(scenes::kGameplay);
        return;
    }
    loadingPanel->SetActive(true);
    // Both copies are cleared before the load. With the static alone, the next menu Start would
    // read true from the store again and send the player through the tutorial once more.
    Util::isFirst = false;
    Util::SetFirst(false);
    TutorialManager::continueToStudio = true;  // quick play, after the lesson
    Util::LoadLevel(scenes::kTutorial);
}

// Takes a zero-based index, while room scenes are numbered from 1: index 0 loads room 1 and index
// 7 loads room 8. Anything outside 0 to 7 is ignored. The index is recorded before the first-run
// check, so the choice is kept even when the tutorial comes first.
void MainMenuManager::SetSelectedLevel(int index) {
    if (index < 0 || index >= kDecorLevels) return;
    Util::SetCurrentlyActiveLevelIndex(index);
    if (!Util::isFirst) {
        LoadRooms(index + 1);
        return;
    }
    Util::isFirst = false;
    Util::SetFirst(false);
    TutorialManager::continueToStudio = false;  // a room was chosen: the lesson ends at the room list
    LoadBehindPanel(scenes::kTutorial);
}

// Expects the scene's own number, counted from 1, not the level index that SetSelectedLevel
// receives.
void MainMenuManager::LoadRooms(int index) { LoadBehindPanel(scenes::kRoomPrefix + std::to_string(index)); }

// Every tidy-up level loads the same scene, so the index put into Util beforehand is what this
// method passes on to tell them apart. Valid values are 0 to 5.
void MainMenuManager::SetSelectedTrashLevel(int index) {
    if (index < 0 || index >= kTrashLevels) return;
    Util::SetCurrentlyActiveLevelIndex(index);
    LoadBehindPanel(scenes::kGarbage);
}

void MainMenuManager::EnableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(true);
}

void MainMenuManager::DisableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(false);
}

// toggleSound already holds the mute value the press should set. With sound on it is true:
// SetMute(true) runs, the icon turns to off and the flag becomes false. The flip keeps it opposite
// to the mute, so Update finds nothing to correct.
void MainMenuManager::SoundToggle() {
    // Stored, so the next launch starts as quiet as this one ends.
    PlayerOptions::SetMute(toggleSound);
    ShowSoundState();
    toggleSound = !toggleSound;
}

// The balance is taken from Util::coinsAmount after AddCoins has run, and the same value is saved
// and shown.
void MainMenuManager::RewardCoins() {
    Util::AddCoins(Util::kRewardedVideoCoins);
    Util::SetCoins(Util::coinsAmount);
    ShowCoins();
}

void MainMenuManager::ShowRewardedAds() { AddsCalling::Show_Rewarded_Ads(); }

void MainMenuManager::OpenLink(const std::string& link) { engine::Application::OpenURL(link); }

void MainMenuManager::PrivacyPolicyOpenLink() { engine::Application::OpenURL(privacyPolicyLink); }
void MainMenuManager::MoreGames() { engine::Application::OpenURL(moreGamesLink); }
void MainMenuManager::RateUs() { engine::Application::OpenURL(rateUsLink); }

// A standard exception from the analytics call ends here as a log line, so Start, which reports
// the screen as its last step, still completes. The message itself is logged only after LogScreen
// has returned.
void MainMenuManager::GoogleAnalytic(const std::string& Msg) {
    try {
        engine::GoogleAnalytics::instance->LogScreen(Msg);
        engine::Log::Info(Msg);
    } catch (const std::exception&) {
        engine::Log::Info("Analytic Error");
    }
}

void MainMenuManager::DelAllPrefs() { Util::DeleteAllPrefs(false); }

// Decor and tidy-up levels keep separate statuses, so the mode constant decides which list the
// index counts in.
void MainMenuManager::UnlockParticularLevel(int index) {
    Util::SetLevelStatus(Util::kDecorMode, index, Util::kLevelUnlocked);
}

void MainMenuManager::UnlockParticularTrashLevel(int index) {
    Util::SetLevelStatus(Util::kTrashMode, index, Util::kLevelUnlocked);
}

// Scene buttons are bound by these strings; renaming one means changing the scene that uses it
// too.
ROOMY_REFLECT(MainMenuManager, "MainMenuManager", t) {
    t.Field("mainPanel", &MainMenuManager::mainPanel);
    t.Field("modeSelectPanel", &MainMenuManager::modeSelectPanel);
    t.Field("levelSelectPanel", &MainMenuManager::levelSelectPanel);
    t.Field("trashLevelSelectPanel", &MainMenuManager::trashLevelSelectPanel);
    t.Field("loadingPanel", &MainMenuManager::loadingPanel);
    t.Field("coinsAmountText", &MainMenuManager::coinsAmountText);
    t.Field("privacyPolicyLink", &MainMenuManager::privacyPolicyLink);
    t.Field("moreGamesLink", &MainMenuManager::moreGamesLink);
    t.Field("rateUsLink", &MainMenuManager::rateUsLink);
    t.Field("soundBtnImg", &MainMenuManager::soundBtnImg);
    t.Field("soundOn", &MainMenuManager::soundOn);
    t.Field("soundOff", &MainMenuManager::soundOff);
    t.State("toggleSound", &MainMenuManager::toggleSound);
    t.Method("PlayBtn", &MainMenuManager::PlayBtn);
    t.Method("Back", &MainMenuManager::Back);
    t.Method("QuitGame", &MainMenuManager::QuitGame);
    t.Method("LoadGameplayLevel", &MainMenuManager::LoadGameplayLevel);
    t.Method("SetSelectedLevel", &MainMenuManager::SetSelectedLevel);
    t.Method("LoadRooms", &MainMenuManager::LoadRooms);
    t.Method("SetSelectedTrashLevel", &MainMenuManager::SetSelectedTrashLevel);
    t.Method("EnableCanvas", &MainMenuManager::EnableCanvas);
    t.Method("DisableCanvas", &MainMenuManager::DisableCanvas);
    t.Method("SoundToggle", &MainMenuManager::SoundToggle);
    t.Method("RewardCoins", &MainMenuManager::RewardCoins);
    t.Method("ShowRewardedAds", &MainMenuManager::ShowRewardedAds);
    t.Method("PrivacyPolicyOpenLink", &MainMenuManager::PrivacyPolicyOpenLink);
    t.Method("MoreGames", &MainMenuManager::MoreGames);
    t.Method("RateUs", &MainMenuManager::RateUs);
    t.Method("OpenLink", &MainMenuManager::OpenLink);
    t.Method("GoogleAnalytic", &MainMenuManager::GoogleAnalytic);
    t.Method("DelAllPrefs", &MainMenuManager::DelAllPrefs);
    t.Method("UnlockParticularLevel", &MainMenuManager::UnlockParticularLevel);
    t.Method("UnlockParticularTrashLevel", &MainMenuManager::UnlockParticularTrashLevel);
}

}  // namespace game
