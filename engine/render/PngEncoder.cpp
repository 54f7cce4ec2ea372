#include "engine/render/PngEncoder.h"

#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/detail/AtomicFile.h"
#include "engine/render/detail/DeflateJoin.h"
#include "engine/render/detail/EncoderThreads.h"
#include "engine/render/detail/ScratchBuffer.h"

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kFilterUp = 2;
// Decoders handle any IDAT split; bounded chunks keep each length far below the 2^31 limit.
constexpr std::size_t kMaxIdatBytes = std::size_t{1} << 20;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

// Writes into a buffer sized beforehand for the whole file.
class ChunkWriter {
public:
    explicit ChunkWriter(std::uint8_t* out) : at_(out) {}

    void Bytes(const std::uint8_t* data, std::size_t size) {
        if (size) std::memcpy(at_, data, size);
        at_ += size;
    }
    void U32(std::uint32_t v) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                       static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
        Bytes(bytes, 4);
    }
    // Length, type, data, then the CRC-32 of type and data.
    void Chunk(const char (&type)[5], const std::uint8_t* data, std::size_t size) {
        U32(static_cast<std::uint32_t>(size));
        std::uint8_t* typeAt = at_;
        Bytes(reinterpret_cast<const std::uint8_t*>(type), 4);
        Bytes(data, size);
        U32(libdeflate_crc32(0, typeAt, size + 4));
    }
    std::uint8_t* end() const { return at_; }

private:
    std::uint8_t* at_;
};

constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr std::size_t kIhdrBytes = 13;

// Byte-wise a - b for n bytes, 32 at a time: compilers turn the vector type into SIMD
// subtractions, which the plain loop does not get at -O2.
void SubtractBytes(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        Bytes32 x, y;
        std::memcpy(&x, a + i, 32);
        std::memcpy(&y, b + i, 32);
        x -= y;
        std::memcpy(out + i, &x, 32);
    }
    for (; i < n; ++i) out[i] = static_cast<std::uint8_t>(a[i] - b[i]);
}

// Byte-wise a - b for `width` RGBA pixels, written as RGB: the filter and the alpha drop in one
// pass over the rows.
void SubtractDroppingAlpha(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, int width) {
    constexpr int kPixels = 8;  // 32 source bytes
    std::uint8_t diff[kPixels * 4];
    int x = 0;
    for (; x + kPixels <= width; x += kPixels, a += kPixels * 4, b += kPixels * 4, out += kPixels * 3) {
        SubtractBytes(diff, a, b, sizeof diff);
        for (int i = 0; i < kPixels; ++i) std::memcpy(out + 3 * i, diff + 4 * i, 3);
    }
    for (; x < width; ++x, a += 4, b += 4, out += 3) {
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(a[c] - b[c]);
    }
}

// Rows [first, last) become each its filter byte followed by the byte-wise difference from the
// row above (the row above the first is zero, so the first row is copied as it is).
void FilterRowsUp(const ImageView& view, int first, int last, std::uint8_t* dst) {
    const std::size_t row = view.StoredRowBytes();
    const bool dropAlpha = view.source != view.stored;
    for (int y = first; y < last; ++y) {
        const std::uint8_t* src = view.Row(y);
        *dst++ = kFilterUp;
        if (y == 0) {
            if (dropAlpha) {
                DropAlpha(dst, src, view.width);
            } else {
                std::memcpy(dst, src, row);
            }
        } else if (dropAlpha) {
            SubtractDroppingAlpha(dst, src, src - view.stride, view.width);
        } else {
            SubtractBytes(dst, src, src - view.stride, row);
        }
        dst += row;
    }
}

void CheckEncodable(const Image& image) {
    if (image.Empty()) throw std::invalid_argument("PNG: cannot encode an empty image");
    if (!image.Consistent()) {
        throw std::invalid_argument("PNG: pixel buffer does not match a " + std::to_string(image.width) + " x " +
                                    std::to_string(image.height) + " image");
    }
}

void CheckEncodable(const ImageView& view) {
    if (!view.Valid()) {
        throw std::invalid_argument("PNG: no " + std::to_string(view.width) + " x " + std::to_string(view.height) +
                                    " picture in the rows given");
    }
}

// Below this many filtered bytes per part, a thread's start-up and the lost deflate history at
// each seam cost more than the part saves.
constexpr std::size_t kMinPartBytes = std::size_t{256} << 10;

// Each band keeps its own compressor and output buffer between calls.
constexpr int kMostParts = 64;

// One horizontal band of the picture, filtered and deflated on its own.
struct Part {
    Compressor compressor;
    int level = -1;
    ScratchBuffer out;
    std::size_t outCapacity = 0;
    std::size_t outSize = 0;
    std::uint32_t adler = 1;
};

// What one encoding thread keeps between pictures, so repeated captures touch no fresh pages.
struct EncoderState {
    ScratchBuffer filtered;
    std::vector<Part> parts;
    ScratchBuffer png;
};

int PartCount(const ImageView& image, const PngOptions& options, std::size_t filteredSize) {
    int parts = options.parts;
    if (parts <= 0) {
        const std::size_t bySize = std::max<std::size_t>(1, filteredSize / kMinPartBytes);
        parts = static_cast<int>(std::min<std::size_t>(bySize, EncoderThreads::Shared().width()));
    }
    return std::clamp(parts, 1, std::min(image.height, kMostParts));
}

// Encodes into the calling thread's state; the bytes stay valid until its next call.
std::pair<const std::uint8_t*, std::size_t> Encode(const ImageView& image, const PngOptions& options) {
    CheckEncodable(image);
    const int level = std::clamp(options.level, 0, 12);
    thread_local EncoderState perThread;
    EncoderState& state = perThread;  // a plain reference: the parts run on other threads

    const std::size_t row = image.StoredRowBytes() + 1;
    const std::size_t filteredSize = row * static_cast<std::size_t>(image.height);
    std::uint8_t* filtered = state.filtered.Get(filteredSize);
    const int parts = PartCount(image, options, filteredSize);
    if (state.parts.size() < static_cast<std::size_t>(parts)) state.parts.resize(parts);
    const auto firstRow = [&](int p) { return static_cast<int>(std::int64_t{image.height} * p / parts); };

    // Everything that allocates happens here, so the parts themselves cannot fail but on bad data.
    for (int p = 0; p < parts; ++p) {
        Part& part = state.parts[p];
        if (!part.compressor || part.level != level) {
            part.compressor.reset(libdeflate_alloc_compressor(level));
            part.level = part.compressor ? level : -1;
            if (!part.compressor) throw std::bad_alloc();
        }
        const std::size_t bytes = row * static_cast<std::size_t>(firstRow(p + 1) - firstRow(p));
        part.outCapacity = libdeflate_deflate_compress_bound(part.compressor.get(), bytes) + kDeflateContinueSlack;
        part.out.Get(part.outCapacity);
    }

    EncoderThreads::Shared().Run(parts, [&](int p) {
        Part& part = state.parts[p];
        const int first = firstRow(p), last = firstRow(p + 1);
        std::uint8_t* in = filtered + row * static_cast<std::size_t>(first);
        const std::size_t bytes = row * static_cast<std::size_t>(last - first);
        FilterRowsUp(image, first, last, in);
        part.adler = libdeflate_adler32(1, in, bytes);
        std::uint8_t* out = part.out.Get(part.outCapacity);
        part.outSize = libdeflate_deflate_compress(part.compressor.get(), in, bytes, out,
                                                   part.outCapacity - kDeflateContinueSlack);
        // Every part but the last must flow into the next one.
        if (part.outSize && p + 1 < parts) part.outSize = ContinueDeflateStream(out, part.outSize);
    });

    std::size_t zlibSize = 2 + 4;
    std::uint32_t adler = state.parts[0].adler;
    for (int p = 0; p < parts; ++p) {
        const Part& part = state.parts[p];
        if (part.outSize == 0) throw std::runtime_error("PNG: a part of the picture did not deflate");
        zlibSize += part.outSize;
        if (p > 0) {
            const auto bytes = row * static_cast<std::size_t>(firstRow(p + 1) - firstRow(p));
            adler = Adler32Combine(adler, part.adler, bytes);
        }
    }

    // The zlib stream in pieces: header (deflate, 32 KiB window, fastest), parts, Adler-32.
    const std::uint8_t zlibHeader[2] = {0x78, 0x01};
    std::uint8_t adlerBytes[4];
    ChunkWriter adlerOut(adlerBytes);
    adlerOut.U32(adler);
    std::vector<std::pair<const std::uint8_t*, std::size_t>> pieces;
    pieces.reserve(parts + 2);
    pieces.emplace_back(zlibHeader, 2);
    for (int p = 0; p < parts; ++p) pieces.emplace_back(state.parts[p].out.Get(0), state.parts[p].outSize);
    pieces.emplace_back(adlerBytes, 4);

    const std::size_t idatChunks = (zlibSize + kMaxIdatBytes - 1) / kMaxIdatBytes;
    const std::size_t pngSize = sizeof kSignature + kChunkOverhead + kIhdrBytes + idatChunks * kChunkOverhead +
                                zlibSize + kChunkOverhead;
    std::uint8_t* png = state.png.Get(pngSize);
    ChunkWriter out(png);
    out.Bytes(kSignature, sizeof kSignature);

    std::uint8_t ihdr[kIhdrBytes] = {};
    ChunkWriter header(ihdr);
    header.U32(static_cast<std::uint32_t>(image.width));
    header.U32(static_cast<std::uint32_t>(image.height));
    ihdr[8] = 8;                                              // bits per channel
    ihdr[9] = image.stored == Image::Format::RGBA32 ? 6 : 2;  // truecolour with / without alpha
    // ihdr[10..12] stay 0: deflate, adaptive filtering, not interlaced.
    out.Chunk("IHDR", ihdr, sizeof ihdr);

    std::size_t piece = 0, pieceAt = 0;
    for (std::size_t left = zlibSize; left > 0;) {
        const std::size_t length = std::min(kMaxIdatBytes, left);
        out.U32(static_cast<std::uint32_t>(length));
        const std::uint8_t* typeAt = out.end();
        out.Bytes(reinterpret_cast<const std::uint8_t*>("IDAT"), 4);
        for (std::size_t need = length; need > 0;) {
            const std::size_t take = std::min(need, pieces[piece].second - pieceAt);
            out.Bytes(pieces[piece].first + pieceAt, take);
            need -= take;
            pieceAt += take;
            if (pieceAt == pieces[piece].second) ++piece, pieceAt = 0;
        }
        out.U32(libdeflate_crc32(0, typeAt, length + 4));
        left -= length;
    }
    out.Chunk("IEND", nullptr, 0);
    assert(out.end() == png + pngSize);
    return {png, pngSize};
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const ImageView& view, const PngOptions& options) {
    const auto [data, size] = Encode(view, options);
    return std::vector<std::uint8_t>(data, data + size);
}

std::vector<std::uint8_t> EncodePng(const Image& image, const PngOptions& options) {
    CheckEncodable(image);
    return EncodePng(ImageView::Of(image), options);
}

std::vector<std::uint8_t> EncodePng(const Image& image, int level) { return EncodePng(image, PngOptions{level}); }

bool WritePngFile(const Image& image, const std::filesystem::path& path, int level) {
    return WritePngFile(image, path, PngOptions{level});
}

bool WritePngFile(const Image& image, const std::filesystem::path& path, const PngOptions& options) {
    if (image.Empty() || !image.Consistent()) {
        Log::Error("PNG: cannot write " + path.string() + ": the image is empty or malformed");
        return false;
    }
    return WritePngFile(ImageView::Of(image), path, options);
}

bool WritePngFile(const ImageView& view, const std::filesystem::path& path, const PngOptions& options) {
    const auto fail = [&](const std::string& why) {
        Log::Error("PNG: cannot write " + path.string() + ": " + why);
        return false;
    };
    if (!view.Valid()) return fail("the image is empty or malformed");

    std::pair<const std::uint8_t*, std::size_t> png;
    try {
        png = Encode(view, options);
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    std::string error;
    // No sync: a screenshot lost to a power cut is not worth a disk flush per capture.
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.first), png.second), error,
                             /*sync=*/false)) {
        return fail(error);
    }
    return true;
}

}  // namespace engine
