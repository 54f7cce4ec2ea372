/*
 * Checks how an image stores its pixels and guards access to them: row order and packing, the
 * opaque default, vertical flipping, and the exceptions for bad coordinates or sizes. The flip
 * test runs once per size and format, on a picture whose pixels encode their own position, and
 * compares the result with an untouched copy.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/render/ImageFormatPrint.h"

namespace roomy_test {
namespace {

using engine::Image;
using engine::Rgba;

// Each pixel's red channel holds its row, green its column, so a misplaced row shows.
Image Numbered(int width, int height, Image::Format format) {
    Image image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts keep rows and columns distinct up to 256 of each, far above the sizes used
            // here.
            image.SetPixel(x, y, Rgba{static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x), 7, 200});
        }
    }
    return image;
}

struct FlipCase {
    int width, height;
    Image::Format format;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case reads like "5 x 4 RGBA32"
// instead of raw bytes.
void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << " " << ::testing::PrintToString(c.format);
}

class ImageFlip : public ::testing::TestWithParam<FlipCase> {};

TEST_P(ImageFlip, ReversesRowsAndKeepsColumns) {
    const FlipCase c = GetParam();
    Image image = Numbered(c.width, c.height, c.format);
    const Image original = image;
    image.FlipVertically();
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            ASSERT_EQ(image.GetPixel(x, y), original.GetPixel(x, c.height - 1 - y)) << x << "," << y;
        }
    }
    // A second flip must restore the buffer byte for byte, alpha included.
    image.FlipVertically();
    EXPECT_EQ(image.pixels, original.pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImageFlip,
                         ::testing::Values(FlipCase{5, 4, Image::Format::RGBA32},  // even row count
                                           FlipCase{3, 7, Image::Format::RGB24},   // odd: middle row stays
                                           FlipCase{1, 1, Image::Format::RGBA32},
                                           FlipCase{9, 2, Image::Format::RGB24}));

TEST(Image, PixelsAreTightlyPackedTopRowFirst) {
    Image image(3, 2, Image::Format::RGB24);
    ASSERT_EQ(image.pixels.size(), 3u * 2u * 3u);
    // The last pixel: 9 bytes for row 0 plus 2 * 3 for the columns before it gives bytes 15 to 17
    // of 18.
    image.SetPixel(2, 1, Rgba{10, 20, 30, 40});
    // Row 1 starts at 3 pixels * 3 bytes, no padding; RGB ignores alpha.
    EXPECT_EQ(image.pixels[9 + 6], 10);
    EXPECT_EQ(image.pixels[9 + 7], 20);
    EXPECT_EQ(image.pixels[9 + 8], 30);
    EXPECT_EQ(image.GetPixel(2, 1), (Rgba{10, 20, 30, 255}));
}

TEST(Image, NewRgbaImageIsOpaqueBlack) {
    const Image image(4, 3, Image::Format::RGBA32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixel(x, y), (Rgba{0, 0, 0, 255}));
    }
}

TEST(Image, AccessOutsideThrows) {
    Image image(4, 3, Image::Format::RGBA32);
    // One step past each edge. Both axes need their own check: (4, 0) would otherwise compute to
    // the offset of (0, 1), which lies inside the buffer.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}}) {
        EXPECT_THROW(image.GetPixel(x, y), std::out_of_range) << x << "," << y;
        EXPECT_THROW(image.SetPixel(x, y, Rgba{}), std::out_of_range) << x << "," << y;
    }
}

TEST(Image, RejectsBuffersOfTheWrongSize) {
    // 2 x 2 pixels take 16 bytes as RGBA32 but 12 as RGB24, so the same buffer is refused here and
    // accepted below.
    EXPECT_THROW(Image(2, 2, Image::Format::RGBA32, std::vector<std::uint8_t>(12)), std::invalid_argument);
    EXPECT_NO_THROW(Image(2, 2, Image::Format::RGB24, std::vector<std::uint8_t>(12)));
    EXPECT_THROW(Image(-1, 2, Image::Format::RGB24), std::invalid_argument);
}

}  // namespace
}  // namespace roomy_test
