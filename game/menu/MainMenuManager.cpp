#include "game/menu/MainMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/GoogleAnalytics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AddsCalling.h"
#include "game/core/Util.h"
#include "game/menu/SceneNames.h"

namespace game {

void MainMenuManager::Start() {
    Util::isFirst = Util::GetFirst();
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
    loadingPanel->SetActive(false);
    Util::coinsAmount = Util::GetCoins();
    ShowCoins();
    GoogleAnalytic("Main Menu");
}

void MainMenuManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) Util::DeleteAllPrefs(true);
}

void MainMenuManager::ShowCoins() { coinsAmountText->SetText(std::to_string(Util::coinsAmount)); }

void MainMenuManager::PlayBtn() { modeSelectPanel->SetActive(true); }

void MainMenuManager::LoadGameplayLevel() {
    if (!Util::isFirst) {
        // The studio keeps its own ownership keys and unlocks none of the eight rooms.
        Util::SetCurrentlyActiveLevelIndex(Util::kStudioLevelIndex);
        Util::LoadLevel(scenes::kGameplay);
        return;
    }
    loadingPanel->SetActive(true);
    Util::isFirst = false;
    Util::SetFirst(false);
    Util::LoadLevel(scenes::kTutorial);
}

void MainMenuManager::SetSelectedLevel(int index) {
    Util::SetCurrentlyActiveLevelIndex(index);
    loadingPanel->SetActive(true);
    if (!Util::isFirst) {
        LoadRooms(index + 1);
        return;
    }
    Util::isFirst = false;
    Util::SetFirst(false);
    Util::LoadLevel(scenes::kTutorial);
}

void MainMenuManager::LoadRooms(int index) { Util::LoadLevel(scenes::kRoomPrefix + std::to_string(index)); }

void MainMenuManager::SetSelectedTrashLevel(int index) {
    Util::SetCurrentlyActiveLevelIndex(index);
    loadingPanel->SetActive(true);
    Util::LoadLevel(scenes::kGarbage);
}

void MainMenuManager::EnableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(true);
}

void MainMenuManager::DisableCanvas(engine::GameObject* panel) {
    engine::Ref<engine::GameObject>(panel)->SetActive(false);
}

void MainMenuManager::SoundToggle() {
    if (toggleSound) {
        Util::isMute = true;
        soundBtnImg->sprite = soundOff;
    } else {
        Util::isMute = false;
        soundBtnImg->sprite = soundOn;
    }
    toggleSound = !toggleSound;
}

void MainMenuManager::RewardCoins() {
    Util::coinsAmount += 200;
    Util::SetCoins(Util::coinsAmount);
    ShowCoins();
}

void MainMenuManager::ShowRewardedAds() { AddsCalling::Show_Rewarded_Ads(); }

void MainMenuManager::PrivacyPolicyOpenLink() { engine::Application::OpenURL(privacyPolicyLink); }
void MainMenuManager::MoreGames() { engine::Application::OpenURL(moreGamesLink); }
void MainMenuManager::RateUs() { engine::Application::OpenURL(rateUsLink); }

void MainMenuManager::GoogleAnalytic(const std::string& Msg) {
    try {
        engine::GoogleAnalytics::instance->LogScreen(Msg);
        engine::Log::Info(Msg);
    } catch (const std::exception&) {
        engine::Log::Info("Analytic Error");
    }
}

void MainMenuManager::DelAllPrefs() { Util::DeleteAllPrefs(false); }

void MainMenuManager::UnlockParticularLevel(int index) { Util::SetLevelStatus(0, index, 1); }

void MainMenuManager::UnlockParticularTrashLevel(int index) { Util::SetLevelStatus(1, index, 1); }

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
    t.Method("GoogleAnalytic", &MainMenuManager::GoogleAnalytic);
    t.Method("DelAllPrefs", &MainMenuManager::DelAllPrefs);
    t.Method("UnlockParticularLevel", &MainMenuManager::UnlockParticularLevel);
    t.Method("UnlockParticularTrashLevel", &MainMenuManager::UnlockParticularTrashLevel);
}

}  // namespace game
