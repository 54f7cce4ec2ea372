// The CPU-made mipmap levels of surface textures: sizes down to 1 x 1, colour averaged as light
// (in linear space) and alpha as it is, flat colours kept exactly at every level.
#include "engine/render/detail/MipChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace roomy_test {
namespace {

using engine::Image;
using engine::Rgba;

Image Filled(int w, int h, Image::Format format, Rgba colour) {
    Image image(w, h, format);
    image.Fill(colour);
    return image;
}

TEST(MipChain, EachLevelHalvesDownToOneTexel) {
    struct Case {
        int width, height;
        // Sizes of the generated levels only. The source image is not among them, so a 1 x 1
        // source expects an empty list.
        std::vector<std::pair<int, int>> sizes;
    };
    // Each side is halved rounding down, but never below 1: 5 x 3 gives 2 x 1 and then 1 x 1,
    // while 8 x 2 keeps height 1 as its width shrinks.
    const Case cases[] = {
        {1, 1, {}},
        {2, 2, {{1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {240, 240, {{120, 120}, {60, 60}, {30, 30}, {15, 15}, {7, 7}, {3, 3}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<Image> levels = engine::SrgbMipLevels(Filled(c.width, c.height, Image::Format::RGB24, {}));
        // Fatal, since the loop indexes both lists together.
        ASSERT_EQ(levels.size(), c.sizes.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << "level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << "level " << i + 1;
            EXPECT_TRUE(levels[i].Consistent());
        }
    }
}

TEST(MipChain, BlackAndWhiteAverageToHalfTheLightNotHalfTheBytes) {
    // Two opaque white texels and two fully transparent black ones. Alpha averages to 127.5,
    // stored as 128. The colour is not weighted by alpha: if it were, the black texels would drop
    // out and the result would be 255.
    Image checker(2, 2, Image::Format::RGBA32);
    checker.SetPixel(0, 0, {0, 0, 0, 0});
    checker.SetPixel(1, 0, {255, 255, 255, 255});
    checker.SetPixel(0, 1, {255, 255, 255, 255});
    checker.SetPixel(1, 1, {0, 0, 0, 0});
    const std::vector<Image> levels = engine::SrgbMipLevels(checker);
    ASSERT_EQ(levels.size(), 1u);
    const Rgba texel = levels[0].GetPixel(0, 0);
    // Linear 0.5 is sRGB 0.735 (188); a byte average would give 128, and darken checks seen from afar.
    EXPECT_NEAR(texel.r, 188, 1);
    EXPECT_EQ(texel.g, texel.r);
    EXPECT_EQ(texel.a, 128) << "alpha is coverage: averaged as it is";
}

TEST(MipChain, AFlatColourStaysExactlyTheSameAtEveryLevel) {
    // Equality is exact, so converting to linear light and back must return the same byte for
    // dark, middling and bright values.
    for (const Rgba colour :
         {Rgba{0, 0, 0, 255}, Rgba{1, 2, 3, 255}, Rgba{37, 120, 201, 255}, Rgba{255, 254, 253, 255}}) {
        // 16 x 8 halves evenly until its height reaches 1, while 7 x 9 has odd sides (3 x 4, 1 x
        // 2, 1 x 1), where uneven weights would shift a flat colour.
        for (const std::vector<Image>& levels : {engine::SrgbMipLevels(Filled(16, 8, Image::Format::RGB24, colour)),
                                                 engine::SrgbMipLevels(Filled(7, 9, Image::Format::RGBA32, colour))}) {
            for (const Image& level : levels) {
                for (int y = 0; y < level.height; ++y) {
                    for (int x = 0; x < level.width; ++x) ASSERT_EQ(level.GetPixel(x, y), colour) << int(colour.r);
                }
            }
        }
    }
}

}  // namespace
}  // namespace roomy_test
