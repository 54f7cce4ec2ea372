#pragma once
// MainMenuManager: the main menu's controller. Opens the panel the return flags
// ask for, shows the coin balance, sends a first run to the tutorial and
// otherwise to the chosen level, toggles the global mute, opens the menu's
// links and reports the menu screen. Its operations are bound to the scene's buttons.
// Escape (or a panel's Back button) goes back one panel: a level panel to the
// mode panel, the mode panel to the main panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class MainMenuManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> modeSelectPanel;
    engine::Ref<engine::GameObject> levelSelectPanel;
    engine::Ref<engine::GameObject> trashLevelSelectPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Text> coinsAmountText;
    std::string privacyPolicyLink;
    std::string moreGamesLink;
    std::string rateUsLink;
    engine::Ref<engine::UiImage> soundBtnImg;
    engine::SpriteRef soundOn;
    engine::SpriteRef soundOff;
    bool toggleSound = true;  // true: the next press mutes

    void Start() override;
    void Update() override;

    static constexpr int kDecorLevels = 8;
    static constexpr int kTrashLevels = 6;

    void PlayBtn();
    void Back();
    void QuitGame();
    void LoadGameplayLevel();
    void SetSelectedLevel(int index);
    void LoadRooms(int index);
    void SetSelectedTrashLevel(int index);
    void EnableCanvas(engine::GameObject* panel);
    void DisableCanvas(engine::GameObject* panel);
    void SoundToggle();
    void RewardCoins();
    void ShowRewardedAds();
    void PrivacyPolicyOpenLink();
    void MoreGames();
    void RateUs();
    // Any other address of the menu (the more-apps tiles).
    void OpenLink(const std::string& link);
    void GoogleAnalytic(const std::string& Msg);
    void DelAllPrefs();
    void UnlockParticularLevel(int index);
    void UnlockParticularTrashLevel(int index);

private:
    void ShowCoins();
    void ShowSoundState();
    // Loads a level scene behind the loading panel; a refused load takes the panel down again.
    void LoadBehindPanel(const std::string& sceneName);
};

}  // namespace game
