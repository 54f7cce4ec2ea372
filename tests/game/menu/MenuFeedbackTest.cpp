// What a tap gives back: the click that outlives the scene it loads, the lock's
// sound and shake, and the short notes of the toast.
#include <gtest/gtest.h>

#include <algorithm>

#include "../GameWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toast.h"
#include "game/core/Util.h"
#include "game/menu/LockedTile.h"

namespace roomy_test {
namespace {

using game::Util;

// The AudioSource is an object of this scene, so it disappears when Next loads. It does not play
// on awake, which keeps the recorded events to those the tests cause. Go has two listeners, one
// that loads and one that clicks. The lock sits inside the tile whose position is shaken, and the
// Hint text below it is what the toast repeats.
const char* kMenu = R"({"objects": [
  {"id": "uisound", "name": "UiSound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"id": "loader", "name": "Loader", "components": [{"type": "LoadSceneOnClick", "sceneName": "Next"}]},
  {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "loader", "component": "LoadSceneOnClick",
     "method": "LoadScene"}]}, {"type": "ButtonClickSound", "source": "uisound"}]},
  {"id": "panel", "name": "Panel", "children": [
    {"name": "Tile", "components": [{"type": "RectTransform", "anchoredPosition": [100, 50]}], "children": [
      {"name": "Lock", "components": [{"type": "Button"}, {"type": "LockedTile", "source": "uisound"}], "children": [
        {"name": "Hint", "components": [{"type": "Text", "text": "Finish Room 3"}]}]}]}]}
]})";

// Fixture that listens to the menu through a device that records audio events. A test raises a
// click, runs frames, then looks at the recorded events, the toast or the tile's position.
class MenuFeedbackTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Added before the scene loads, so the sources find the recording device from the start.
        // The world gets the address of a fixture member, which the fixture goes on owning.
        world->AddSubsystem(&audio);
        std::filesystem::create_directories(content / "sounds");
        for (const char* sound : {"click.wav", "lock.wav"}) {
            // The test has a content folder of its own, so the real sounds are copied in before
            // anything asks for them. A missing sound file throws here.
            std::filesystem::copy_file(std::filesystem::path(ROOMY_CONTENT_DIR) / "sounds" / sound,
                                       content / "sounds" / sound);
        }
        Util::isMute = false;
        Scenes({{"Menu", kMenu}, {"Next", R"({"objects": []})"}});
        ASSERT_TRUE(world->LoadScene("Menu"));
        Frames(1);
    }
    void TearDown() override {
        Util::isMute = false;
        GameWorld::TearDown();
    }
    // The cast holds because the audio member is built with a NullAudioDevice.
    engine::NullAudioDevice& device() { return static_cast<engine::NullAudioDevice&>(audio.device()); }
    // The one-shots of a clip whose name contains `clip`.
    std::vector<engine::AudioEvent> Shots(const std::string& clip) {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : device().events()) {
            if (e.kind == engine::AudioEventKind::OneShot && e.clip.find(clip) != std::string::npos) out.push_back(e);
        }
        return out;
    }
    // Looks for a stop event naming this voice.
    bool Stopped(engine::VoiceId voice) {
        return std::any_of(device().events().begin(), device().events().end(), [&](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEventKind::Stop && e.voice == voice;
        });
    }
    engine::GameObject& Object(const char* path) { return *world->activeScene().FindByPath(path); }
    glm::vec2 TilePosition() { return Object("Panel/Tile").GetComponent<engine::RectTransform>()->anchoredPosition; }

    engine::AudioSystem audio{std::make_unique<engine::NullAudioDevice>()};
};

TEST_F(MenuFeedbackTest, AClickThatLoadsASceneIsStillHeardAfterTheLoad) {
    Object("Go").GetComponent<engine::Button>()->RaiseClick();
    // The load takes effect in this frame, after the click has started.
    Frames(1);
    ASSERT_EQ(ActiveScene(), "Next");
    const auto clicks = Shots("click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_GT(clicks[0].volume, 0.0f);
    EXPECT_FALSE(Stopped(clicks[0].voice));  // the old scene's source went; its click did not
}

// A muted click is still sent to the device, at volume 0, so one event is expected and its volume
// decides.
TEST_F(MenuFeedbackTest, WhileMutedTheClickIsSilent) {
    Util::isMute = true;
    Object("Go").GetComponent<engine::Button>()->RaiseClick();
    const auto clicks = Shots("click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].volume, 0.0f);
}

// The first 15 frames, a quarter of a second, sample the shake: more than 2 pixels proves that it
// can be seen, and kShakePixels is the limit. After 30 more the position must equal the start
// exactly, so the tile has to be set back and not just come close.
TEST_F(MenuFeedbackTest, TappingALockPlaysTheLockSoundAndShakesTheTileBackToItsPlace) {
    Object("Panel/Tile/Lock").GetComponent<engine::Button>()->RaiseClick();
    EXPECT_EQ(Shots("lock").size(), 1u);
    ASSERT_NE(engine::Toast::Visible(), nullptr);
    EXPECT_EQ(engine::Toast::Visible()->text(), "Finish Room 3");
    float furthest = 0.0f;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        furthest = std::max(furthest, std::abs(TilePosition().x - 100.0f));
        EXPECT_EQ(TilePosition().y, 50.0f);
    }
    EXPECT_GT(furthest, 2.0f);
    EXPECT_LE(furthest, game::LockedTile::kShakePixels);
    Frames(30);
    EXPECT_EQ(TilePosition(), glm::vec2(100.0f, 50.0f));
    EXPECT_FALSE(Object("Panel/Tile/Lock").GetComponent<game::LockedTile>()->shaking());
}

TEST_F(MenuFeedbackTest, TapsDuringAShakeAndClosingThePanelLeaveTheTileInItsPlace) {
    auto* lock = Object("Panel/Tile/Lock").GetComponent<engine::Button>();
    lock->RaiseClick();
    Frames(3);
    // The tile may be off its place at this moment. If the second shake took that spot as its rest
    // position, the tile would end up away from 100.
    lock->RaiseClick();  // from wherever the shake has got to
    Frames(4);
    Object("Panel").SetActive(false);
    // Read with no frame in between, so closing the panel must itself put the tile back.
    EXPECT_EQ(TilePosition(), glm::vec2(100.0f, 50.0f));
    Object("Panel").SetActive(true);
    // Long enough to show that reopening does not carry on with the interrupted shake.
    Frames(40);
    EXPECT_EQ(TilePosition(), glm::vec2(100.0f, 50.0f));
}

TEST_F(MenuFeedbackTest, ANoteStaysThroughASceneLoadAndThenGoesAway) {
    engine::Toast::Show("Screenshot saved: screenshot-1.png");
    ASSERT_TRUE(world->LoadScene("Next"));
    // One second in the new scene; the note must outlive the scene it was shown in.
    Frames(60);
    ASSERT_NE(engine::Toast::Visible(), nullptr);
    EXPECT_EQ(engine::Toast::Visible()->text(), "Screenshot saved: screenshot-1.png");
    engine::Toast::Show("Not enough coins");  // replaces it, with its full time again
    // Ten frames short of the full time. The first note had already run for 60 frames, so a
    // replacement that kept the old clock would be gone by now. The 20 frames that follow go ten
    // past the end.
    Frames(static_cast<int>(engine::Toast::kSeconds * 60) - 10);
    ASSERT_NE(engine::Toast::Visible(), nullptr);
    EXPECT_EQ(engine::Toast::Visible()->text(), "Not enough coins");
    Frames(20);
    EXPECT_EQ(engine::Toast::Visible(), nullptr);
}

TEST_F(MenuFeedbackTest, ARefusedPurchaseSaysSoWithTheLockSoundUnlessMuted) {
    Util::NotEnoughCoins();
    ASSERT_NE(engine::Toast::Visible(), nullptr);
    EXPECT_EQ(engine::Toast::Visible()->text(), "Not enough coins");
    EXPECT_EQ(Shots("lock").size(), 1u);
    Util::isMute = true;
    Util::NotEnoughCoins();
    // The count still stands at one, so a muted refusal plays no lock sound at all, unlike the
    // click, which is played at volume 0. The note appears either way.
    EXPECT_EQ(Shots("lock").size(), 1u);
    EXPECT_EQ(engine::Toast::Visible()->text(), "Not enough coins");
}

}  // namespace
}  // namespace roomy_test
