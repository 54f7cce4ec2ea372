// The room a completion opened draws the eye once, when its tile is first on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../GameWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/Util.h"
#include "game/decor/RoomLayout.h"
#include "game/menu/LevelLockUnlock.h"

namespace roomy_test {
namespace {

namespace layout = game::room_layout;

std::string Tiles(const char* prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += std::string(i ? "," : "") + "{\"name\": \"" + prefix + std::to_string(i + 1) +
               R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                   {"type": "Image", "color": [0.5, 0.7, 0.6, 1]}],
                   "children": [{"name": "Lock"}]})";
    }
    return out;
}

class NewRoomTileTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Scenes({{"MainMenu", std::string(R"({"objects": [
          {"id": "panel", "name": "LevelSelectPanel", "active": false, "children": [
            {"id": "decor", "name": "Grid", "children": [)") +
                                 Tiles("Level ", 8) + R"(]}]},
          {"id": "trash", "name": "TrashGrid", "children": [)" +
                                 Tiles("Trash Level ", 6) + R"(]},
          {"name": "Locks", "components": [{"type": "LevelLockUnlock", "levelContainer": "decor",
                                            "trashLevelContainer": "trash"}]}
        ]})"}});
    }
    void OpenMenu() {
        ASSERT_TRUE(world->LoadScene("MainMenu"));
        Frames(1);
    }
    engine::GameObject& Tile(int room) {
        return *world->activeScene().FindByPath("LevelSelectPanel/Grid/Level " + std::to_string(room));
    }
    glm::vec2 Size(int room) { return Tile(room).GetComponent<engine::RectTransform>()->sizeDelta; }
    glm::vec4 Color(int room) { return Tile(room).GetComponent<engine::UiImage>()->color; }
    int Pulsing() {
        const auto* locks = engine::GameObject::Find("Locks")->GetComponent<game::LevelLockUnlock>();
        return locks->type().FindField("newRoomPulsing")->write(static_cast<const void*>(locks)).get<int>();
    }
    void ShowPanel() { world->activeScene().FindByPath("LevelSelectPanel")->SetActive(true); }
};

TEST_F(NewRoomTileTest, TheTileWaitsUntilItIsSeenThenSwellsAndGlowsOnceAndSettles) {
    prefs.SetInt(game::Util::LevelStatusKey(0, 2), 1);
    layout::StoreNewlyOpened(2);
    OpenMenu();
    Frames(30);  // the level list is not open yet
    EXPECT_EQ(layout::NewlyOpened(), 2);
    EXPECT_EQ(Pulsing(), -1);
    EXPECT_EQ(Size(3), glm::vec2(200, 100));

    ShowPanel();
    Frames(1);
    EXPECT_EQ(Pulsing(), 2);
    EXPECT_EQ(layout::NewlyOpened(), -1);  // once
    float widest = 0.0f, warmest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        widest = std::max(widest, Size(3).x);
        warmest = std::max(warmest, Color(3).r);
    }
    EXPECT_GT(widest, 210.0f);
    EXPECT_GT(warmest, 0.9f);
    EXPECT_EQ(Size(2), glm::vec2(200, 100));  // only that tile

    ASSERT_GE(FramesUntil([&] { return Pulsing() == -1; }, 200), 0);
    EXPECT_EQ(Size(3), glm::vec2(200, 100));
    EXPECT_EQ(Color(3), glm::vec4(0.5f, 0.7f, 0.6f, 1.0f));

    OpenMenu();  // the next visit: nothing
    ShowPanel();
    Frames(2);
    EXPECT_EQ(Pulsing(), -1);
}

TEST_F(NewRoomTileTest, ANotedRoomThatIsLockedAgainDrawsNoEye) {
    layout::StoreNewlyOpened(4);  // the store was wiped of the status since
    OpenMenu();
    ShowPanel();
    Frames(2);
    EXPECT_EQ(Pulsing(), -1);
    EXPECT_EQ(Size(5), glm::vec2(200, 100));
}

}  // namespace
}  // namespace roomy_test
