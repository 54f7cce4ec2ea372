#pragma once
// PNG writing for screenshots and captures: a small chunk writer over libdeflate.
// Every row uses the "up" filter, which suits rendered pictures (flat areas, vertical
// gradients) and costs one subtraction per byte; libdeflate at a low level does the rest.
// A large picture is cut into horizontal bands filtered and deflated on the encoder's threads
// and joined into the one zlib stream the format asks for.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/detail/ImageView.h"

namespace engine {

// Compression level as libdeflate counts it (0 = stored .. 12 = smallest); clamped to that range.
inline constexpr int kPngDefaultLevel = 1;

struct PngOptions {
    int level = kPngDefaultLevel;
    // Bands deflated side by side (at most one per row, and 64); 0 picks by the picture's size
    // and the encoder's threads. The file decodes to the same pixels whatever the count.
    int parts = 0;
};

// The complete PNG file for `image` (colour type 6 for RGBA32, 2 for RGB24, 8 bits).
// Throws std::invalid_argument for an empty image or one whose buffer does not match its size.
// Each calling thread keeps its scratch buffers (the filtered rows, each band's deflate output
// and the file) at the size of the largest image it encoded, so repeated captures touch no
// fresh pages.
std::vector<std::uint8_t> EncodePng(const Image& image, const PngOptions& options);
std::vector<std::uint8_t> EncodePng(const Image& image, int level = kPngDefaultLevel);
// The same for rows held elsewhere (a read-back, bottom row first), in the view's stored
// format; throws std::invalid_argument for a view that is not Valid().
std::vector<std::uint8_t> EncodePng(const ImageView& view, const PngOptions& options = {});

// Encodes and writes `path` through a temporary file in the same folder renamed over it, so a
// reader never sees half a file. Only a regular file at `path` is replaced: a folder, link or
// device there is a failure. On failure writes one error line to the log, leaves no
// temporary file behind and returns false.
bool WritePngFile(const Image& image, const std::filesystem::path& path, const PngOptions& options);
bool WritePngFile(const Image& image, const std::filesystem::path& path, int level = kPngDefaultLevel);
bool WritePngFile(const ImageView& view, const std::filesystem::path& path, const PngOptions& options = {});

}  // namespace engine
