#pragma once
// SettingsPanel: the player's settings card, opened from the main menu and a
// room's pause panel. It shows and changes the music and sound volumes, the
// mute, full screen and window size (all kept in the player's settings, which
// survive restarts and progress resets), a page of every key and mouse action,
// and "Start over", which wipes the progress only after a second, confirming
// press. While it is open it takes the keyboard from the scene under it, so
// Escape steps back (confirmation or keys page to the settings, settings to
// what was open before) instead of leaving the room or the menu panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class SettingsPanel : public engine::Component {
public:
    static constexpr float kVolumeStep = 0.1f;

    engine::Ref<engine::GameObject> settingsPage;
    engine::Ref<engine::GameObject> keysPage;
    engine::Ref<engine::GameObject> confirmPage;
    engine::Ref<engine::Text> musicVolumeText;
    engine::Ref<engine::Text> soundVolumeText;
    engine::Ref<engine::Text> muteText;
    engine::Ref<engine::Text> fullScreenText;
    engine::Ref<engine::Text> windowSizeText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Open();
    void Close();
    void MusicDown() { ChangeMusic(-kVolumeStep); }
    void MusicUp() { ChangeMusic(kVolumeStep); }
    void SoundDown() { ChangeSound(-kVolumeStep); }
    void SoundUp() { ChangeSound(kVolumeStep); }
    void ToggleMute();
    void ToggleFullScreen();
    void NextWindowSize();
    void ShowKeys();
    void ShowSettings();
    void AskStartOver();
    void StartOver();

    // "70%" for 0.7.
    static std::string Percent(float volume);

private:
    void ChangeMusic(float delta);
    void ChangeSound(float delta);
    void ShowPage(engine::GameObject* page);
    void Refresh();
};

}  // namespace game
