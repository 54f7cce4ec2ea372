#pragma once
// A CPU-side picture: tightly packed 8-bit rows, top row first. What screenshots,
// render-target read-backs and the PNG encoder pass around.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Image {
public:
    enum class Format { RGBA32, RGB24 };

    Image() = default;
    // A black (and opaque, for RGBA32) image. Throws std::invalid_argument for negative sizes.
    Image(int width, int height, Format format);
    // Takes ownership of `pixels`, which must hold exactly width * height * BytesPerPixel bytes
    // (std::invalid_argument otherwise).
    Image(int width, int height, Format format, std::vector<std::uint8_t> pixels);

    static int BytesPerPixel(Format format) { return format == Format::RGBA32 ? 4 : 3; }
    int BytesPerPixel() const { return BytesPerPixel(format); }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * BytesPerPixel(); }
    bool Empty() const { return width == 0 || height == 0; }
    // True when the pixel buffer has the size that width, height and format call for.
    bool Consistent() const;

    // Bounds-checked accessors (std::out_of_range outside the image). RGB24 reads alpha as 255
    // and ignores it on writes.
    Rgba GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba colour);
    // First byte of pixel (x, y); unchecked, for loops that walk rows themselves.
    std::uint8_t* PixelData(int x, int y) { return pixels.data() + Offset(x, y); }
    const std::uint8_t* PixelData(int x, int y) const { return pixels.data() + Offset(x, y); }

    void Fill(Rgba colour);
    // Reverses the row order in place: GL reads bottom row first, images keep the top row first.
    void FlipVertically();

    int width = 0;
    int height = 0;
    Format format = Format::RGBA32;
    std::vector<std::uint8_t> pixels;

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * RowBytes() + static_cast<std::size_t>(x) * BytesPerPixel();
    }
    void CheckInside(int x, int y) const;
};

}  // namespace engine
