/*
 * Checks where PlaceWindow opens a window, given what was saved and the displays present now. It
 * works on plain rectangles in desktop coordinates, so no real screen is needed and the expected
 * numbers can be worked out by hand. Each case builds a SavedWindow with the small helpers, passes
 * it with a list of displays, and compares the result as text. A display is written as two
 * rectangles, its whole area and then the part free of panels; sizes and centring follow the free
 * part.
 */
#include "engine/platform/detail/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace roomy_test {
namespace {

using engine::DisplayArea;
using engine::SavedWindow;
using engine::ScreenRect;
using engine::WindowPlacement;

// A 1920x1080 display with a 40 px panel along its bottom, and a 1280x1024 one to its right.
const DisplayArea kMain{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
// Its left edge is the first column past kMain, so x = 1920 belongs here. A 720 high window
// centred on it has y = (1024 - 720) / 2 = 152.
const DisplayArea kRight{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}};
// Lies at negative x, which is an ordinary position and must not be taken for off-screen or unset.
const DisplayArea kLeft{{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}};
// Narrower than the smallest window width, 1024, so a window cannot fit it. The cases expect
// 1024x600 at 0,0: the width stays at the minimum and runs off the right, while the top left
// corner stays in reach.
const DisplayArea kSmall{{0, 0, 800, 600}, {0, 0, 800, 600}};
// A desktop that reported no free area: the whole display serves.
const DisplayArea kNoFreeArea{{0, 0, 1600, 900}, {0, 0, 0, 0}};

// A window with a remembered position. The position may disagree with the display number, which
// several cases use.
SavedWindow At(int x, int y, int width, int height, std::optional<int> display) {
    SavedWindow saved;
    saved.x = x;
    saved.y = y;
    saved.width = width;
    saved.height = height;
    saved.display = display;
    return saved;
}

// Takes a copy, so it can wrap At(...) and leave the rectangle as it was.
SavedWindow Maximized(SavedWindow saved) {
    saved.maximized = true;
    return saved;
}

// Leaves x and y unset, which asks for centring: 1280x720 in kMain's free 1920x1040 lands at (1920
// - 1280) / 2 = 320 and (1040 - 720) / 2 = 160.
SavedWindow Unplaced(int width, int height, std::optional<int> display, bool fullScreen = false) {
    SavedWindow saved;
    saved.width = width;
    saved.height = height;
    saved.display = display;
    saved.fullScreen = fullScreen;
    return saved;
}

// One call to PlaceWindow with its answer.
struct PlacementCase {
    const char* name;
    SavedWindow saved;
    // A display's number is its index here, so the order matters: kLeft listed second is display
    // 1. The list may be empty; the answer is then display 0 with the saved size at 0,0.
    std::vector<DisplayArea> displays;
    // In order: display, rectangle, full screen, maximised. The last is written out only where it
    // is true.
    WindowPlacement expected;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
// Compared as text, so a failure shows both placements.
std::string Describe(const WindowPlacement& p) {
    // Every field of the placement that the cases set goes into the text; one left out here would
    // no longer be compared.
    return "display " + std::to_string(p.display) + " at " + std::to_string(p.rect.x) + "," +
           std::to_string(p.rect.y) + " " + std::to_string(p.rect.width) + "x" + std::to_string(p.rect.height) +
           (p.fullScreen ? " full screen" : "") + (p.maximized ? " maximised" : "");
}

class PlaceWindowTest : public ::testing::TestWithParam<PlacementCase> {};

// Expected values are exact, so changing the rounding or the minimum size shows up here.
TEST_P(PlaceWindowTest, OpensWhereItWasOrAsNearAsTheDisplaysAllow) {
    EXPECT_EQ(Describe(engine::PlaceWindow(GetParam().saved, GetParam().displays)), Describe(GetParam().expected));
}

// The position decides before the saved number: x = 2100 saved as display 0 opens on display 1. At
// x = 1900 only 20 px of the window show on kMain, too few, so it is centred; at 1800,900 enough
// shows, and it is pushed in to 1920 - 1280 = 640 and 1040 - 720 = 320. A size is fitted to the
// free area and then raised to at least 1024x576: 200x100 grows and is centred at 448,232. Full
// screen and maximised windows still get an ordinary rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceWindowTest,
    ::testing::Values(PlacementCase{"NothingSavedIsCentredInTheFreeArea",
                                    Unplaced(1280, 720, std::nullopt),
                                    {kMain, kRight},
                                    {0, {320, 160, 1280, 720}, false}},
                      PlacementCase{"SavedOnTheFirstDisplayComesBackExactly",
                                    At(100, 50, 1280, 720, 0),
                                    {kMain, kRight},
                                    {0, {100, 50, 1280, 720}, false}},
                      PlacementCase{"SavedOnTheSecondDisplayComesBackThere",
                                    At(2100, 100, 1024, 768, 1),
                                    {kMain, kRight},
                                    {1, {2100, 100, 1024, 768}, false}},
                      PlacementCase{"LeftOfTheFirstDisplay",
                                    At(-1100, 200, 1024, 600, 1),
                                    {kMain, kLeft},
                                    {1, {-1100, 200, 1024, 600}, false}},
                      PlacementCase{"ItsDisplayGoneIsCentredOnTheFirst",
                                    At(2100, 100, 1024, 768, 1),
                                    {kMain},
                                    {0, {448, 136, 1024, 768}, false}},
                      PlacementCase{"OffEveryDisplayIsCentredOnTheFirst",
                                    At(50000, -40000, 1280, 720, 0),
                                    {kMain, kRight},
                                    {0, {320, 160, 1280, 720}, false}},
                      PlacementCase{"OffEveryDisplayIsCentredOnItsOwnWhenThatIsThere",
                                    At(50000, 10, 1280, 720, 1),
                                    {kMain, kRight},
                                    {1, {1920, 152, 1280, 720}, false}},
                      PlacementCase{"ASliverOnADisplayIsNotEnoughToGrab",
                                    At(1900, 100, 1280, 720, 0),
                                    {kMain},
                                    {0, {320, 160, 1280, 720}, false}},
                      PlacementCase{"HalfOverTheEdgeIsMovedInside",
                                    At(1800, 900, 1280, 720, 0),
                                    {kMain},
                                    {0, {640, 320, 1280, 720}, false}},
                      PlacementCase{"LargerThanTheDisplayIsShrunkToItsFreeArea",
                                    At(0, 0, 3000, 2000, 0),
                                    {kMain},
                                    {0, {0, 0, 1920, 1040}, false}},
                      PlacementCase{"LargerAndCentredIsShrunkToo",
                                    Unplaced(8192, 8192, 1),
                                    {kMain, kRight},
                                    {1, {1920, 0, 1280, 1024}, false}},
                      PlacementCase{"RenumberedDisplaysFollowThePosition",
                                    At(2100, 100, 1024, 768, 0),
                                    {kMain, kRight},
                                    {1, {2100, 100, 1024, 768}, false}},
                      PlacementCase{"FullScreenOpensOnItsDisplay",
                                    Unplaced(1280, 720, 1, true),
                                    {kMain, kRight},
                                    {1, {1920, 152, 1280, 720}, true}},
                      PlacementCase{"MaximisedOpensMaximisedOnItsDisplayAroundItsOwnPlace",
                                    Maximized(At(2100, 100, 1024, 768, 1)),
                                    {kMain, kRight},
                                    {1, {2100, 100, 1024, 768}, false, true}},
                      PlacementCase{"FullScreenWithItsDisplayGoneOpensOnTheFirst",
                                    Unplaced(1280, 720, 3, true),
                                    {kMain},
                                    {0, {320, 160, 1280, 720}, true}},
                      PlacementCase{"ADisplaySmallerThanTheSmallestWindowKeepsItsTopLeft",
                                    At(300, 300, 1280, 720, 0),
                                    {kSmall},
                                    {0, {0, 0, 1024, 600}, false}},
                      PlacementCase{"BelowTheSmallestWindowGrowsToIt",
                                    Unplaced(200, 100, 0),
                                    {kMain},
                                    {0, {448, 232, 1024, 576}, false}},
                      PlacementCase{"NoFreeAreaUsesTheWholeDisplay",
                                    Unplaced(1280, 720, 0),
                                    {kNoFreeArea},
                                    {0, {160, 90, 1280, 720}, false}},
        // Far edges summed in int would overflow here.
                      PlacementCase{"AtTheEdgeOfTheIntegers",
                                    At(INT_MAX - 10, INT_MAX - 10, 8192, 8192, 0),
                                    {kMain},
                                    {0, {0, 0, 1920, 1040}, false}},
                      PlacementCase{"NoDisplayAtAll", At(100, 100, 1600, 900, 2), {}, {0, {0, 0, 1600, 900}, false}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
