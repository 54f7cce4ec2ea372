/*
 * Describes pixels held elsewhere as a pointer to the top row plus a signed step to the next one,
 * so top-down and bottom-up buffers are read by the same loop. Of and BottomUp build such a view
 * without copying, so the pixels must outlive it; ToImage checks it with Valid and copies it into
 * an Image of the stored format.
 */
#include "engine/render/detail/ImageView.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {

ImageView ImageView::Of(const Image& image) {
    return ImageView{image.pixels.data(), static_cast<std::ptrdiff_t>(image.RowBytes()),
                     image.width,         image.height,
                     image.format,        image.format};
}

ImageView ImageView::BottomUp(const std::uint8_t* data, int width, int height, Image::Format source,
                              Image::Format stored) {
    const auto row = static_cast<std::ptrdiff_t>(width) * Image::BytesPerPixel(source);
    // Memory starts with the bottom row, so the view starts at the last one and steps backwards: 2
    // x 3 RGBA32 has 8-byte rows, read at offsets 16, 8 and 0.
    return ImageView{data + row * (height > 0 ? height - 1 : 0), -row, width, height, source, stored};
}

bool ImageView::Valid() const {
    if (!top || width <= 0 || height <= 0) return false;
    if (source == Image::Format::RGB24 && stored == Image::Format::RGBA32) return false;
    // The stride may be negative, hence the abs. A single row is never stepped from, so its stride
    // does not matter.
    return height == 1 || static_cast<std::size_t>(std::abs(stride)) >=
                              static_cast<std::size_t>(width) * Image::BytesPerPixel(source);
}

Image ImageView::ToImage() const {
    if (!Valid()) throw std::invalid_argument("ImageView: no picture to copy");
    Image image(width, height, stored, std::vector<std::uint8_t>(StoredRowBytes() * static_cast<std::size_t>(height)));
    for (int y = 0; y < height; ++y) {
        if (source == stored) {
            std::memcpy(image.PixelData(0, y), Row(y), StoredRowBytes());
        } else {
            DropAlpha(image.PixelData(0, y), Row(y), width);
        }
    }
    return image;
}

void DropAlpha(std::uint8_t* dst, const std::uint8_t* src, int width) {
    if (width <= 0) return;
    // Four-byte copies, each overwriting the previous pixel's spare byte; the last pixel gets
    // exactly three so nothing is written past the row.
    for (int x = 0; x + 1 < width; ++x, src += 4, dst += 3) std::memcpy(dst, src, 4);
    std::memcpy(dst, src, 3);
}

}  // namespace engine
