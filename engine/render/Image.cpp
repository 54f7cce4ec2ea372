/*
 * Stores pixels in one byte vector whose length must agree with width, height and format. Both
 * sized constructors get the expected length from ByteCount, and Consistent repeats that test
 * later because the fields are public and can drift apart. GetPixel and SetPixel check bounds
 * first and then go through the unchecked PixelData.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

std::size_t ByteCount(int width, int height, Image::Format format) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Image: negative size " + std::to_string(width) + " x " + std::to_string(height));
    }
    // Widened before multiplying: 50000 x 50000 x 4 is 10,000,000,000 bytes, too many for a 32-bit
    // int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
           static_cast<std::size_t>(Image::BytesPerPixel(format));
}

}  // namespace

Image::Image(int width, int height, Format format)
    : width(width), height(height), format(format), pixels(ByteCount(width, height, format), 0) {
    // The zeroed buffer is already black, but in RGBA32 its alpha would be 0; Rgba{} has alpha
    // 255.
    if (format == Format::RGBA32) Fill(Rgba{});
}

Image::Image(int width, int height, Format format, std::vector<std::uint8_t> pixels)
    : width(width), height(height), format(format), pixels(std::move(pixels)) {
    // The parameter hides the member and has been moved from, so the size must be read through
    // this->.
    if (this->pixels.size() != ByteCount(width, height, format)) {
        throw std::invalid_argument("Image: " + std::to_string(this->pixels.size()) + " bytes do not make a " +
                                    std::to_string(width) + " x " + std::to_string(height) + " image");
    }
}

bool Image::Consistent() const {
    // The sign tests come first because ByteCount throws on a negative size, while this check
    // should just return false.
    return width >= 0 && height >= 0 && pixels.size() == ByteCount(width, height, format);
}

void Image::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("Image: pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                                std::to_string(width) + " x " + std::to_string(height));
    }
}

Rgba Image::GetPixel(int x, int y) const {
    CheckInside(x, y);
    const std::uint8_t* p = PixelData(x, y);
    return Rgba{p[0], p[1], p[2], format == Format::RGBA32 ? p[3] : std::uint8_t{255}};
}

void Image::SetPixel(int x, int y, Rgba colour) {
    CheckInside(x, y);
    std::uint8_t* p = PixelData(x, y);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    if (format == Format::RGBA32) p[3] = colour.a;
}

void Image::Fill(Rgba colour) {
    const int bpp = BytesPerPixel();
    const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b, colour.a};
    for (std::size_t i = 0; i + bpp <= pixels.size(); i += bpp) {
        std::copy(bytes, bytes + bpp, pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Image::FlipVertically() {
    const std::size_t row = RowBytes();
    if (row == 0) return;
    // The indices meet in the middle: height 5 swaps rows 0 and 4, then 1 and 3, and row 2 stays
    // put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

}  // namespace engine
