/*
 * Checks that deflate streams compressed separately can be glued into one, and that Adler-32 sums
 * of two pieces combine into the sum of the whole. Each part is compressed by libdeflate, its last
 * block is located by walking the bits, and all parts but the last are rewritten so that a decoder
 * reads on into the next. libdeflate then decodes the joined bytes, which makes it an independent
 * judge of the result. Damaged streams must be refused by both the walk and the rewrite.
 */
#include "engine/render/detail/DeflateJoin.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <random>
#include <string>
#include <vector>

namespace roomy_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Raw deflate of `data` with room after it for ContinueDeflateStream.
Bytes Deflate(const Bytes& data, int level) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    // libdeflate returns 0 when the output does not fit; a buffer of the compress bound rules that
    // out.
    Bytes out(libdeflate_deflate_compress_bound(c, data.size()) + engine::kDeflateContinueSlack);
    // Cuts the vector to the stream's real length, so size() excludes the slack. A caller must
    // resize up again before continuing the stream.
    out.resize(libdeflate_deflate_compress(c, data.data(), data.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

// True only if the stream decodes, gives exactly the expected bytes and is used to its last byte.
// A decoder stops at the first final block, so a final mark left in an early part would leave
// later bytes unused.
bool Inflate(const Bytes& stream, const Bytes& expected) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    // The spare byte lets output that is one too long show up as a wrong size.
    Bytes out(expected.size() + 1);
    // Both start at zero, so a failed decode leaves an empty output and not a garbage size.
    std::size_t inUsed = 0, outSize = 0;
    const libdeflate_result r = libdeflate_deflate_decompress_ex(d, stream.data(), stream.size(), out.data(),
                                                                 out.size(), &inUsed, &outSize);
    libdeflate_free_decompressor(d);
    out.resize(outSize);
    return r == LIBDEFLATE_SUCCESS && inUsed == stream.size() && out == expected;
}

// Inputs that steer libdeflate into each kind of block: stored (noise), fixed codes (a few
// bytes), dynamic codes (text, gradients) and several blocks in one stream (long mixed data).
Bytes Input(const std::string& kind, std::size_t size, unsigned seed) {
    // The C++ standard fixes this generator's sequence, so a seed gives the same bytes on every
    // platform.
    std::mt19937 random(seed);
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (kind == "noise") {
            out[i] = static_cast<std::uint8_t>(random());
        } else if (kind == "text") {
            static const char kWords[] = "the chair goes by the window and the lamp by the sofa ";
            // The random step of 0 to 2 breaks up exact repeats, leaving literals as well as
            // matches. The - 1 keeps the terminating null out of the text.
            out[i] = static_cast<std::uint8_t>(kWords[(i + random() % 3) % (sizeof kWords - 1)]);
        } else if (kind == "zeros") {
            out[i] = 0;
        } else {  // mixed: runs of noise between gradients
            // Works in runs of 4096 bytes: 0 to 4095 is noise, 4096 to 12287 gradient, then noise
            // again from 12288. The gradient goes up by one every 7 bytes and wraps past 255.
            out[i] = (i / 4096) % 3 == 0 ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(i / 7);
        }
    }
    return out;
}

struct JoinCase {
    const char* name;
    const char* kind;
    std::size_t size;
    int level;
};
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class DeflateJoin : public ::testing::TestWithParam<JoinCase> {};

// Three streams deflated apart and joined decode as one stream of the three inputs.
TEST_P(DeflateJoin, JoinedPartsInflateToTheWholeInput) {
    const JoinCase c = GetParam();
    Bytes whole, joined;
    for (unsigned part = 0; part < 3; ++part) {
        // Parts differ in length and seed, so they end at different bit positions. The case
        // "Empty" has parts of 0, 13 and 26 bytes.
        const Bytes input = Input(c.kind, c.size + part * 13, 100 + part);
        Bytes stream = Deflate(input, c.level);
        ASSERT_FALSE(stream.empty());

        const auto last = engine::FindFinalDeflateBlock(stream.data(), stream.size());
        ASSERT_TRUE(last.has_value()) << "part " << part;
        // endBit counts bits from the start of the stream, so it is rounded up to bytes: 57 bits
        // take (57 + 7) / 8 = 8 bytes.
        EXPECT_EQ((last->endBit + 7) / 8, stream.size()) << "the walk must end where the stream does";
        EXPECT_LT(last->headerBit, last->endBit);

        // The third part keeps its final block, which is what ends the joined stream.
        if (part < 2) {
            const std::size_t size = stream.size();
            // The slack must exist before the call, which writes past the old end. resize can move
            // the buffer, so data() is taken again afterwards.
            stream.resize(size + engine::kDeflateContinueSlack);
            // Takes the length without the slack and returns the new length, or 0 when the stream
            // is refused.
            const std::size_t continued = engine::ContinueDeflateStream(stream.data(), size);
            ASSERT_GT(continued, size) << "part " << part;
            ASSERT_LE(continued, size + engine::kDeflateContinueSlack);
            stream.resize(continued);
            EXPECT_FALSE(engine::FindFinalDeflateBlock(stream.data(), stream.size()).has_value())
                << "a continued stream has no final block of its own";
        }
        whole.insert(whole.end(), input.begin(), input.end());
        // Parts are appended as whole bytes, so a continued part must end on a byte boundary.
        joined.insert(joined.end(), stream.begin(), stream.end());
    }
    EXPECT_TRUE(Inflate(joined, whole));
}

// Level 0 only stores. A stored block holds at most 65535 bytes, so 70000 bytes need at least two
// and the walk must step over the first.
INSTANTIATE_TEST_SUITE_P(
    Streams, DeflateJoin,
    ::testing::Values(JoinCase{"Empty", "zeros", 0, 1}, JoinCase{"OneByte", "text", 1, 1},
                      JoinCase{"FewBytesFixedCodes", "text", 9, 6}, JoinCase{"Stored", "mixed", 5000, 0},
                      JoinCase{"StoredLongerThanOneBlock", "noise", 70000, 0},
                      JoinCase{"NoiseFallsBackToStored", "noise", 20000, 1}, JoinCase{"TextFastest", "text", 30000, 1},
                      JoinCase{"TextSmallest", "text", 30000, 12}, JoinCase{"ZerosLongRuns", "zeros", 200000, 1},
                      JoinCase{"MixedManyBlocksFastest", "mixed", 400000, 1},
                      JoinCase{"MixedManyBlocksDefault", "mixed", 400000, 6},
                      JoinCase{"MixedManyBlocksSmallest", "mixed", 150000, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// A walk over a cut or damaged stream reports nothing instead of reading past its end or
// inventing an end; continuing it changes nothing.
TEST(DeflateJoinErrors, CutOrDamagedStreamsAreRefused) {
    const Bytes stream = Deflate(Input("mixed", 60000, 7), 6);
    // Keeps the cut points below distinct and inside the stream.
    ASSERT_GT(stream.size(), 100u);
    for (const std::size_t cut :
         {std::size_t{0}, std::size_t{1}, std::size_t{3}, stream.size() / 2, stream.size() - 1}) {
        Bytes truncated(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(engine::FindFinalDeflateBlock(truncated.data(), truncated.size()).has_value()) << cut;
        // Room is provided although refusal is expected, so the 0 comes from the cut stream and
        // not from a short buffer.
        truncated.resize(cut + engine::kDeflateContinueSlack);
        EXPECT_EQ(engine::ContinueDeflateStream(truncated.data(), cut), 0u) << cut;
    }
    const Bytes reservedType = {0x07};  // final block of type 3
    EXPECT_FALSE(engine::FindFinalDeflateBlock(reservedType.data(), reservedType.size()).has_value());
    const Bytes badStoredLength = {0x01, 0x02, 0x00, 0x00, 0x00, 0xaa, 0xbb};  // NLEN is not ~LEN
    EXPECT_FALSE(engine::FindFinalDeflateBlock(badStoredLength.data(), badStoredLength.size()).has_value());
    // A final stored block: one header byte, length 2 and its complement 0xfffd, both low byte
    // first, then two data bytes. That is 1 + 4 + 2 = 7 bytes, so the end is bit 56.
    const Bytes goodStored = {0x01, 0x02, 0x00, 0xfd, 0xff, 0xaa, 0xbb};
    const auto found = engine::FindFinalDeflateBlock(goodStored.data(), goodStored.size());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->headerBit, 0u);
    EXPECT_EQ(found->endBit, 7u * 8);
}

TEST(Adler32Combine, MatchesTheChecksumOfTheWhole) {
    const Bytes data = Input("noise", 300000, 3);
    // Sums the half-open range [from, to) starting from 1, the Adler-32 start value, so an empty
    // range gives 1.
    const auto adler = [&](std::size_t from, std::size_t to) {
        return static_cast<std::uint32_t>(libdeflate_adler32(1, data.data() + from, to - from));
    };
    // Splits at the ends, around the modulus (65521) and well past it.
    for (const std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{65520}, std::size_t{65521},
                                    std::size_t{65522}, std::size_t{131042}, std::size_t{299999}, data.size()}) {
        // The third argument is the length of the second piece, not the first. Over these splits
        // it runs from 300000, more than four times the modulus, down to 1 and 0.
        EXPECT_EQ(engine::Adler32Combine(adler(0, split), adler(split, data.size()), data.size() - split),
                  adler(0, data.size()))
            << "split at " << split;
    }
}

}  // namespace
}  // namespace roomy_test
