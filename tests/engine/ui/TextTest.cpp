// Text layout with FreeType: wrapping to the rectangle, placement by alignment,
// and a new raster exactly when something it depends on changes.
#include <algorithm>
#include <ostream>
#include <string>

#include "engine/ui/detail/FontFace.h"
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/FontCache.h"

namespace roomy_test {
namespace {

// Runs one label through whole UI frames and judges it by the quads left in the draw list: their
// number, place, colour and raster. The fixture opens the same face and size as the label, so
// expected heights come from the font and not from fixed numbers. DrawnQuad both advances a frame
// and reads the list, so a test changes the label first and copies whatever it compares later.
// Alignment is checked apart, by calling PlaceText with plain rectangles.
constexpr int kSize = 20;

class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        label = MakeElement("Label", canvas, {100, 100, 400, 200})->AddComponent<engine::Text>();
        label->fontSize = kSize;
        font = engine::FontCache::Get(engine::FontRole::Text, false, kSize);
        ASSERT_NE(font, nullptr) << "the shipped font must open";
    }
    void SetWidth(float w) { label->GetComponent<engine::RectTransform>()->sizeDelta.x = w; }
    // Runs a frame, then returns the first quad, or null when nothing was drawn. The pointer leads
    // into the frame's list, so use it before the next frame refills that list. With an outline
    // the first quad belongs to the rim, so the outline test reads the list itself.
    const engine::UiQuad* DrawnQuad() {
        Frame();
        const auto& quads = engine::UiDrawList::Frame().quads();
        return quads.empty() ? nullptr : &quads.front();
    }

    engine::GameObject* canvas = nullptr;
    engine::Text* label = nullptr;
    engine::FontFace* font = nullptr;
};

struct LinesCase {
    const char* name;
    const char* text;
    float width;  // reference pixels
    int lines;
    friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class TextLinesTable : public TextTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(TextLinesTable, HeightFollowsTheNumberOfLines) {
    label->text = GetParam().text;
    SetWidth(GetParam().width);
    const engine::UiQuad* quad = DrawnQuad();
    ASSERT_NE(quad, nullptr);
    ASSERT_TRUE(quad->image);
    // The first line takes the larger of glyph height and line skip, and each further line adds
    // one skip. With a height of 24 and a skip of 23, three lines would give 24 + 2 * 23 = 70.
    const int expected = std::max(font->Height(), font->LineSkip()) + (GetParam().lines - 1) * font->LineSkip();
    EXPECT_EQ(quad->image->height, expected);
    EXPECT_LE(quad->image->width, static_cast<int>(GetParam().width));
    EXPECT_FLOAT_EQ(quad->max.y - quad->min.y, static_cast<float>(expected));
}

// At 90 units one word fits but two do not; at 400 the break comes from the newline. The names
// become part of the test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Wrapping, TextLinesTable,
                         ::testing::Values(LinesCase{"OneLineFits", "Hello world", 400, 1},
                                           LinesCase{"NarrowRectWrapsToTwoLines", "Hello world", 90, 2},
                                           LinesCase{"NewlineBreaks", "Hello\nworld", 400, 2},
                                           LinesCase{"ThreeWordsThreeLines", "Hello world again", 90, 3}),
                         [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// The label's blue is 0, so a covered pixel with blue 255 proves that the colour went to the quad
// and not into the raster. That split lets a colour change reuse the raster.
TEST_F(TextTest, GlyphsAreWhiteAndTheColourTintsTheQuad) {
    label->text = "W";
    label->color = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
    const engine::UiQuad* quad = DrawnQuad();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->color, label->color);
    int covered = 0;
    for (int y = 0; y < quad->image->height; ++y) {
        for (int x = 0; x < quad->image->width; ++x) {
            const engine::Rgba p = quad->image->GetPixel(x, y);
            if (p.a > 0) {
                ++covered;
                EXPECT_EQ(p.r, 255);
                EXPECT_EQ(p.b, 255);
            }
        }
    }
    // Without this a blank raster would pass, since the loop checks nothing where alpha is 0.
    EXPECT_GT(covered, 20);
}

TEST_F(TextTest, NewRasterOnlyWhenTextSizeFaceOrWidthChange) {
    label->text = "Coins: 10";
    // Holding the old raster keeps its address taken, so a new one cannot land there and look
    // equal in the pointer comparison.
    std::shared_ptr<const engine::Image> before = DrawnQuad()->image;
    ASSERT_TRUE(before);

    EXPECT_EQ(DrawnQuad()->image, before);  // the next frame reuses it
    label->color = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(DrawnQuad()->image, before);  // so does a colour change

    // The unary plus turns each lambda into a plain function pointer; without it their types would
    // differ and form no list. The changes pile up on one label, so each is compared with the
    // raster of the step before.
    const auto changes = {
        +[](engine::Text& t) { t.text = "Coins: 11"; },
        +[](engine::Text& t) { t.fontSize = 30; },
        +[](engine::Text& t) { t.bold = true; },
        +[](engine::Text& t) { t.GetComponent<engine::RectTransform>()->sizeDelta.x = 300; },
        +[](engine::Text& t) { t.alignment = engine::TextAlignment::UpperRight; },
    };
    for (auto change : changes) {
        change(*label);
        std::shared_ptr<const engine::Image> after = DrawnQuad()->image;
        ASSERT_TRUE(after);
        EXPECT_NE(after, before);
        before = after;
    }
}

// Sizes from a scene file are bounded before anything is allocated for them.
TEST_F(TextTest, AHugeFontOrBoxIsDrawnAtTheLargestSizeInstead) {
    label->text = "Big";
    label->fontSize = 30000;
    // 1e30 is out of range for an int, so the width must be bounded before any conversion to one.
    label->GetComponent<engine::RectTransform>()->sizeDelta.x = 1e30f;
    std::shared_ptr<const engine::Image> image = DrawnQuad()->image;
    ASSERT_TRUE(image);
    engine::FontFace* largest = engine::FontCache::Get(engine::FontRole::Text, false, engine::Text::kMaxPixelSize);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(image->height, std::max(largest->Height(), largest->LineSkip()));
    EXPECT_LE(image->width, engine::Text::kMaxWrapWidth);
}

// 1920 x 1080 is 1.5 times the 1280 x 720 reference, so size 20 is drawn with the face of size 30.
TEST_F(TextTest, CanvasScaleEnlargesTheFont) {
    label->text = "Hello";
    const int atReference = DrawnQuad()->image->height;
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    engine::FontFace* scaled = engine::FontCache::Get(engine::FontRole::Text, false, 30);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(DrawnQuad()->image->height, std::max(scaled->Height(), scaled->LineSkip()));
    EXPECT_GT(scaled->Height(), atReference);
}

TEST_F(TextTest, AnOutlineIsTheSameRasterInItsColourAllRoundBelowTheText) {
    label->text = "Living Room";
    label->color = {1, 1, 1, 0.5f};
    label->outlineWidth = 2.0f;
    label->outlineColor = {0.1f, 0.1f, 0.2f, 1};
    engine::Screen::width = 1920;  // scale 1.5: the rim is 3 px
    engine::Screen::height = 1080;
    Frame();
    const auto& quads = engine::UiDrawList::Frame().quads();
    // Eight copies make the rim and the ninth quad is the text.
    ASSERT_EQ(quads.size(), 9u);
    const engine::UiQuad& text = quads.back();  // drawn last, above its rim
    EXPECT_EQ(text.color, label->color);
    glm::vec2 low(1e9f), high(-1e9f);
    for (std::size_t i = 0; i + 1 < quads.size(); ++i) {
        EXPECT_EQ(quads[i].image, text.image);
        EXPECT_EQ(quads[i].color, glm::vec4(0.1f, 0.1f, 0.2f, 0.5f));  // fades with the text
        EXPECT_EQ(quads[i].max - quads[i].min, text.max - text.min);
        low = glm::min(low, quads[i].min - text.min);
        high = glm::max(high, quads[i].min - text.min);
    }
    // Together the copies reach the full rim width on all four sides.
    EXPECT_EQ(low, glm::vec2(-3, -3));
    EXPECT_EQ(high, glm::vec2(3, 3));
    label->outlineWidth = 0.0f;
    Frame();
    EXPECT_EQ(engine::UiDrawList::Frame().quads().size(), 1u);
}

TEST_F(TextTest, APulsingLabelSwellsWhenItsTextChangesAndSettlesOnItsRaster) {
    label->pulse = true;
    label->text = "5";
    const engine::UiQuad* first = DrawnQuad();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->max - first->min, glm::vec2(first->image->width, first->image->height));  // no pop at first
    label->text = "4";
    const engine::UiQuad* changed = DrawnQuad();
    ASSERT_TRUE(changed);
    // Copied now, because the frames below refill the list that the pointer leads into.
    const glm::vec2 raster(changed->image->width, changed->image->height);
    const glm::vec2 drawn = changed->max - changed->min;
    EXPECT_GT(drawn.x, raster.x * 1.2f);
    EXPECT_GT(drawn.y, raster.y * 1.2f);
    Frames(20);  // a third of a second
    const engine::UiQuad* settled = DrawnQuad();
    EXPECT_EQ(settled->max - settled->min, raster);
    EXPECT_FLOAT_EQ(engine::Text::PulseScale(engine::Text::kPulseSeconds), 1.0f);
}

struct PlaceCase {
    engine::TextAlignment alignment;
    glm::vec2 min;  // where a 40 x 20 raster goes in the rectangle 100,100 400x200
};

TEST(TextPlacement, AlignmentPlacesTheRasterInTheRect) {
    using A = engine::TextAlignment;
    const engine::UiRect rect{{100, 100}, {500, 300}};
    // Here y grows upwards, so upper means 300 - 20 = 280. Centre is x = 100 + (400 - 40) / 2 =
    // 280, and middle is y = 100 + (200 - 20) / 2 = 190.
    const PlaceCase cases[] = {
        {A::UpperLeft, {100, 280}},  {A::UpperCenter, {280, 280}},  {A::UpperRight, {460, 280}},
        {A::MiddleLeft, {100, 190}}, {A::MiddleCenter, {280, 190}}, {A::MiddleRight, {460, 190}},
        {A::LowerLeft, {100, 100}},  {A::LowerCenter, {280, 100}},  {A::LowerRight, {460, 100}},
    };
    for (const PlaceCase& c : cases) {
        const engine::UiRect at = engine::PlaceText(rect, {40, 20}, c.alignment);
        EXPECT_EQ(at.min, c.min) << static_cast<int>(c.alignment);
        EXPECT_EQ(at.max, c.min + glm::vec2(40, 20));
    }
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    label->text = "";
    EXPECT_EQ(DrawnQuad(), nullptr);
}

TEST_F(TextTest, MissingFontIsOneErrorAndNoText) {
    // SetUp has already opened the font, so the cache must be emptied or the label could still
    // find it there.
    engine::FontCache::Clear();
    world->SetContentDir("/nonexistent-content");
    label->text = "Hello";
    EXPECT_EQ(DrawnQuad(), nullptr);
    // A changed text needs a new raster, yet the missing font must not be logged a second time.
    label->text = "Hello again";
    EXPECT_EQ(DrawnQuad(), nullptr);
    EXPECT_EQ(engine::Log::CountErrors(logStart), 1u);
}

}  // namespace
}  // namespace roomy_test
