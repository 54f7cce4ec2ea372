// The challenge level selection: locks and stars of the level buttons, and paging.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "game/challenge/LevelSelectPages.h"
#include "game/challenge/LockedLevelHint.h"

namespace roomy_test {
namespace {

using nlohmann::json;

// Buttons for levels 0..count-1, `perPage` to a page: "Challenge n" with its
// lock "Challenge n/Lock" (child 0) and stars "Challenge n/Star s".
json SelectScene(int count, int perPage) {
    // Pages, label groups, the page text and the pager all become roots of the scene through
    // `pages`; the two id lists run in the same order, so entry p of each belongs to the same
    // page.
    json pages = json::array(), pageIds = json::array(), labelIds = json::array();
    // Testing the first index of page p gives a part-filled last page its place too: 5 levels at 4
    // to a page make two pages, the second holding only level 4.
    for (int p = 0; p * perPage < count; ++p) {
        json buttons = json::array();
        for (int i = p * perPage; i < std::min(count, (p + 1) * perPage); ++i) {
            const std::string id = "b" + std::to_string(i);
            // The stars are appended after the lock, which keeps it child 0. json::array is
            // spelled out because nlohmann turns a bare brace list of string-keyed pairs into an
            // object.
            json children = json::array(
                {{{"name", "Lock"}, {"components", json::array({{{"type", "LockedLevelHint"}}})}}});
            json stars = json::array();
            for (int s = 1; s <= 3; ++s) {
                // The level index is part of the id, so star ids differ across all buttons, as in
                // "b5s2". The button lists them in the order 1 to 3, the order in which a rating
                // fills them.
                children.push_back({{"id", id + "s" + std::to_string(s)},
                                    {"name", "Star " + std::to_string(s)},
                                    {"components", json::array({{{"type", "SpriteRenderer"}}})}});
                stars.push_back(id + "s" + std::to_string(s));
            }
            // `index` counts from 0 and the name from 1: index 4 is "Challenge 5", the first
            // button of "Page 2" at four to a page.
            buttons.push_back({{"name", "Challenge " + std::to_string(i + 1)},
                               {"components", json::array({{{"type", "LevelButton"},
                                                            {"index", i},
                                                            {"stars", stars},
                                                            {"earnedStarColor", {1, 1, 0, 1}},
                                                            {"emptyStarColor", {0, 0, 0, 0.5}}}})},
                               {"children", children}});
        }
        pages.push_back(
            {{"id", "page" + std::to_string(p)}, {"name", "Page " + std::to_string(p + 1)}, {"children", buttons}});
        pages.push_back({{"id", "labels" + std::to_string(p)}, {"name", "Labels " + std::to_string(p + 1)}});
        pageIds.push_back("page" + std::to_string(p));
        labelIds.push_back("labels" + std::to_string(p));
    }
    pages.push_back({{"id", "pagetext"}, {"name", "PageText"}, {"components", json::array({{{"type", "Text"}}})}});
    pages.push_back({{"name", "Pager"},
                     {"components", json::array({{{"type", "LevelSelectPages"},
                                                  {"pages", pageIds},
                                                  {"labels", labelIds},
                                                  {"pageText", "pagetext"},
                                                  {"levelsPerPage", perPage}}})}});
    return {{"objects", pages}};
}

class LevelSelectTest : public GameWorld {
protected:
    // Stored values a test relies on have to be in `prefs` before this call, as the scene is
    // loaded and run for a frame here.
    void Open(int count, int perPage) {
        Scenes({{"LevelSelect1", SelectScene(count, perPage).dump()}});
        ASSERT_TRUE(world->LoadScene("LevelSelect1"));
        Frames(1);
    }
    engine::GameObject* Obj(const std::string& path) { return world->activeScene().FindByPath(path); }
    // For each star of level n: earned (true) or not.
    std::vector<bool> Stars(int n) {
        std::vector<bool> earned;
        for (int s = 1; s <= 3; ++s) {
            // The 4 is the page size, so this path and the one in Locked() fit only scenes opened
            // with four levels to a page. Level 7 gives "Page 2/Challenge 8".
            const std::string path = "Page " + std::to_string(n / 4 + 1) + "/Challenge " + std::to_string(n + 1) +
                                     "/Star " + std::to_string(s);
            // An exact match with the button's earnedStarColor counts as earned; the empty colour,
            // or a colour left unset, reads as not earned.
            earned.push_back(Obj(path)->GetComponent<engine::SpriteRenderer>()->color == glm::vec4(1, 1, 0, 1));
        }
        return earned;
    }
    bool Locked(int n) {
        return Obj("Page " + std::to_string(n / 4 + 1) + "/Challenge " + std::to_string(n + 1) + "/Lock")
            ->activeSelf();
    }
    // The default of -99 stands for a key that was never written; 0 would not do, being the index
    // of the first level.
    int Stored(const std::string& key) { return prefs.GetInt(key, -99); }
    // Pages are numbered from 1 here, as in their names, while Stars() and Locked() take levels
    // from 0.
    bool PageShown(int p) { return Obj("Page " + std::to_string(p))->activeSelf(); }
    std::string PageText() { return Obj("PageText")->GetComponent<engine::Text>()->text; }
    game::LevelSelectPages& Pager() { return *Obj("Pager")->GetComponent<game::LevelSelectPages>(); }
};

TEST_F(LevelSelectTest, LevelsUpToTheNextOpenOneAreUnlockedAndShowTheirStoredRating) {
    // The value is the highest open index, so levels 0, 1 and 2 are open and 3 is the first locked
    // one.
    prefs.SetInt("NextActiveLevel", 2);
    prefs.SetInt("LevelRating0", 3);
    prefs.SetInt("LevelRating1", 1);
    prefs.SetInt("LevelRating3", 2);  // stored, though the level is locked
    Open(4, 4);
    EXPECT_EQ((std::vector<bool>{Locked(0), Locked(1), Locked(2), Locked(3)}),
              (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Stars(0), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Stars(1), (std::vector<bool>{true, false, false}));
    // Level 2 is open but has no stored rating, which has to show as no stars.
    EXPECT_EQ(Stars(2), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Stars(3), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(LevelSelectTest, AFreshStoreOpensOnlyTheFirstLevel) {
    // Nothing is stored, so a missing NextActiveLevel has to act like 0.
    Open(4, 4);
    EXPECT_EQ((std::vector<bool>{Locked(0), Locked(1), Locked(2), Locked(3)}),
              (std::vector<bool>{false, true, true, true}));
}

TEST_F(LevelSelectTest, TappingALockedLevelSaysWhichLevelOpensIt) {
    prefs.SetInt("NextActiveLevel", 1);
    Open(8, 4);
    // With levels 0 and 1 open, both of these are locked, one on each page. The toast names the
    // level just before the tapped one, whose number from 1 equals the tapped index: the lock of
    // "Challenge 8" says "Finish Challenge 7".
    for (int level : {2, 7}) {
        const std::string lock = "Page " + std::to_string(level / 4 + 1) + "/Challenge " + std::to_string(level + 1) +
                                 "/Lock";
        // The handler is called directly, so the test does not depend on which page is showing or
        // on where the lock lies on screen.
        Obj(lock)->GetComponent<game::LockedLevelHint>()->OnPointerDown();
        ASSERT_NE(engine::Toast::Visible(), nullptr);
        EXPECT_EQ(engine::Toast::Visible()->text(), "Finish Challenge " + std::to_string(level)) << lock;
        EXPECT_EQ(Stored("CurrentlyActiveLevel"), -99);  // nothing chosen
    }
}

TEST_F(LevelSelectTest, TheSelectionOpensOnThePageOfTheNextLevelAndPagesWithinBounds) {
    // 9 / 4 is 2, the third page, which holds levels 8 to 11.
    prefs.SetInt("NextActiveLevel", 9);
    Open(12, 4);
    EXPECT_EQ((std::vector<bool>{PageShown(1), PageShown(2), PageShown(3)}), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Obj("Labels 3")->activeSelf());
    EXPECT_FALSE(Obj("Labels 1")->activeSelf());
    EXPECT_EQ(PageText(), "3 / 3");
    // Already on the last page, so this must change nothing.
    Pager().NextPage();
    EXPECT_EQ(PageText(), "3 / 3");
    // Three steps back from page 3 go to 2, then 1, and the last must stay on 1.
    Pager().PreviousPage();
    Pager().PreviousPage();
    Pager().PreviousPage();
    EXPECT_EQ((std::vector<bool>{PageShown(1), PageShown(2), PageShown(3)}), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Obj("Labels 1")->activeSelf());
    EXPECT_EQ(PageText(), "1 / 3");
}

}  // namespace
}  // namespace roomy_test
