// PNG encoding of a full-size capture: Roomy's encoder (libdeflate level 1, "up" filter)
// against libpng's defaults and stb_image_write, beside the floor of deflating the raw bytes
// at level 1. Also the GPU read-back that precedes encoding a screenshot.
// Each case reports its output size as the "bytes" counter.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/gl/detail/GlContext.h"
#include "engine/render/gl/detail/RenderTarget.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#if ROOMY_HAVE_LIBPNG
#include <png.h>
#endif

#include <epoxy/gl.h>

namespace {

using engine::Image;
using engine::Rgba;

// Draws a synthetic room picture in two pixel formats and times several ways of compressing it.
// Each compression benchmark picks its picture through FormatArg and Capture before its timed
// loop, remembers the size of the last result and passes it to Report. The bare libdeflate cases
// write into one buffer allocated up front, while the full encoders fill a new vector on every
// iteration. The read-back benchmark stands apart: it reads a cleared render target on the context
// from SharedContext and never touches the picture.
constexpr int kWidth = 2560;
constexpr int kHeight = 1440;

// The limit comes before the cast because converting an out-of-range double to a byte is
// undefined. Fractions are cut off, not rounded: 99.7 becomes 99, and 254 plus a noise of 2
// becomes 255.
std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

// Something like a rendered room: a lit back wall and floor (smooth gradients), flat-shaded
// furniture boxes with a darker side, round rugs and pictures, a UI bar, and a little
// per-pixel noise where lighting gradients dither. Fixed seed, so every run encodes the same.
Image CaptureLikeImage(Image::Format format) {
    Image image(kWidth, kHeight, format);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> noise(-2, 2);
    // 1440 * 11 / 20 = 792, so rows 0 to 791 are wall and rows 792 to 1439 are floor.
    const int horizon = kHeight * 11 / 20;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Distances are fractions of the image size, so light is 1.0 at x = 1152, y = 432 and
            // falls off with distance. Near the corner at 2560, 1440 the offsets are 0.55 and 0.7,
            // the distance about 0.89 and the light about 0.47.
            const double dx = (x - kWidth * 0.45) / kWidth, dy = (y - kHeight * 0.3) / kHeight;
            const double light = 1.0 - 0.6 * std::sqrt(dx * dx + dy * dy);
            Rgba c = y < horizon ? Rgba{Clamp(214 * light), Clamp(196 * light), Clamp(170 * light), 255}
                                 : Rgba{Clamp(150 * light), Clamp(104 * light), Clamp(70 * light), 255};
            // Floor boards: a thin dark seam every 90 pixels.
            if (y >= horizon && x % 90 < 2) c = Rgba{Clamp(110 * light), Clamp(75 * light), Clamp(50 * light), 255};
            image.SetPixel(x, y, c);
        }
    }
    // Does no clipping, unlike disc, so the whole rectangle must lie inside the image. The side
    // colour starts past three quarters of the width: for x0 = 300 and w = 700 the face covers
    // columns 300 to 825 and the side 826 to 999.
    const auto box = [&](int x0, int y0, int w, int h, Rgba face, Rgba side) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) image.SetPixel(x, y, x > x0 + w * 3 / 4 ? side : face);
        }
    };
    // Fills an ellipse by testing every pixel of its bounding square. The division is done in
    // double, as integer division would flatten u and v to whole numbers and spoil the outline.
    // Pixels off the image are dropped.
    const auto disc = [&](int cx, int cy, int rx, int ry, Rgba colour) {
        for (int y = cy - ry; y <= cy + ry; ++y) {
            for (int x = cx - rx; x <= cx + rx; ++x) {
                const double u = double(x - cx) / rx, v = double(y - cy) / ry;
                if (u * u + v * v <= 1.0 && x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
                    image.SetPixel(x, y, colour);
                }
            }
        }
    };
    box(300, 520, 700, 420, Rgba{70, 110, 160, 255}, Rgba{50, 80, 120, 255});     // sofa
    box(1500, 380, 380, 700, Rgba{120, 80, 50, 255}, Rgba{90, 60, 38, 255});      // wardrobe
    box(1150, 900, 300, 160, Rgba{200, 200, 190, 255}, Rgba{160, 160, 150, 255}); // table
    box(1950, 240, 260, 200, Rgba{230, 230, 240, 255}, Rgba{200, 200, 210, 255}); // picture
    disc(1300, 1180, 520, 150, Rgba{170, 40, 60, 255});                           // rug
    disc(700, 250, 120, 120, Rgba{250, 240, 200, 255});                           // lamp
    for (int i = 0; i < 40; ++i) {                                                // trash on the floor
        // The remainder binds tighter than the sum, so it scatters the offsets and the base is
        // added afterwards. For i = 14, 14 * 37 = 518 leaves 18, which puts the centre at y = 792
        // + 60 + 18 = 870.
        disc(100 + i * 61 % 2400, horizon + 60 + i * 37 % 500, 14, 9, Rgba{90, 150, 60, 255});
    }
    box(0, 0, kWidth, 120, Rgba{30, 30, 40, 255}, Rgba{30, 30, 40, 255});         // UI bar
    // Dither noise on the lit areas: rendered gradients are rarely perfectly smooth.
    for (int y = 120; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // About one pixel in sixteen is changed. The draws do not depend on the format, so the
            // RGB and RGBA pictures get the same noise in the same places. Only the first three
            // bytes are touched, which leaves alpha at 255, and starting at row 120 keeps the UI
            // bar flat.
            if (random() % 16 != 0) continue;
            std::uint8_t* p = image.PixelData(x, y);
            for (int ch = 0; ch < 3; ++ch) p[ch] = Clamp(p[ch] + noise(random));
        }
    }
    return image;
}

// The first call builds both pictures, whichever format is asked for, and later calls return
// references to the same two. Benchmarks must call this before their timed loop, or the drawing
// would count as encoding time.
const Image& Capture(Image::Format format) {
    static const Image rgba = CaptureLikeImage(Image::Format::RGBA32);
    static const Image rgb = CaptureLikeImage(Image::Format::RGB24);
    return format == Image::Format::RGBA32 ? rgba : rgb;
}

// The first benchmark argument is the number of bytes per pixel: 4 selects RGBA, and any other
// value selects RGB.
Image::Format FormatArg(const benchmark::State& state) {
    return state.range(0) == 4 ? Image::Format::RGBA32 : Image::Format::RGB24;
}

// Throughput is counted in uncompressed pixel bytes, so encoders with different output sizes can
// be compared on equal terms. The bytes argument is the output of one iteration, not a sum.
void Report(benchmark::State& state, std::size_t bytes, const Image& image) {
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.pixels.size()));
    state.SetLabel(image.format == Image::Format::RGBA32 ? "RGBA" : "RGB");
}

void BM_RoomyEncodePng(benchmark::State& state) {
    const Image& image = Capture(FormatArg(state));
    const int level = static_cast<int>(state.range(1));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The vector is created and destroyed inside the loop, so allocating the output is part of
        // the measured time.
        std::vector<std::uint8_t> png = engine::EncodePng(image, level);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    Report(state, bytes, image);
}
// The product gives four cases: RGBA and RGB, each at levels 1 and 6.
BENCHMARK(BM_RoomyEncodePng)->ArgsProduct({{4, 3}, {1, 6}})->Unit(benchmark::kMillisecond);

// The floor: zlib stream of the unfiltered pixels at level 1, no PNG framing.
void BM_LibdeflateRawLevel1(benchmark::State& state) {
    const Image& image = Capture(FormatArg(state));
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    // Sized for the worst case, because libdeflate returns 0 when the output does not fit.
    // Allocating it here also keeps allocation out of the timing.
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor, image.pixels.size()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = libdeflate_zlib_compress(compressor, image.pixels.data(), image.pixels.size(), out.data(), out.size());
        benchmark::DoNotOptimize(bytes);
    }
    libdeflate_free_compressor(compressor);
    Report(state, bytes, image);
}
BENCHMARK(BM_LibdeflateRawLevel1)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

// The same, on up-filtered rows: what EncodePng spends in libdeflate, without filtering,
// allocation or chunk framing.
void BM_LibdeflateUpFilteredLevel1(benchmark::State& state) {
    const Image& image = Capture(FormatArg(state));
    const std::size_t row = image.RowBytes();
    // Each row takes one byte more than its pixels, for the filter type that PNG puts in front of
    // it. Row y therefore starts at y * (row + 1).
    std::vector<std::uint8_t> filtered((row + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* out = &filtered[y * (row + 1)];
        // Filter type 2 is "up" in the PNG format.
        out[0] = 2;
        for (std::size_t i = 0; i < row; ++i) {
            // Subtracts the original byte one row above, not the filtered one, and wraps modulo
            // 256: 10 below 12 gives -2, stored as 254, and a decoder gets 10 back by adding 12.
            // Row 0 has nothing above it and is stored unchanged.
            out[1 + i] = static_cast<std::uint8_t>(image.pixels[y * row + i] -
                                                   (y ? image.pixels[(y - 1) * row + i] : 0));
        }
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), out.data(), out.size());
        benchmark::DoNotOptimize(bytes);
    }
    libdeflate_free_compressor(compressor);
    Report(state, bytes, image);
}
BENCHMARK(BM_LibdeflateUpFilteredLevel1)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

// Matches stb's write callback, with the output vector passed as context. The bytes are copied
// because the data buffer belongs to stb.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// stb's defaults: compression level 8, filter chosen per row.
void BM_StbWritePng(benchmark::State& state) {
    const Image& image = Capture(FormatArg(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Must start empty on each iteration, since AppendBytes only adds to the end and the
        // reported size would otherwise keep growing.
        std::vector<std::uint8_t> png;
        stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, image.BytesPerPixel(),
                               image.pixels.data(), static_cast<int>(image.RowBytes()));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    Report(state, bytes, image);
}
BENCHMARK(BM_StbWritePng)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

#if ROOMY_HAVE_LIBPNG
// Finds its output vector through the I/O pointer registered with png_set_write_fn. libpng
// delivers the file in many pieces, so each call appends.
void LibpngAppend(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// libpng with nothing tuned: zlib level 6, adaptive filter choice per row.
std::vector<std::uint8_t> LibpngEncode(const Image& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, LibpngAppend, nullptr);
    png_set_IHDR(png, info, image.width, image.height, 8,
                 image.format == Image::Format::RGBA32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows(image.height);
    // The rows point straight into the image, with no copy. The cast is needed because libpng's
    // row type is not const, though writing with the identity transform only reads them.
    for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(image.PixelData(0, y));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void BM_LibpngDefaults(benchmark::State& state) {
    const Image& image = Capture(FormatArg(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = LibpngEncode(image);
        if (png.empty()) state.SkipWithError("libpng failed");
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    Report(state, bytes, image);
}
BENCHMARK(BM_LibpngDefaults)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);
#endif

// The context is created once and stays owned by the static, so callers must not delete it. A
// failed creation is remembered too: later calls return null again without another try.
engine::gl::GlContext* SharedContext() {
    static std::unique_ptr<engine::gl::GlContext> context = engine::gl::GlContext::CreateHeadless();
    return context.get();
}

// Read-back of a full-size off-screen target, as a screenshot does before encoding.
void BM_RenderTargetReadPixels(benchmark::State& state) {
    if (!SharedContext()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    const Image::Format format = FormatArg(state);
    // Comes after the context check, as creating a target issues GL calls.
    engine::gl::RenderTarget target(kWidth, kHeight);
    target.Bind();
    glClearColor(0.3f, 0.5f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Waits until the clear has really finished, so the first timed read-back does not pay for it.
    glFinish();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Image image = target.ReadPixels(format);
        bytes = image.pixels.size();
        benchmark::DoNotOptimize(image.pixels.data());
    }
    // Set here and not through Report, because nothing is encoded: this is the size of the raw
    // pixels read back.
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(format == Image::Format::RGBA32 ? "RGBA" : "RGB");
}
BENCHMARK(BM_RenderTargetReadPixels)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
