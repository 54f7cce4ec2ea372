// Text drawn with the shipped DejaVu faces: metrics that keep labels their
// size, line breaking, alignment of lines, kerning and bad input. Properties of
// the pixels (where ink is), not golden images.
#include <algorithm>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/detail/FontFace.h"
#include "engine/ui/detail/TextLayout.h"
#include "engine/ui/detail/TextRaster.h"

namespace roomy_test {
namespace {

// Draws short texts through RasterizeText and judges the images by their size and by where alpha
// is not zero. The fixture opens one face at kSize and keeps it for its metrics; Draw makes an
// image at that size, Lines works out the line count from the height, and LineInk finds the ink of
// one line. Widths to compare with are mostly measured by drawing too. The font cache and the log
// are reached through static calls, so SetUp marks a place in the log and TearDown empties the
// cache.
constexpr int kSize = 20;

// The bounds start inside out, so the first inked pixel sets all four through min and max. With no
// ink, right stays -1, which is what Empty looks at.
struct Ink {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;  // inclusive pixel bounds
    bool Empty() const { return right < 0; }
};

// Ink in rows [fromRow, toRow) of the image.
Ink InkIn(const engine::Image& image, int fromRow, int toRow) {
    Ink ink;
    // Clamped to the image, so a caller may pass INT_MAX to mean all rows.
    for (int y = std::max(0, fromRow); y < std::min(image.height, toRow); ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.GetPixel(x, y).a == 0) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class TextRasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Taken before the font is opened, so tests counting errors from logStart also catch one
        // raised while opening it.
        logStart = engine::Log::NextSequence();
        world.SetContentDir(ROOMY_CONTENT_DIR);
        font = engine::FontCache::Get(engine::FontRole::Text, false, kSize);
        ASSERT_NE(font, nullptr) << "the shipped font must open";
    }
    // Runs even when SetUp stopped at its assertion, so the log's echo comes back either way.
    // `font` came from the cache and must not be used once it is cleared.
    void TearDown() override {
        engine::FontCache::Clear();
        engine::Log::SetEcho(true);
    }
    // Sets neither bold nor font: the defaults have to name the same face as `font`, since Lines
    // and LineInk measure the result with it. The image is null for empty text, which WidthOf
    // therefore cannot take.
    static std::shared_ptr<const engine::Image> Draw(const std::string& text, int wrap = 0,
                                                     engine::HorizontalAlign align = engine::HorizontalAlign::Left) {
        engine::TextStyle style;
        style.text = text;
        style.pixelSize = kSize;
        style.align = align;
        style.wrapWidth = wrap;
        return engine::RasterizeText(style);
    }
    static int WidthOf(const std::string& text) { return Draw(text)->width; }
    // Works back from the height, which is the first line plus a line skip for each further one.
    // With a face height and skip of 24, an image 72 high leaves 48, so 1 + 48 / 24 = 3 lines. A
    // remainder would mean rows that belong to no line.
    int Lines(const engine::Image& image) const {
        // One line is as high as the face or its line skip, whichever is more (Lato's skip has a gap).
        const int beyondFirst = image.height - std::max(font->Height(), font->LineSkip());
        EXPECT_EQ(beyondFirst % font->LineSkip(), 0) << "height " << image.height;
        return 1 + beyondFirst / font->LineSkip();
    }
    Ink LineInk(const engine::Image& image, int line) const {
        return InkIn(image, line * font->LineSkip(), (line + 1) * font->LineSkip());
    }

    engine::World world;
    engine::FontFace* font = nullptr;
    std::size_t logStart = 0;
};

struct FaceMetrics {
    int size;
    bool bold;
    int ascent, descent, height, lineSkip;
};

// DejaVu, measured from the SDL2_ttf 2.20 the UI was first laid out with. Grid-fitted size
// metrics would give 23 px lines at 20 px, and every panel would shrink.
TEST_F(TextRasterTest, LineMetricsKeepTheSizesLabelsWereLaidOutWith) {
    // Height is not simply ascent less descent: at 20 px that would be 19 + 4 = 23, one short of
    // the 24 expected.
    const FaceMetrics cases[] = {
        {14, false, 13, -3, 17, 17},
        {20, false, 19, -4, 24, 24},
        {30, false, 28, -7, 35, 35},
        {110, true, 103, -25, 129, 129},
    };
    for (const FaceMetrics& c : cases) {
        engine::FontFace* face = engine::FontCache::Get(engine::FontRole::Fallback, c.bold, c.size);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->Ascent(), c.ascent) << c.size;
        EXPECT_EQ(face->Descent(), c.descent) << c.size;
        EXPECT_EQ(face->Height(), c.height) << c.size;
        EXPECT_EQ(face->LineSkip(), c.lineSkip) << c.size;
        engine::TextStyle style;
        style.text = "Hg";
        style.pixelSize = c.size;
        style.bold = c.bold;
        style.font = engine::FontRole::Fallback;
        EXPECT_EQ(engine::RasterizeText(style)->height, c.height) << c.size;
    }
}

struct WrapCase {
    const char* name;
    const char* text;
    const char* fit;  // the wrap width is this text's width plus `spare` (no fit: a fixed width)
    int spare;
    int lines;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class TextWrapTable : public TextRasterTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTable, BreaksIntoTheExpectedLinesNoneReachingTheWidth) {
    const WrapCase& c = GetParam();
    const int wrap = c.fit ? WidthOf(c.fit) + c.spare : c.spare;
    const auto image = Draw(c.text, wrap);
    ASSERT_TRUE(image);
    EXPECT_EQ(Lines(*image), c.lines);
    // Left out at 0, which sets no limit, and at 1, where a single character is wider than the
    // limit but still has to be placed.
    if (wrap > 1) {
        EXPECT_LT(image->width, wrap);
    }
    for (int line = 0; line < c.lines; ++line) EXPECT_FALSE(LineInk(*image, line).Empty()) << "line " << line;
}

// A line must stay narrower than the limit, so a spare of 1 lets the fit text through and 0 breaks
// it. Ten M at the width of three plus 1 go 3 + 3 + 3 + 1, four lines. At one pixel "ab c" gives
// a, b and c, the space getting no line of its own. INT_MAX has to behave as no limit, without
// overflowing.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, TextWrapTable,
    ::testing::Values(WrapCase{"NoWidthKeepsOneLine", "one two three", nullptr, 0, 1},
                      WrapCase{"FitsWithAPixelToSpare", "one two three", "one two three", 1, 1},
                      WrapCase{"ReachingTheWidthBreaks", "one two three", "one two three", 0, 2},
                      WrapCase{"BreaksAfterTheLastSpaceThatFits", "one two three", "one two ", 1, 2},
                      WrapCase{"AWordThatFitsStaysBeforeTheSpaceThatDoesNot", "one two three", "one two", 1, 2},
                      WrapCase{"NarrowerThanEveryPairOneWordALine", "one two three", "three", 1, 3},
                      WrapCase{"ALongWordBreaksInside", "MMMMMMMMMM", "MMM", 1, 4},
                      WrapCase{"OnePixelOneCharacterALine", "ab c", nullptr, 1, 3},
                      WrapCase{"HugeWidthOneLine", "one two three", nullptr, INT_MAX, 1},
                      WrapCase{"NewlineBreaksToo", "one\ntwo", "one two three", 1, 2}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

struct NewlineCase {
    const char* text;
    int lines;
    std::vector<bool> inked;  // per line
};

TEST_F(TextRasterTest, NewlinesStartLinesOneLineSkipApart) {
    // Each newline ends a line, and what follows the last one counts only if it is not empty: two
    // newlines alone make two blank lines, while one before Hello makes a blank line and an inked
    // one.
    const NewlineCase cases[] = {
        {"Hello\nHello", 2, {true, true}}, {"Hello\n\nHello", 3, {true, false, true}},
        {"\nHello", 2, {false, true}},     {"Hello\n", 1, {true}},  // a final newline adds no line
        {"\n\n", 2, {false, false}},
    };
    for (const NewlineCase& c : cases) {
        const auto image = Draw(c.text);
        ASSERT_TRUE(image) << c.text;
        ASSERT_EQ(Lines(*image), c.lines) << c.text;
        for (int line = 0; line < c.lines; ++line) {
            EXPECT_EQ(!LineInk(*image, line).Empty(), c.inked[line]) << c.text << " line " << line;
        }
    }
    const auto twice = Draw("Hello\nHello");
    const Ink first = LineInk(*twice, 0), second = LineInk(*twice, 1);
    EXPECT_EQ(second.top - first.top, font->LineSkip());
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.right, first.right);
}

TEST_F(TextRasterTest, EachLineIsAlignedInsideTheWidestLine) {
    using A = engine::HorizontalAlign;
    const std::string text = "Hi\nHello world";  // the short line first
    for (A align : {A::Left, A::Center, A::Right}) {
        const auto image = Draw(text, 0, align);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, WidthOf("Hello world"));
        const Ink shortLine = LineInk(*image, 0), longLine = LineInk(*image, 1);
        // Ink need not start exactly at the pen, so the word drawn alone gives that offset and the
        // slack is added to it. For a block 101 wide and a word of 20, centring adds 81 / 2 = 40,
        // rounded down.
        const Ink alone = InkIn(*Draw("Hi"), 0, INT_MAX);
        const Ink longAlone = InkIn(*Draw("Hello world"), 0, INT_MAX);
        const int shortWidth = WidthOf("Hi");
        switch (align) {
            case A::Left: EXPECT_EQ(shortLine.left, alone.left); break;
            case A::Center: EXPECT_EQ(shortLine.left, alone.left + (image->width - shortWidth) / 2); break;
            case A::Right: EXPECT_EQ(shortLine.left, alone.left + image->width - shortWidth); break;
        }
        // The widest line fills the block whatever the alignment.
        EXPECT_EQ(longLine.left, longAlone.left);
        EXPECT_EQ(longLine.right, longAlone.right);
    }
}

TEST_F(TextRasterTest, KerningMovesAPairCloser) {
    // Both references are used after further GlyphFor and layout calls, so the face must not move
    // glyphs it has already handed out.
    const engine::Glyph& a = font->GlyphFor(U'A');
    const engine::Glyph& v = font->GlyphFor(U'V');
    const long kerning = font->Kerning(a, v);
    if (kerning == 0) GTEST_SKIP() << "the face has no kerning for A and V";
    EXPECT_LT(kerning, 0);
    const std::vector<engine::TextLine> kerned = engine::LayOutText(*font, U"AV", 0);
    const std::vector<engine::TextLine> plain = engine::LayOutText(*font, U"AA", 0);
    ASSERT_EQ(kerned.front().glyphs.size(), 2u);
    EXPECT_EQ(plain.front().glyphs[1].pen, a.advance / 64);
    // Advance and kerning are in 64ths of a pixel and are added before the division. With 840 and
    // -10 that is 830 / 64 = 12; dividing each first would give 13 + 0 = 13.
    EXPECT_EQ(kerned.front().glyphs[1].pen, (a.advance + kerning) / 64);
    // And on screen: the pair is narrower than its glyphs set side by side.
    EXPECT_LT(WidthOf("AV"), a.advance / 64 + WidthOf("V"));
}

TEST_F(TextRasterTest, BadUtf8DrawsAReplacementAndTheRest) {
    const auto clean = Draw("ab");
    // The literals are split because a hex escape swallows the hex digits after it, and b is one.
    // The inputs are a byte never valid in UTF-8, a lead byte without its continuation, stray
    // continuation bytes, and a three-byte character cut short at the end.
    for (const std::string bad : {"a\xff"
                                  "b",
                                  "a\xc3"
                                  "b",
                                  "a\x80\x80"
                                  "b",
                                  "ab\xe2\x82"}) {
        const auto image = Draw(bad);
        ASSERT_TRUE(image);
        EXPECT_GT(image->width, clean->width);  // the replacement takes room
        EXPECT_EQ(image->height, clean->height);
    }
}

// Lato has no check mark or note; the tiles' ticks use one.
TEST_F(TextRasterTest, ACharacterTheFaceLacksIsDrawnByTheFallbackFace) {
    engine::FontFace* fallback = engine::FontCache::Get(engine::FontRole::Fallback, false, kSize);
    ASSERT_NE(fallback, nullptr);
    for (char32_t c : {U'\u2713', U'\u266A'}) {
        const engine::Glyph& glyph = font->GlyphFor(c);
        const engine::Glyph& fromFallback = fallback->GlyphFor(c);
        // Index 0 is a font's missing glyph; if the fallback lacked the character too, the
        // comparisons below could match two placeholders.
        ASSERT_NE(fromFallback.index, 0u) << "DejaVu draws U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_GT(glyph.rows, 0);
        EXPECT_EQ(glyph.advance, fromFallback.advance);
        EXPECT_EQ(glyph.coverage, fromFallback.coverage);
        // Never kerned against the face's own glyphs: its index means nothing there.
        EXPECT_EQ(glyph.index, 0u);
        EXPECT_EQ(font->Kerning(font->GlyphFor(U'A'), glyph), 0);
    }
    const auto tick = Draw("\u2713");
    ASSERT_TRUE(tick);
    EXPECT_FALSE(InkIn(*tick, 0, INT_MAX).Empty());
}

TEST_F(TextRasterTest, TitlesAndLabelsUseDifferentFaces) {
    engine::TextStyle title;
    title.text = "Roomy";
    title.pixelSize = kSize;
    title.font = engine::FontRole::Display;
    engine::TextStyle label = title;
    label.font = engine::FontRole::Text;
    const auto a = engine::RasterizeText(title);
    const auto b = engine::RasterizeText(label);
    ASSERT_TRUE(a && b);
    // Text and size are the same, so only the face can make the widths differ.
    EXPECT_NE(a->width, b->width);
    EXPECT_NE(engine::FontCache::FontPath(engine::FontRole::Display, false),
              engine::FontCache::FontPath(engine::FontRole::Text, false));
    EXPECT_EQ(engine::Log::CountErrors(logStart), 0u);
}

TEST_F(TextRasterTest, BlankTextGivesAnEmptyRasterOrNone) {
    EXPECT_EQ(Draw(""), nullptr);
    // Spaces take their advance, as at the end of a line; a break drops those after it.
    const int space = static_cast<int>(font->GlyphFor(U' ').advance / 64);
    ASSERT_GT(space, 0);
    // With a space 5 px wide the widths are 15, 15 and 5. At a limit of 1 the first space is still
    // placed, and the break drops the other two without starting a line.
    for (auto [wrap, spacesWide] : {std::pair{0, 3}, std::pair{INT_MAX, 3}, std::pair{1, 1}}) {
        const auto spaces = Draw("   ", wrap);
        ASSERT_TRUE(spaces) << wrap;
        EXPECT_EQ(spaces->width, spacesWide * space) << wrap;
        EXPECT_EQ(Lines(*spaces), 1) << wrap;
        EXPECT_TRUE(InkIn(*spaces, 0, INT_MAX).Empty());
    }
    EXPECT_EQ(engine::Log::CountErrors(logStart), 0u);
}

TEST_F(TextRasterTest, ASizeThatIsNotPositiveIsOneErrorAndNoText) {
    for (int size : {0, -3}) {
        engine::TextStyle style;
        style.text = "Hello";
        style.pixelSize = size;
        // Marked anew for each size, so the count covers the two calls below: both must fail, but
        // only one may log it.
        const std::size_t before = engine::Log::NextSequence();
        EXPECT_EQ(engine::RasterizeText(style), nullptr);
        EXPECT_EQ(engine::RasterizeText(style), nullptr);
        EXPECT_EQ(engine::Log::CountErrors(before), 1u) << size;
        const std::string line = "Font \"" + engine::FontCache::FontPath(engine::FontRole::Text, false).string() +
                                 "\" at " + std::to_string(size) + " px cannot be opened: the size must be positive";
        EXPECT_TRUE(engine::Log::Contains(line, before)) << size;
    }
}

TEST_F(TextRasterTest, BackgroundIsTransparentWhite) {
    const auto image = Draw("Hello");
    ASSERT_TRUE(image);
    int transparent = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const engine::Rgba p = image->GetPixel(x, y);
            // The AND is 255 only when all three channels are. Inked pixels are held to it as
            // well, so alpha alone carries the shape and filtering between pixels brings in no
            // dark fringe.
            EXPECT_EQ(p.r & p.g & p.b, 255) << x << "," << y;
            transparent += p.a == 0;
        }
    }
    EXPECT_GT(transparent, image->width * image->height / 2);
}

}  // namespace
}  // namespace roomy_test
