/*
 * Paints known colours into off-screen targets with plain and scissored clears, reads them back as
 * images and compares every pixel. No shader or geometry takes part, so a wrong pixel points to
 * the target or to the read. Further tests check that reading leaves the caller's GL state alone,
 * that the GL objects go away with their owner, and that impossible sizes throw. The fixture makes
 * the context before each test body, and a target must be bound before it is cleared.
 */
#include "engine/render/gl/detail/RenderTarget.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/render/gl/detail/GlContext.h"
#include "tests/engine/render/ImageFormatPrint.h"
#include "tests/support/RequireGl.h"

namespace roomy_test {
namespace {

using engine::Image;
using engine::Rgba;
using engine::gl::GlContext;
using engine::gl::RenderTarget;

// Both colours use only 0 and 255, which survive the trip through floats and back exactly.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// Gives every test a headless context of its own; without one, the test body does not run.
class HeadlessGl : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = GlContext::CreateHeadless();
        if (!context_) ROOMY_SKIP_WITHOUT_GL() << "no headless OpenGL context";
    }
    // Clears whatever framebuffer is bound for drawing. A clear obeys the scissor test, so the
    // same helper also paints rectangles.
    static void Clear(Rgba c) {
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Counts pixels that differ from what `expected(x, y)` says, reporting the first.
    template <typename Expected>
    static int Mismatches(const Image& image, Expected expected) {
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Rgba want = expected(x, y), got = image.GetPixel(x, y);
                // The count goes up only when the pixels differ, and it is 0 just before the first
                // difference. An entirely wrong 37 x 21 image therefore counts 777 but prints one
                // pixel.
                if (want != got && wrong++ == 0) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                                  << int(got.b) << "," << int(got.a);
                }
            }
        }
        return wrong;
    }
    // Outlives the targets local to a test body, whose destructors still need the context to
    // delete their GL objects.
    std::unique_ptr<GlContext> context_;
};

// WithParamInterface instead of TestWithParam, because HeadlessGl already derives from Test.
class RenderTargetRead : public HeadlessGl, public ::testing::WithParamInterface<Image::Format> {};

TEST_P(RenderTargetRead, ClearedRedReadsRedEverywhere) {
    // In RGB24 a row is 37 * 3 = 111 bytes. GL's default pack alignment of 4 would pad it to 112
    // and shift each following row by one more byte.
    RenderTarget target(37, 21);  // odd width: rows are tightly packed, not 4-byte aligned
    target.Bind();
    Clear(kRed);
    const Image image = target.ReadPixels(GetParam());
    EXPECT_EQ(image.width, 37);
    EXPECT_EQ(image.height, 21);
    EXPECT_EQ(image.format, GetParam());
    // Stops the test here, since the pixel lookups below rely on the size, format and data
    // agreeing.
    ASSERT_TRUE(image.Consistent());
    EXPECT_EQ(Mismatches(image, [](int, int) { return kRed; }), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(RenderTargetRead, TopLeftOfTheTargetIsTopLeftOfTheImage) {
    constexpr int kWidth = 64, kHeight = 32, kRectWidth = 8, kRectHeight = 4;
    RenderTarget target(kWidth, kHeight);
    target.Bind();
    Clear(kRed);
    // GL counts rows from the bottom, so the top-left corner starts at height - rectHeight.
    glEnable(GL_SCISSOR_TEST);
    // Here y is 32 - 4 = 28, so GL rows 28 to 31 turn green; they must come back as image rows 0
    // to 3.
    glScissor(0, kHeight - kRectHeight, kRectWidth, kRectHeight);
    Clear(kGreen);
    // Left on, the scissor would also clip later clears.
    glDisable(GL_SCISSOR_TEST);

    const Image image = target.ReadPixels(GetParam());
    EXPECT_EQ(Mismatches(image, [](int x, int y) { return x < kRectWidth && y < kRectHeight ? kGreen : kRed; }), 0);
}

TEST_P(RenderTargetRead, ResizeChangesTheReadSize) {
    RenderTarget target(16, 16);
    // Resized before it is bound, so both the storage and the viewport set by Bind must follow the
    // new size.
    target.Resize(50, 30);
    EXPECT_EQ(target.width(), 50);
    EXPECT_EQ(target.height(), 30);
    target.Bind();
    Clear(kGreen);
    const Image image = target.ReadPixels(GetParam());
    EXPECT_EQ(image.width, 50);
    EXPECT_EQ(image.height, 30);
    // Bind set the viewport to the new size; a full clear covers it either way.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Elements 0 and 1 of the viewport are its origin, 2 and 3 its width and height.
    EXPECT_EQ(viewport[2], 50);
    EXPECT_EQ(viewport[3], 30);
    EXPECT_EQ(Mismatches(image, [](int, int) { return kGreen; }), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderTargetRead, ::testing::Values(Image::Format::RGBA32, Image::Format::RGB24),
                         [](const auto& info) { return info.param == Image::Format::RGBA32 ? "Rgba" : "Rgb"; });

// The writer's path: the rows as GL gives them, in one buffer reused from read to read. Sizes
// go down and up again, so a row length left from the previous read would show.
TEST_F(HeadlessGl, ReadRowsGivesTheTopRowFirstAtEverySize) {
    struct Size {
        int width, height;
    };
    // In RGB24 the widths 5, 1, 101 and 13 give rows of 15, 3, 303 and 39 bytes, none a multiple
    // of 4, so padded rows would show here as well.
    for (const Size size : {Size{64, 32}, Size{5, 3}, Size{1, 1}, Size{101, 70}, Size{13, 9}}) {
        RenderTarget target(size.width, size.height);
        target.Bind();
        Clear(kRed);
        // A green top-left corner, half the size (at least a pixel), to tell rows and columns apart.
        const int rectWidth = std::max(1, size.width / 2), rectHeight = std::max(1, size.height / 2);
        glEnable(GL_SCISSOR_TEST);
        // For 5 x 3 the corner is 2 x 1 and starts at GL row 2, the top one. For 1 x 1 it covers
        // the whole image.
        glScissor(0, size.height - rectHeight, rectWidth, rectHeight);
        Clear(Rgba{0, 255, 0, 100});
        glDisable(GL_SCISSOR_TEST);
        // RGB24 has no room for the alpha of 100, so its pixels read back as opaque, 255.
        const auto expected = [&](int x, int y, bool alpha) {
            return x < rectWidth && y < rectHeight ? Rgba{0, 255, 0, static_cast<std::uint8_t>(alpha ? 100 : 255)}
                                                   : kRed;
        };
        for (const Image::Format format : {Image::Format::RGB24, Image::Format::RGBA32}) {
            const bool alpha = format == Image::Format::RGBA32;
            const engine::ImageView rows = target.ReadRows(format);
            EXPECT_EQ(rows.width, size.width);
            EXPECT_EQ(rows.height, size.height);
            // The view only refers to the rows, so they are copied out before the next ReadRows
            // can reuse the buffer.
            const Image copy = rows.ToImage();
            EXPECT_EQ(copy.format, format);
            EXPECT_EQ(Mismatches(copy, [&](int x, int y) { return expected(x, y, alpha); }), 0)
                << size.width << " x " << size.height << (alpha ? " RGBA" : " RGB");
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class RenderTargetState : public HeadlessGl {};

TEST_F(RenderTargetState, ReadingBackLeavesBindingsAndPackAlignment) {
    // Two targets, so that the one being read is not the one bound: the read has to reach `drawn`
    // and then put `other` back.
    RenderTarget drawn(8, 8), other(8, 8);
    drawn.Bind();
    Clear(kRed);
    other.Bind();
    // Neither GL's default of 4 nor the 1 that suits tight rows, so a read that set a fixed value
    // afterwards would be noticed.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);

    EXPECT_EQ(drawn.ReadPixels().GetPixel(0, 0), kRed);
    GLint read = 0, draw = 0, alignment = 0;
    // GL keeps separate bindings for reading and drawing, and a read may disturb just one of them.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(static_cast<std::uint32_t>(read), other.framebuffer());
    EXPECT_EQ(static_cast<std::uint32_t>(draw), other.framebuffer());
    EXPECT_EQ(alignment, 8);
}

TEST_F(RenderTargetState, DestructorAndMoveReleaseGlObjects) {
    std::uint32_t framebuffer = 0, texture = 0;
    {
        RenderTarget target(8, 8);
        RenderTarget moved = std::move(target);
        // The moved-from target must give up its names, or its destructor would delete the objects
        // `moved` now owns.
        EXPECT_EQ(target.framebuffer(), 0u);
        framebuffer = moved.framebuffer();
        texture = moved.colorTexture();
        // GL confirms a name only while its object exists, so this also shows that the checks
        // after the block can tell the difference.
        EXPECT_TRUE(glIsFramebuffer(framebuffer));
        EXPECT_TRUE(glIsTexture(texture));
    }
    // Both targets are gone, but the fixture's context is still there to answer.
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(RenderTargetState, RejectsSizesBelowOnePixel) {
    EXPECT_THROW(RenderTarget(0, 8), std::invalid_argument);
    RenderTarget target(4, 4);
    EXPECT_THROW(target.Resize(4, -1), std::invalid_argument);
    EXPECT_EQ(target.width(), 4);
}

}  // namespace
}  // namespace roomy_test
