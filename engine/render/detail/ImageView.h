#pragma once
// Rows of pixels that someone else owns, as the PNG writer walks them. A GL read-back comes
// bottom row first and always RGBA; a view over it (a negative stride, alpha to be dropped)
// lets the writer take the rows as they are instead of flipping and repacking a copy first.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/render/Image.h"

namespace engine {

struct ImageView {
    const std::uint8_t* top = nullptr;  // first byte of the top row
    std::ptrdiff_t stride = 0;          // bytes from one row to the row below it; negative when stored bottom-up
    int width = 0;
    int height = 0;
    Image::Format source = Image::Format::RGBA32;  // what each pixel in the rows holds
    Image::Format stored = Image::Format::RGBA32;  // what the picture keeps: RGB24 from RGBA32 drops alpha

    // The whole image, top row first, in its own format. The image must outlive the view.
    static ImageView Of(const Image& image);
    // Tightly packed rows, bottom row first, as glReadPixels writes them.
    static ImageView BottomUp(const std::uint8_t* data, int width, int height, Image::Format source,
                              Image::Format stored);

    // Not empty, rows far enough apart, and a stored format the source can give (alpha can be
    // dropped, not made up).
    bool Valid() const;
    const std::uint8_t* Row(int y) const { return top + stride * static_cast<std::ptrdiff_t>(y); }
    // Bytes of one row as stored.
    std::size_t StoredRowBytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(Image::BytesPerPixel(stored));
    }
    // A copy in the stored format, top row first.
    Image ToImage() const;
};

// Called with rows that stay valid only during the call.
using ImageViewUser = std::function<void(const ImageView&)>;

// Row `src` (`width` RGBA pixels) as RGB into `dst`.
void DropAlpha(std::uint8_t* dst, const std::uint8_t* src, int width);

}  // namespace engine
