/*
 * Drives a settings card whose three pages replace one another. Awake wires the buttons by their
 * paths; most handlers change a value in the store that owns it (AudioSettings, PlayerOptions,
 * DisplaySettings) and then call Refresh, which rereads those stores, so the panel holds no copy
 * that could go stale. Open and Close just switch the object, and OnEnable and OnDisable take the
 * keyboard and give it back. StartOver is the one action that leaves the scene.
 */
#include "game/menu/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/core/Util.h"
#include "game/menu/ButtonClickSound.h"
#include "game/menu/PlayerOptions.h"

namespace game {
namespace {

// Adds the step, rounds to the nearest tenth and keeps the result within 0 to 1. A volume off the
// grid lands on it at the first press: 0.34 with a step of -0.1 gives 0.24, then 2.4, rounded to
// 2, so 0.2.
float Stepped(float volume, float delta) {
    // Whole steps, so ten presses down always reach 0 exactly.
    return std::clamp(std::round((volume + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

}  // namespace

// Rounds to the nearest whole percent instead of cutting off, so 0.296 shows as 30%, not 29%.
std::string SettingsPanel::Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

void SettingsPanel::Awake() {
    // Wired here rather than bound in the prefab: an instance's id replaces the prefab
    // root's, so the prefab's own bindings could not name this component.
    using Action = void (SettingsPanel::*)();
    // Paths are relative to this component's own object, so moving or renaming a button in the
    // prefab needs the same change here. Back and Cancel share ShowSettings, as both simply return
    // to the first page.
    static constexpr std::pair<const char*, Action> kButtons[] = {
        {"Card/SettingsPage/MusicRow/Down", &SettingsPanel::MusicDown},
        {"Card/SettingsPage/MusicRow/Up", &SettingsPanel::MusicUp},
        {"Card/SettingsPage/SoundRow/Down", &SettingsPanel::SoundDown},
        {"Card/SettingsPage/SoundRow/Up", &SettingsPanel::SoundUp},
        {"Card/SettingsPage/MuteButton", &SettingsPanel::ToggleMute},
        {"Card/SettingsPage/FullScreenButton", &SettingsPanel::ToggleFullScreen},
        {"Card/SettingsPage/WindowSizeButton", &SettingsPanel::NextWindowSize},
        {"Card/SettingsPage/KeysButton", &SettingsPanel::ShowKeys},
        {"Card/SettingsPage/StartOverButton", &SettingsPanel::AskStartOver},
        {"Card/SettingsPage/CloseButton", &SettingsPanel::Close},
        {"Card/KeysPage/BackButton", &SettingsPanel::ShowSettings},
        {"Card/ConfirmPage/ConfirmStartOverButton", &SettingsPanel::StartOver},
        {"Card/ConfirmPage/CancelButton", &SettingsPanel::ShowSettings},
    };
    // The handlers hold a Ref and ask it at each click, so a click that comes after the panel is
    // gone does nothing.
    engine::Ref<SettingsPanel> self = this;
    for (const auto& [path, action] : kButtons) {
        engine::Transform* t = transform().Find(path);
        engine::Button* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
        if (!button) {
            // A missing button is logged and skipped; the remaining ones are still wired.
            engine::Log::Error(std::string("SettingsPanel: no button at ") + path);
            continue;
        }
        engine::Ref<ButtonClickSound> click = button->gameObject().GetComponent<ButtonClickSound>();
        // The sound plays before the action because Close and StartOver switch this object off. A
        // button without a ButtonClickSound just stays silent. The action is copied into the
        // lambda since it must outlive the loop's binding.
        button->SetHandler([self, click, action = action] {
            if (ButtonClickSound* sound = click.TryGet()) sound->Play();
            if (SettingsPanel* panel = self.TryGet()) (panel->*action)();
        });
    }
}

void SettingsPanel::OnEnable() {
    // The scene under the card must not see Escape or the arrows while it is up.
    if (auto* keys = engine::KeyboardState::Current()) keys->Capture(true);
    // Each opening starts on the settings page, whichever page was up at the last close. The
    // labels are redrawn as well, since the mute can change while the card is closed, for example
    // from the main menu's sound button.
    ShowPage(settingsPage.TryGet());
    Refresh();
}

// Pairs with the capture in OnEnable; without it the scene would stay cut off from the keyboard
// after the card closes.
void SettingsPanel::OnDisable() {
    if (auto* keys = engine::KeyboardState::Current()) keys->Capture(false);
}

// Asks KeyboardState directly, because the keys are captured from the scene while the card is up.
// Escape closes the card from the settings page but only steps back from the other two, so on the
// confirm page it cancels starting over.
void SettingsPanel::Update() {
    const auto* keys = engine::KeyboardState::Current();
    if (!keys || !keys->down(engine::KeyCode::Escape)) return;
    if (settingsPage->activeSelf()) {
        Close();
    } else {
        ShowSettings();
    }
}

void SettingsPanel::Open() { gameObject().SetActive(true); }
void SettingsPanel::Close() { gameObject().SetActive(false); }

// Steps from the volume in force, not from the label, and Refresh then shows what the setting
// holds afterwards.
void SettingsPanel::ChangeMusic(float delta) {
    engine::AudioSettings::SetMusicVolume(Stepped(engine::AudioSettings::musicVolume(), delta));
    Refresh();
}

void SettingsPanel::ChangeSound(float delta) {
    engine::AudioSettings::SetSoundVolume(Stepped(engine::AudioSettings::soundVolume(), delta));
    Refresh();
}

void SettingsPanel::ToggleMute() {
    PlayerOptions::SetMute(!Util::isMute);
    Refresh();
}

void SettingsPanel::ToggleFullScreen() {
    engine::DisplaySettings::SetFullScreen(!engine::DisplaySettings::fullScreen());
    Refresh();
}

void SettingsPanel::NextWindowSize() {
    const auto& sizes = engine::DisplaySettings::kWindowSizes;
    const engine::WindowSize now = engine::DisplaySettings::windowSize();
    std::size_t i = 0;
    while (i < sizes.size() && !(sizes[i] == now)) ++i;
    // Wraps from the last size to the first: with four sizes, index 3 gives 4 % 4 = 0. A current
    // size that is not in the list leaves i at 4, and 5 % 4 picks index 1.
    engine::DisplaySettings::SetWindowSize(sizes[(i + 1) % sizes.size()]);
    // A window size is a window's: picking one leaves full screen.
    engine::DisplaySettings::SetFullScreen(false);
    Refresh();
}

void SettingsPanel::ShowKeys() { ShowPage(keysPage.TryGet()); }
void SettingsPanel::ShowSettings() { ShowPage(settingsPage.TryGet()); }
void SettingsPanel::AskStartOver() { ShowPage(confirmPage.TryGet()); }

// Clears the stored progress, then sets by hand the statics that still hold the old player's
// values, and ends by loading the menu. The mute is not reset here, as it is kept apart from
// progress.
void SettingsPanel::StartOver() {
    Util::DeleteAllPrefs(false);
    // As a new player: the tutorial comes first again, with the first balance.
    Util::isFirst = true;
    // Has to follow the wipe, or the old balance would be read back.
    Util::coinsAmount = Util::GetCoins();
    // Makes the menu's Start open the main panel instead of a level list.
    Util::isComingFromMain = true;
    Util::isComingFromDecor = false;
    // The card may have been opened over a paused room.
    engine::Time::timeScale = 1.0f;
    // Closing runs OnDisable, which releases the keyboard before the scene changes.
    Close();
    // The studio's controls outlive its scene; like its Main menu button, put them away first.
    engine::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    // The climb ends at the topmost parent, so everything sharing this hierarchy is hidden, not
    // the card alone.
    root->gameObject().SetActive(false);
    Util::LoadLevel(scenes::kMainMenu);
}

// Leaves the given page as the only active one. Page references that are not set are skipped, and
// a null page switches off all the others.
void SettingsPanel::ShowPage(engine::GameObject* page) {
    for (engine::GameObject* p : {settingsPage.TryGet(), keysPage.TryGet(), confirmPage.TryGet()}) {
        if (p) p->SetActive(p == page);
    }
}

// Redraws every label from the stores, whichever value changed; a 1280 by 720 window reads
// "Window: 1280 x 720". The five text references are used without a check, so the prefab has to
// set them.
void SettingsPanel::Refresh() {
    musicVolumeText->SetText(Percent(engine::AudioSettings::musicVolume()));
    soundVolumeText->SetText(Percent(engine::AudioSettings::soundVolume()));
    muteText->SetText(Util::isMute ? "Sound: off" : "Sound: on");
    fullScreenText->SetText(engine::DisplaySettings::fullScreen() ? "Full screen: on" : "Full screen: off");
    const engine::WindowSize size = engine::DisplaySettings::windowSize();
    windowSizeText->SetText("Window: " + std::to_string(size.width) + " x " + std::to_string(size.height));
}

ROOMY_REFLECT(SettingsPanel, "SettingsPanel", t) {
    t.Field("settingsPage", &SettingsPanel::settingsPage);
    t.Field("keysPage", &SettingsPanel::keysPage);
    t.Field("confirmPage", &SettingsPanel::confirmPage);
    t.Field("musicVolumeText", &SettingsPanel::musicVolumeText);
    t.Field("soundVolumeText", &SettingsPanel::soundVolumeText);
    t.Field("muteText", &SettingsPanel::muteText);
    t.Field("fullScreenText", &SettingsPanel::fullScreenText);
    t.Field("windowSizeText", &SettingsPanel::windowSizeText);
    // Open is absent from Awake's table because a closed card shows no buttons; it has to be
    // called from outside the card.
    t.Method("Open", &SettingsPanel::Open);
    t.Method("Close", &SettingsPanel::Close);
    t.Method("MusicDown", &SettingsPanel::MusicDown);
    t.Method("MusicUp", &SettingsPanel::MusicUp);
    t.Method("SoundDown", &SettingsPanel::SoundDown);
    t.Method("SoundUp", &SettingsPanel::SoundUp);
    t.Method("ToggleMute", &SettingsPanel::ToggleMute);
    t.Method("ToggleFullScreen", &SettingsPanel::ToggleFullScreen);
    t.Method("NextWindowSize", &SettingsPanel::NextWindowSize);
    t.Method("ShowKeys", &SettingsPanel::ShowKeys);
    t.Method("ShowSettings", &SettingsPanel::ShowSettings);
    t.Method("AskStartOver", &SettingsPanel::AskStartOver);
    t.Method("StartOver", &SettingsPanel::StartOver);
}

}  // namespace game
