/*
 * Encodes generated pictures to PNG and proves the result by decoding it again with two unrelated
 * decoders, stb and libpng, and by taking the chunks apart by hand. Parameterised cases vary size,
 * pixel format, compression level, number of bands and row order, while single tests cover
 * rejected input and two threads encoding at once. The file-writing tests work in a scratch
 * directory that is rebuilt for every test, and judge WritePngFile by its return value, the number
 * of logged errors and what is left in the directory.
 */
#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/ScratchDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace roomy_test {
namespace {

using engine::EncodePng;
using engine::Image;
using engine::ImageView;
using engine::Log;
using engine::PngOptions;
using engine::Rgba;
using engine::WritePngFile;

// Gradients, a flat block and noise, so every filter difference (zero, small, random) occurs.
Image TestPicture(int width, int height, Image::Format format, unsigned seed) {
    // The same seed and size give the same picture, so a failing case can be repeated exactly.
    Image image(width, height, format);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer scaling keeps both gradients below 255: with width 64, x = 63 gives 63 * 255
            // / 64 = 251. The alpha value wraps once x passes 255, so x = 256 gives 255 again.
            Rgba c{static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
                   static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(255 - x)};
            // Both bounds are exclusive: a width of 64 makes columns 22 to 31 flat, and a width of
            // 1 has no flat column at all.
            if (x > width / 3 && x < width / 2) c = Rgba{40, 90, 160, 128};
            image.SetPixel(x, y, c);
        }
    }
    return image;
}

// Random bytes: deflate cannot shrink them, so a large one needs several IDAT chunks.
Image Noise(int width, int height, Image::Format format, unsigned seed) {
    Image image(width, height, format);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : image.pixels) byte = static_cast<std::uint8_t>(random());
    return image;
}

// A default Decoded, with zero sizes and no pixels, is what both decoders return on failure, so
// callers can tell it from any real picture.
struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> pixels;
};

Decoded DecodeWithStb(const std::vector<std::uint8_t>& png) {
    Decoded d;
    // The final 0 asks stb to keep the file's own channel count, which lets the caller check
    // whether alpha was stored.
    stbi_uc* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.width, &d.height, &d.channels,
                                          0);
    if (!data) return {};
    // The cast comes first so that the whole product is computed as size_t and not as int.
    d.pixels.assign(data, data + static_cast<std::size_t>(d.width) * d.height * d.channels);
    stbi_image_free(data);
    return d;
}

// libpng checks what stb does not: the zlib stream's Adler-32 and that nothing follows it.
Decoded DecodeWithLibpng(const std::vector<std::uint8_t>& png) {
    png_image image{};
    // libpng's simplified API checks this field, so it has to be set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // The format read from the header must be looked at before the next line overwrites it with
    // the layout wanted for the output.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Decoded d{static_cast<int>(image.width), static_cast<int>(image.height), alpha ? 4 : 3, {}};
    // PNG_IMAGE_SIZE depends on image.format, so the buffer can be sized only after the format has
    // been chosen.
    d.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is what allows a direct comparison with
    // Image::pixels. On success this call also releases libpng's read state.
    if (!png_image_finish_read(&image, nullptr, d.pixels.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng: " << image.message;
        png_image_free(&image);
        return {};
    }
    return d;
}

// Bit-wise CRC-32 (the PNG one), kept apart from the encoder's libdeflate call on purpose.
std::uint32_t ReferenceCrc(const std::uint8_t* data, std::size_t size) {
    // The register starts with all bits set and is inverted at the end, as PNG requires; leaving
    // out either step would give a different checksum.
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is mixed in just when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG integers are big-endian: the bytes 0, 0, 3, 132 read as 3 * 256 + 132 = 900. Widening to 32
// unsigned bits before the shift keeps a first byte of 128 or more out of the sign bit.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// One chunk without its framing: type holds the four letters and data the payload, while the
// length and CRC are checked in ReadChunks and then dropped.
struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Splits a PNG into its chunks, failing the test on a bad signature, length or CRC.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<Chunk> chunks;
    EXPECT_TRUE(png.size() >= 8 && std::equal(kSignature, kSignature + 8, png.begin()));
    std::size_t at = 8;
    // The 12 bytes are the length, type and CRC fields at 4 bytes each, which is the size of a
    // chunk with no data such as IEND.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = ReadU32(&png[at]);
        // The length comes from the bytes under test, so it is compared with the buffer before any
        // data is copied or checksummed.
        if (at + 12 + length > png.size()) {
            ADD_FAILURE() << "chunk at " << at << " runs past the end";
            return chunks;
        }
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the size of length + 4.
        EXPECT_EQ(ReadU32(&png[at + 8 + length]), ReferenceCrc(&png[at + 4], length + 4)) << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    // A tail shorter than 12 bytes ends the loop without being read. Five stray bytes, for
    // example, leave at five short of the size and fail here.
    EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
    return chunks;
}

// One encoding to try. The name becomes part of the test's name, and noise switches the source
// from TestPicture to Noise.
struct RoundTripCase {
    const char* name;
    int width, height;
    Image::Format format;
    int level;
    bool noise = false;
    int parts = 0;  // bands deflated apart; 0 lets the encoder choose
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct; without it a failure would print the case's raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class PngRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Both decoders must give back the exact source pixels. They back each other up, since a stream
// that one of them tolerates can still be refused by the other.
TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const RoundTripCase c = GetParam();
    const Image image = c.noise ? Noise(c.width, c.height, c.format, 17)
                                : TestPicture(c.width, c.height, c.format, 17);
    const std::vector<std::uint8_t> png = EncodePng(image, PngOptions{c.level, c.parts});

    const Decoded stb = DecodeWithStb(png);
    // An empty result means that stb gave up, so the test stops here with stb's reason instead of
    // going on to compare sizes.
    ASSERT_FALSE(stb.pixels.empty()) << stbi_failure_reason();
    EXPECT_EQ(stb.width, c.width);
    EXPECT_EQ(stb.height, c.height);
    EXPECT_EQ(stb.channels, c.format == Image::Format::RGBA32 ? 4 : 3);
    EXPECT_TRUE(stb.pixels == image.pixels);

    const Decoded libpng = DecodeWithLibpng(png);
    EXPECT_EQ(libpng.width, c.width);
    EXPECT_EQ(libpng.height, c.height);
    EXPECT_TRUE(libpng.pixels == image.pixels) << "libpng disagrees";
}

// The sizes go from one pixel to a full screen, and the levels include 0, 12 and 99, which must
// still give a valid file. MorePartsThanRows asks for 40 bands from 3 rows. The lambda at the end
// makes the test names, so each name must be unique in this list and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Images, PngRoundTrip,
    ::testing::Values(RoundTripCase{"Rgba", 64, 48, Image::Format::RGBA32, 1},
                      RoundTripCase{"Rgb", 64, 48, Image::Format::RGB24, 1},
                      RoundTripCase{"RgbaOnePixel", 1, 1, Image::Format::RGBA32, 1},
                      RoundTripCase{"RgbOnePixel", 1, 1, Image::Format::RGB24, 1},
                      RoundTripCase{"RgbOddWidth", 37, 5, Image::Format::RGB24, 1},
                      RoundTripCase{"RgbaOddWidth", 13, 7, Image::Format::RGBA32, 1},
                      RoundTripCase{"OneRow", 50, 1, Image::Format::RGB24, 1},
                      RoundTripCase{"OneColumn", 1, 50, Image::Format::RGBA32, 1},
                      RoundTripCase{"Stored", 31, 9, Image::Format::RGBA32, 0},
                      RoundTripCase{"Smallest", 31, 9, Image::Format::RGB24, 12},
                      RoundTripCase{"LevelOutOfRange", 31, 9, Image::Format::RGB24, 99},
                      RoundTripCase{"SeveralIdatChunks", 900, 700, Image::Format::RGBA32, 1, true},
                                           // Bands deflated apart and joined: every seam must
                                           // flow on, and the Adler-32 cover all of them.
                      RoundTripCase{"RgbInEightParts", 64, 48, Image::Format::RGB24, 1, false, 8},
                      RoundTripCase{"RgbaInThreeParts", 13, 7, Image::Format::RGBA32, 1, false, 3},
                      RoundTripCase{"OnePartPerRow", 37, 5, Image::Format::RGB24, 1, false, 5},
                      RoundTripCase{"MorePartsThanRows", 20, 3, Image::Format::RGBA32, 1, false, 40},
                      RoundTripCase{"StoredInParts", 31, 9, Image::Format::RGBA32, 0, false, 4},
                      RoundTripCase{"SmallestInParts", 31, 9, Image::Format::RGB24, 12, false, 3},
                      RoundTripCase{"DefaultLevelSixInParts", 64, 48, Image::Format::RGB24, 6, false, 6},
                      RoundTripCase{"NoiseInPartsAcrossIdatChunks", 900, 700, Image::Format::RGBA32, 1, true, 7},
                      RoundTripCase{"ScreenSizeRgbChosenParts", 1280, 720, Image::Format::RGB24, 1},
                      RoundTripCase{"ScreenSizeRgbaChosenParts", 1280, 720, Image::Format::RGBA32, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// What a read-back hands the writer: RGBA rows, bottom row first or top row first, kept as
// RGBA or stored as RGB. The file must hold the picture top row first, alpha kept or dropped.
struct ViewCase {
    // Ends up in the test's name, under the same naming rules as for RoundTripCase.
    const char* name;
    int width, height;
    bool bottomUp;
    // Format written to the file; the source rows in this test are RGBA32 whatever this says.
    Image::Format stored;
    int parts = 0;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class PngFromView : public ::testing::TestWithParam<ViewCase> {};

// Lays the picture out in memory as the case asks, encodes it through an ImageView, and expects
// the same upright picture from the file either way.
TEST_P(PngFromView, DecodesToThePictureTopRowFirst) {
    const ViewCase c = GetParam();
    const Image picture = TestPicture(c.width, c.height, Image::Format::RGBA32, 23);
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < c.height; ++y) {
        // For a bottom-up case of height 48, the first row in the buffer is picture row 47 and the
        // last is row 0.
        const int from = c.bottomUp ? c.height - 1 - y : y;
        rows.insert(rows.end(), picture.PixelData(0, from), picture.PixelData(0, from) + picture.RowBytes());
    }
    // BottomUp gets the start of the buffer and works out the row order itself, while the top-down
    // view spells out a positive stride of one row.
    const ImageView view = c.bottomUp
                               ? ImageView::BottomUp(rows.data(), c.width, c.height, Image::Format::RGBA32, c.stored)
                               : ImageView{rows.data(),
                                           static_cast<std::ptrdiff_t>(picture.RowBytes()),
                                           c.width,
                                           c.height,
                                           Image::Format::RGBA32,
                                           c.stored};
    // The expected pixels go through GetPixel and SetPixel one at a time, so they do not depend on
    // the encoder's own flipping or alpha drop.
    Image expected(c.width, c.height, c.stored);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) expected.SetPixel(x, y, picture.GetPixel(x, y));
    }

    const std::vector<std::uint8_t> png = EncodePng(view, PngOptions{1, c.parts});
    // Width and height take 4 bytes each and the bit depth takes one, which puts the colour type
    // at offset 9: 6 is RGB with alpha, 2 is plain RGB.
    EXPECT_EQ(ReadChunks(png).front().data[9], c.stored == Image::Format::RGBA32 ? 6 : 2) << "colour type";
    const Decoded libpng = DecodeWithLibpng(png);
    EXPECT_EQ(libpng.width, c.width);
    EXPECT_EQ(libpng.height, c.height);
    EXPECT_TRUE(libpng.pixels == expected.pixels);
    EXPECT_TRUE(DecodeWithStb(png).pixels == expected.pixels) << "stb disagrees";
}

// The one-pixel and one-row cases have no second row to flip, and the five-part case splits 11
// rows, which do not divide evenly.
INSTANTIATE_TEST_SUITE_P(
    Views, PngFromView,
    ::testing::Values(ViewCase{"BottomUpRgb", 64, 48, true, Image::Format::RGB24},
                      ViewCase{"BottomUpRgba", 64, 48, true, Image::Format::RGBA32},
                      ViewCase{"TopDownRgb", 64, 48, false, Image::Format::RGB24},
                      ViewCase{"OnePixelRgb", 1, 1, true, Image::Format::RGB24},
                      ViewCase{"OnePixelRgba", 1, 1, true, Image::Format::RGBA32},
                      // Widths around the 8-pixel steps of the alpha drop, and not a multiple of 4.
                      ViewCase{"OddWidthRgb", 13, 7, true, Image::Format::RGB24},
                      ViewCase{"WidthNineRgb", 9, 4, true, Image::Format::RGB24},
                      ViewCase{"OneRowRgb", 50, 1, true, Image::Format::RGB24},
                      ViewCase{"BottomUpRgbInFiveParts", 37, 11, true, Image::Format::RGB24, 5},
                      ViewCase{"ScreenSizeRgb", 1280, 720, true, Image::Format::RGB24},
                      ViewCase{"ScreenSizeRgba", 1280, 720, true, Image::Format::RGBA32}),
    [](const auto& info) { return std::string(info.param.name); });

// Each view breaks one rule, and EncodePng must throw for it. In the last one a row of 4 RGB
// pixels needs 12 bytes but the stride is only 5.
TEST(PngEncoder, RejectsViewsWithoutAPicture) {
    const std::vector<std::uint8_t> rgb(4 * 4 * 3, 9);
    const ImageView cases[] = {
        ImageView{},  // no rows
        ImageView::BottomUp(rgb.data(), 0, 4, Image::Format::RGB24, Image::Format::RGB24),  // empty
        ImageView::BottomUp(rgb.data(), 4, 4, Image::Format::RGB24, Image::Format::RGBA32),  // alpha made up
        ImageView{rgb.data(), 5, 4, 4, Image::Format::RGB24, Image::Format::RGB24},  // rows overlap
    };
    for (const ImageView& view : cases) EXPECT_THROW(EncodePng(view), std::invalid_argument);
}

// Looks inside the file instead of trusting a decoder: header fields, chunk order, and the filter
// byte in front of every row once the image data is inflated.
TEST(PngEncoder, WritesHeaderChunksAndUpFilteredRows) {
    for (const Image::Format format : {Image::Format::RGBA32, Image::Format::RGB24}) {
        const Image image = Noise(900, 700, format, 3);
        const std::vector<Chunk> chunks = ReadChunks(EncodePng(image));
        // Header, image data and end marker make three chunks at the least; the indexing below
        // relies on it.
        ASSERT_GE(chunks.size(), 3u);
        ASSERT_EQ(chunks.front().type, "IHDR");
        ASSERT_EQ(chunks.front().data.size(), 13u);
        const std::vector<std::uint8_t>& ihdr = chunks.front().data;
        EXPECT_EQ(ReadU32(&ihdr[0]), 900u);
        EXPECT_EQ(ReadU32(&ihdr[4]), 700u);
        EXPECT_EQ(ihdr[8], 8);  // bit depth
        EXPECT_EQ(ihdr[9], format == Image::Format::RGBA32 ? 6 : 2);  // colour type
        // The three bytes are unsigned and are added as int, so the sum is 0 only if each of them
        // is 0.
        EXPECT_EQ(ihdr[10] + ihdr[11] + ihdr[12], 0);  // deflate, no interlace
        EXPECT_EQ(chunks.back().type, "IEND");
        EXPECT_TRUE(chunks.back().data.empty());

        std::vector<std::uint8_t> zlib;
        // Skips the first chunk and the last. Everything between must be IDAT, and the payloads
        // are joined in order because they form one zlib stream that may be cut at any byte.
        for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].type, "IDAT");
            zlib.insert(zlib.end(), chunks[i].data.begin(), chunks[i].data.end());
        }
        // More than three chunks in all means at least two IDAT chunks, so the joining above is
        // really exercised.
        EXPECT_GT(chunks.size(), 3u) << "expected noise to need several IDAT chunks";

        // Every row is preceded by one filter byte. For RGBA that is 900 * 4 + 1 = 3601 bytes, or
        // 2,520,700 for the 700 rows.
        const std::size_t row = image.RowBytes() + 1;
        std::vector<std::uint8_t> raw(row * 700);
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        std::size_t rawSize = 0;
        // Because rawSize is passed in, libdeflate reports success even when the output is shorter
        // than the buffer, so the size needs its own check below.
        const libdeflate_result result = libdeflate_zlib_decompress(d, zlib.data(), zlib.size(), raw.data(),
                                                                    raw.size(), &rawSize);
        // Freed before the assertions, since a failing ASSERT returns from the test at once and
        // would leak it.
        libdeflate_free_decompressor(d);
        ASSERT_EQ(result, LIBDEFLATE_SUCCESS);
        ASSERT_EQ(rawSize, raw.size());
        // Filter type 2 is Up, which stores each byte as its difference from the byte above it.
        for (int y = 0; y < 700; ++y) ASSERT_EQ(raw[y * row], 2) << "filter of row " << y;
    }
}

// A shot taken while another thread encodes (the F12 key during a runner's burst) must not
// share the first one's buffers or threads.
TEST(PngEncoder, ThreadsEncodingAtOnceEachGetTheirOwnPicture) {
    // The two pictures differ in size, format and seed, so data from one that strays into the
    // other cannot go unnoticed.
    const Image a = TestPicture(1280, 720, Image::Format::RGB24, 1);
    const Image b = TestPicture(1000, 600, Image::Format::RGBA32, 2);
    std::vector<std::uint8_t> pngA[4], pngB[4];
    // The second thread alone writes pngB and this one alone writes pngA, so no lock is needed.
    // pngB may be read only after join().
    std::thread other([&] {
        for (auto& png : pngB) png = EncodePng(b);
    });
    for (auto& png : pngA) png = EncodePng(a);
    other.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(DecodeWithLibpng(pngA[i]).pixels == a.pixels) << "shot " << i;
        EXPECT_TRUE(DecodeWithLibpng(pngB[i]).pixels == b.pixels) << "shot " << i;
    }
}

TEST(PngEncoder, RejectsEmptyAndMalformedImages) {
    EXPECT_THROW(EncodePng(Image(0, 5, Image::Format::RGBA32)), std::invalid_argument);
    EXPECT_THROW(EncodePng(Image()), std::invalid_argument);
    // A 4 by 4 RGB image holds 48 bytes; with one removed, the pixel buffer no longer matches the
    // stated size.
    Image truncated(4, 4, Image::Format::RGB24);
    truncated.pixels.pop_back();
    EXPECT_THROW(EncodePng(truncated), std::invalid_argument);
}

// Gives each test an empty directory of its own. Log echo is off meanwhile, as several tests
// provoke errors on purpose.
class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        dir_ = ScratchDirFor("roomy-png-test-");
        // Clears what an interrupted run may have left behind; remove_all accepts a path that does
        // not exist.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Log::SetEcho(true);
    }
    // Lists names at the top level only, in whatever order the file system gives them, so a caller
    // expecting several names has to sort them.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // A file that cannot be opened reads as empty, so comparing with known contents also proves
    // that the file exists.
    static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path dir_;
};

TEST_F(PngFile, WritesADecodableFileAndNoTemporary) {
    const std::filesystem::path path = dir_ / "shot.png";
    // The unnamed stream closes at the end of this statement, so the old contents are on disk
    // before the writer runs.
    std::ofstream(path) << "an older screenshot";
    const Image image = TestPicture(40, 30, Image::Format::RGB24, 5);
    // Marks the current place in the log, so that only errors logged from here on are counted.
    const std::size_t since = Log::NextSequence();

    ASSERT_TRUE(WritePngFile(image, path));
    EXPECT_EQ(Log::CountErrors(since), 0u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    // Holds only while encoding is repeatable and WritePngFile uses the same default options as
    // EncodePng.
    EXPECT_EQ(bytes, EncodePng(image));
    EXPECT_EQ(DecodeWithStb(bytes).pixels, image.pixels);
}

TEST_F(PngFile, MissingDirectoryFailsWithOneErrorLine) {
    const std::filesystem::path path = dir_ / "missing" / "shot.png";
    const std::size_t since = Log::NextSequence();

    EXPECT_FALSE(WritePngFile(TestPicture(8, 8, Image::Format::RGBA32, 1), path));
    EXPECT_EQ(Log::CountErrors(since), 1u);
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_NE(Log::Lines().back().text.find(path.string()), std::string::npos) << Log::Lines().back().text;
    // The writer must not create missing parent directories to make the write succeed.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(PngFile, RenameOverADirectoryFailsAndRemovesTheTemporary) {
    // Opening and writing the temporary succeed; only the final rename fails.
    const std::filesystem::path path = dir_ / "shot.png";
    // Creates shot.png as a directory with something in it, which a file cannot be renamed over.
    std::filesystem::create_directories(path / "inside");
    const std::size_t since = Log::NextSequence();

    EXPECT_FALSE(WritePngFile(TestPicture(8, 8, Image::Format::RGB24, 1), path));
    EXPECT_EQ(Log::CountErrors(since), 1u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
}

TEST_F(PngFile, OnlyARegularFileIsReplaced) {
    // What might sit where a script asked for its screenshot; none of it may be replaced.
    struct Case {
        const char* name;
        // Puts the obstacle at the target path. It returns void, which is what lets the named pipe
        // case use ASSERT_EQ in its lambda.
        std::function<void(const std::filesystem::path&)> make;
        // Run after the failed write; true if the obstacle is still what make created.
        std::function<bool(const std::filesystem::path&)> unchanged;
    };
    const std::filesystem::path victim = dir_ / "victim.txt";
    const Case cases[] = {
        {"link to a file", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(victim, p); },
         [&](const std::filesystem::path& p) {
             // Reads the target by its own path, so a write that followed the link would show up
             // as changed contents.
             const std::vector<std::uint8_t> bytes = ReadAll(victim);
             return std::filesystem::is_symlink(p) && std::string(bytes.begin(), bytes.end()) == "precious";
         }},
        {"dangling link",
         [&](const std::filesystem::path& p) { std::filesystem::create_symlink(dir_ / "nowhere", p); },
         [&](const std::filesystem::path& p) {
             // Opening the link for writing would have created the file it points to, so that file
             // must still be absent.
             return std::filesystem::is_symlink(p) && !std::filesystem::exists(dir_ / "nowhere");
         }},
        {"empty folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }},
        {"named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a directory holding just the victim. It must be written before
        // make runs, because the first case links to it.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(victim) << "precious";
        const std::filesystem::path path = dir_ / "shot.png";
        c.make(path);
        const std::size_t since = Log::NextSequence();
        EXPECT_FALSE(WritePngFile(TestPicture(8, 8, Image::Format::RGB24, 1), path)) << c.name;
        EXPECT_EQ(Log::CountErrors(since), 1u) << c.name;
        EXPECT_TRUE(c.unchanged(path)) << c.name;
        std::vector<std::string> entries = Entries();
        // Directory order is unspecified, so the names are sorted before the comparison.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"shot.png", "victim.txt"})) << c.name << ": no temporary is left";
    }
}

TEST_F(PngFile, AnEmptyImageOrABadViewFailsWithOneErrorLineAndKeepsTheOldFile) {
    const std::filesystem::path path = dir_ / "shot.png";
    const std::vector<std::uint8_t> rgb(4 * 4 * 3, 9);
    // Two ways to be refused before any encoding: an image with no pixels, and an RGB view that
    // asks for alpha to be stored.
    const std::function<bool()> writes[] = {
        [&] { return WritePngFile(Image(), path); },
        [&] {
            return WritePngFile(ImageView::BottomUp(rgb.data(), 4, 4, Image::Format::RGB24, Image::Format::RGBA32),
                                path);
        },
    };
    for (const auto& write : writes) {
        // Opening the stream truncates the file, so each round starts with the same old contents
        // whatever the round before did.
        std::ofstream(path) << "keep me";
        const std::size_t since = Log::NextSequence();
        EXPECT_FALSE(write());
        EXPECT_EQ(Log::CountErrors(since), 1u);
        EXPECT_NE(Log::Lines().back().text.find(path.string()), std::string::npos) << Log::Lines().back().text;
        const std::vector<std::uint8_t> bytes = ReadAll(path);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "keep me");
        EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});
    }
}

}  // namespace
}  // namespace roomy_test
