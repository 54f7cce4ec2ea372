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
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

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

// Setting up a compressor allocates its hash tables; screenshots come in bursts at one level,
// so each thread keeps the last one.
libdeflate_compressor* CompressorFor(int level) {
    thread_local Compressor cached;
    thread_local int cachedLevel = -1;
    if (!cached || cachedLevel != level) {
        cached.reset(libdeflate_alloc_compressor(level));
        cachedLevel = cached ? level : -1;
        if (!cached) throw std::bad_alloc();
    }
    return cached.get();
}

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

// A buffer kept per thread between calls: a fresh multi-megabyte block per capture costs
// the kernel a page fault and a zeroed page for every 4 KiB of it.
class ScratchBuffer {
public:
    std::uint8_t* Get(std::size_t size) {
        if (size > capacity_) {
            data_.reset();
            data_.reset(new std::uint8_t[size]);  // uninitialised: callers write every byte they read
            capacity_ = size;
        }
        return data_.get();
    }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
};

// Each row becomes its filter byte followed by the byte-wise difference from the row above
// (the row above the first is zero, so the first row is copied as it is).
void FilterRowsUp(const Image& image, std::uint8_t* dst) {
    const std::size_t row = image.RowBytes();
    const std::uint8_t* src = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        *dst++ = kFilterUp;
        if (y == 0) {
            std::memcpy(dst, src, row);
        } else {
            SubtractBytes(dst, src, src - row, row);
        }
        src += row;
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

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, int level) {
    CheckEncodable(image);
    level = std::clamp(level, 0, 12);

    thread_local ScratchBuffer filteredScratch, zlibScratch;
    const std::size_t filteredSize = (image.RowBytes() + 1) * static_cast<std::size_t>(image.height);
    std::uint8_t* filtered = filteredScratch.Get(filteredSize);
    FilterRowsUp(image, filtered);

    libdeflate_compressor* compressor = CompressorFor(level);
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, filteredSize);
    std::uint8_t* zlib = zlibScratch.Get(bound);
    const std::size_t zlibSize = libdeflate_zlib_compress(compressor, filtered, filteredSize, zlib, bound);
    if (zlibSize == 0) throw std::runtime_error("PNG: compressed data exceeded its bound");

    const std::size_t idatChunks = (zlibSize + kMaxIdatBytes - 1) / kMaxIdatBytes;
    std::vector<std::uint8_t> png(sizeof kSignature + kChunkOverhead + kIhdrBytes + idatChunks * kChunkOverhead +
                                  zlibSize + kChunkOverhead);
    ChunkWriter out(png.data());
    out.Bytes(kSignature, sizeof kSignature);

    std::uint8_t ihdr[kIhdrBytes] = {};
    ChunkWriter header(ihdr);
    header.U32(static_cast<std::uint32_t>(image.width));
    header.U32(static_cast<std::uint32_t>(image.height));
    ihdr[8] = 8;                                              // bits per channel
    ihdr[9] = image.format == Image::Format::RGBA32 ? 6 : 2;  // truecolour with / without alpha
    // ihdr[10..12] stay 0: deflate, adaptive filtering, not interlaced.
    out.Chunk("IHDR", ihdr, sizeof ihdr);

    for (std::size_t at = 0; at < zlibSize; at += kMaxIdatBytes) {
        out.Chunk("IDAT", zlib + at, std::min(kMaxIdatBytes, zlibSize - at));
    }
    out.Chunk("IEND", nullptr, 0);
    assert(out.end() == png.data() + png.size());
    return png;
}

bool WritePngFile(const Image& image, const std::filesystem::path& path, int level) {
    const auto fail = [&](const std::string& why) {
        Log::Error("PNG: cannot write " + path.string() + ": " + why);
        return false;
    };
    if (image.Empty() || !image.Consistent()) return fail("the image is empty or malformed");

    std::vector<std::uint8_t> png;
    try {
        png = EncodePng(image, level);
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    std::string error;
    // No sync: a screenshot lost to a power cut is not worth a disk flush per capture.
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error,
                             /*sync=*/false)) {
        return fail(error);
    }
    return true;
}

}  // namespace engine
