// PNG writing round trip: any image the encoder takes decodes to the same pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <png.h>

#include "engine/render/detail/DeflateJoin.h"
#include "engine/render/PngEncoder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

// The first three bytes choose width, height, format, level and the number of bands deflated
// apart; the rest are pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The band joiner's stream walk must stay inside any bytes at all.
    (void)engine::FindFinalDeflateBlock(data, size);
    if (size < 3) return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const auto format = (data[2] & 1) ? engine::Image::Format::RGBA32 : engine::Image::Format::RGB24;
    const int level = (data[2] >> 1) % 13;
    const int parts = 1 + (data[0] >> 6) + ((data[1] >> 6) << 2);
    engine::Image image(width, height, format);
    const std::size_t given = size - 3;
    for (std::size_t i = 0; given > 0 && i < image.pixels.size(); ++i) {
        image.pixels[i] = static_cast<std::uint8_t>(data[3 + i % given] ^ i);
    }

    const std::vector<std::uint8_t> png = engine::EncodePng(image, engine::PngOptions{level, parts});
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 0);
    if (!decoded) std::abort();
    const bool same = w == width && h == height && channels == image.BytesPerPixel() &&
                      std::equal(image.pixels.begin(), image.pixels.end(), decoded);
    stbi_image_free(decoded);
    if (!same) std::abort();

    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&read, png.data(), png.size())) std::abort();
    read.format = image.format == engine::Image::Format::RGBA32 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
    if (!png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr) || pixels != image.pixels) std::abort();
    return 0;
}
