/*
 * Prepares a finished raw deflate stream so that another can follow it, without recompressing
 * anything. FindFinalDeflateBlock walks the blocks from the first header, decoding Huffman symbols
 * only to learn how many bits to skip, until it has passed the one marked final.
 * ContinueDeflateStream clears that mark in place and appends an empty stored block, which brings
 * the end to a byte boundary. Adler32Combine works out the checksum of the joined data from those
 * of its two parts. Truncated input shows up as an overrun of the bit reader, which the block
 * loops test for.
 */
#include "engine/render/detail/DeflateJoin.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr int kMaxCodeBits = 15;
constexpr int kFastBits = 10;  // codes this short decode with one table look-up

// Reads bits lowest first; reading past the end yields zeros and marks the reader overrun.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), bits_(size * 8) {}

    std::uint32_t Peek(int count) const {  // count <= 24
        const std::size_t byte = pos_ >> 3;
        std::uint64_t word = 0;
        if (byte + 8 <= size_) {
            std::memcpy(&word, data_ + byte, 8);  // little-endian hosts only, as the engine targets
        } else {
            for (std::size_t i = 0; byte + i < size_; ++i) word |= std::uint64_t{data_[byte + i]} << (8 * i);
        }
        // Up to 7 bits are shifted out, which still leaves 57 of the 64, more than any permitted
        // count needs.
        return static_cast<std::uint32_t>(word >> (pos_ & 7)) & ((1u << count) - 1);
    }
    void Skip(std::size_t count) { pos_ += count; }
    std::uint32_t Bits(int count) {
        const std::uint32_t v = Peek(count);
        pos_ += static_cast<std::size_t>(count);
        return v;
    }
    void AlignToByte() { pos_ = (pos_ + 7) & ~std::size_t{7}; }
    std::size_t position() const { return pos_; }
    // Only consumed bits count. Decode() peeks 10 bits even when a shorter code ends the stream,
    // and that must not be an error.
    bool overrun() const { return pos_ > bits_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t bits_;
    std::size_t pos_ = 0;
};

// A canonical Huffman code as deflate defines it, for decoding symbols only.
class Huffman {
public:
    // False for an over-subscribed set of lengths (incomplete ones fail later, if used).
    bool Build(const std::uint8_t* lengths, int n) {
        count_.fill(0);
        for (int i = 0; i < n; ++i) ++count_[lengths[i]];
        count_[0] = 0;
        // `left` is the number of codes still free at each length. Lengths 1, 2, 2 leave 1 and
        // then 0, a full code; 1, 1, 1 give -1 and are refused.
        int left = 1;
        for (int len = 1; len <= kMaxCodeBits; ++len) {
            left = (left << 1) - count_[len];
            if (left < 0) return false;
        }
        // Each length's starting place in `symbol_`, which ends up sorted by code length and then
        // by symbol, the order in which canonical codes are handed out.
        std::array<std::uint16_t, kMaxCodeBits + 2> offset{};
        for (int len = 1; len <= kMaxCodeBits; ++len) offset[len + 1] = offset[len] + count_[len];
        for (int sym = 0; sym < n; ++sym) {
            if (lengths[sym]) symbol_[offset[lengths[sym]]++] = static_cast<std::uint16_t>(sym);
        }
        fast_.fill(0);
        unsigned code = 0, index = 0;
        for (int len = 1; len <= kFastBits; ++len) {
            for (int k = 0; k < count_[len]; ++k, ++code) {
                unsigned reversed = 0;
                // Codes arrive highest bit first but the reader puts the first bit lowest, so the
                // index is the code reversed: 110 becomes 011.
                for (int b = 0; b < len; ++b) reversed |= ((code >> b) & 1u) << (len - 1 - b);
                const auto entry = static_cast<std::uint16_t>(symbol_[index++] << 4 | len);
                // The bits above the code belong to whatever follows, so each of their values gets
                // the same entry: a 3-bit code at 3 also fills 11, 19 and so on.
                for (unsigned r = reversed; r < (1u << kFastBits); r += 1u << len) fast_[r] = entry;
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol, or -1 for a code this table does not have.
    int Decode(BitReader& in) const {
        const std::uint16_t entry = fast_[in.Peek(kFastBits)];
        // Zero marks an unfilled slot; a real entry has a length of at least 1 in its low four
        // bits. Nothing has been consumed yet, so the slow path starts again from the first bit.
        if (entry) {
            in.Skip(entry & 15u);
            return entry >> 4;
        }
        int code = 0, first = 0, index = 0;  // longer codes, one bit at a time
        for (int len = 1; len <= kMaxCodeBits; ++len) {
            code |= static_cast<int>(in.Bits(1));
            const int count = count_[len];
            // `first` is the lowest code of this length and `index` the place of its symbol in
            // `symbol_`.
            if (code - first < count) return symbol_[index + (code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<std::uint16_t, kMaxCodeBits + 1> count_{};
    std::array<std::uint16_t, 288> symbol_{};
    std::array<std::uint16_t, 1u << kFastBits> fast_{};
};

// Counts of extra bits, indexed by symbol minus 257. Base lengths are not needed, as nothing is
// unpacked.
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct FixedCodes {
    Huffman literal, distance;
    FixedCodes() {
        std::uint8_t lengths[288];
        for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        literal.Build(lengths, 288);
        // The same buffer is reused, its first 30 entries now all 5. Two of the 32 five-bit codes
        // stay unassigned, and Decode() answers -1 for them.
        std::memset(lengths, 5, 30);
        distance.Build(lengths, 30);
    }
};

bool ReadDynamicCodes(BitReader& in, Huffman& literal, Huffman& distance) {
    const int literals = static_cast<int>(in.Bits(5)) + 257;
    const int distances = static_cast<int>(in.Bits(5)) + 1;
    const int codeLengthCodes = static_cast<int>(in.Bits(4)) + 4;
    // The fields can encode up to 288 and 32; this check keeps the lengths within the array below.
    if (literals > 286 || distances > 30) return false;

    std::uint8_t lengths[286 + 30] = {};
    for (int i = 0; i < codeLengthCodes; ++i) lengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(in.Bits(3));
    Huffman codeLengths;
    if (!codeLengths.Build(lengths, 19)) return false;

    // Both sets of lengths are read as one run because a repeat may start in the first and end in
    // the second.
    const int total = literals + distances;
    std::memset(lengths, 0, sizeof lengths);
    for (int index = 0; index < total;) {
        const int sym = codeLengths.Decode(in);
        if (sym < 0 || in.overrun()) return false;
        if (sym < 16) {
            lengths[index++] = static_cast<std::uint8_t>(sym);
            continue;
        }
        std::uint8_t repeated = 0;
        int times = 0;
        if (sym == 16) {
            // There is no previous length to repeat yet.
            if (index == 0) return false;
            repeated = lengths[index - 1];
            times = 3 + static_cast<int>(in.Bits(2));
        } else if (sym == 17) {
            times = 3 + static_cast<int>(in.Bits(3));
        } else {
            times = 11 + static_cast<int>(in.Bits(7));
        }
        if (index + times > total) return false;
        while (times--) lengths[index++] = repeated;
    }
    if (lengths[256] == 0) return false;  // a block needs its end code
    return literal.Build(lengths, literals) && distance.Build(lengths + literals, distances);
}

// Skips the symbols of one Huffman-coded block up to and including its end code.
bool SkipSymbols(BitReader& in, const Huffman& literal, const Huffman& distance) {
    for (;;) {
        const int sym = literal.Decode(in);
        // Past the end the reader supplies zeros, which could decode as literals for ever; the
        // overrun test ends the loop.
        if (sym < 0 || in.overrun()) return false;
        if (sym < 256) continue;
        if (sym == 256) return true;
        if (sym - 257 >= 29) return false;
        // The length's extra bits come before the distance code, so they must be skipped first or
        // every later code is misread.
        in.Skip(kLengthExtra[sym - 257]);
        const int dist = distance.Decode(in);
        if (dist < 0 || dist >= 30) return false;
        in.Skip(kDistanceExtra[dist]);
    }
}

}  // namespace

std::optional<DeflateFinalBlock> FindFinalDeflateBlock(const std::uint8_t* data, std::size_t size) {
    static const FixedCodes fixed;
    BitReader in(data, size);
    Huffman literal, distance;
    for (;;) {
        const std::size_t headerBit = in.position();
        const bool final = in.Bits(1) != 0;
        const std::uint32_t type = in.Bits(2);
        if (type == 0) {
            in.AlignToByte();
            const std::uint32_t length = in.Bits(16);
            // The second field is the complement of the first: 5 pairs with 0xfffa. A mismatch
            // means this is not a stored block.
            if ((length ^ in.Bits(16)) != 0xffffu) return std::nullopt;
            in.Skip(std::size_t{length} * 8);
        } else if (type == 1) {
            if (!SkipSymbols(in, fixed.literal, fixed.distance)) return std::nullopt;
        } else if (type == 2) {
            if (!ReadDynamicCodes(in, literal, distance) || !SkipSymbols(in, literal, distance)) return std::nullopt;
        } else {
            return std::nullopt;
        }
        // Checked before the result is returned, so a reported `endBit` lies within the data.
        if (in.overrun()) return std::nullopt;
        if (final) return DeflateFinalBlock{headerBit, in.position()};
    }
}

// Returns the new size, or 0 with the data untouched when the stream cannot be followed. Up to
// five bytes past `size` may be written, so the buffer needs that room; anything after the final
// block is overwritten.
std::size_t ContinueDeflateStream(std::uint8_t* data, std::size_t size) {
    const std::optional<DeflateFinalBlock> last = FindFinalDeflateBlock(data, size);
    if (!last) return 0;
    data[last->headerBit >> 3] &= static_cast<std::uint8_t>(~(1u << (last->headerBit & 7)));
    // Padding after the end code becomes the stored block's header: three zero bits
    // (not final, stored), then zeros to the byte boundary, then LEN 0 and NLEN 0xffff.
    const std::size_t endByte = last->endBit >> 3;
    const unsigned endShift = last->endBit & 7;
    std::size_t at = endByte;
    // Keeps the end code's bits and zeroes the rest. With `endBit` 21 the mask is 0x1f and the
    // three header bits fit in the same byte; with 22 they spill over, and the loop below clears
    // one more.
    if (endShift) data[at++] &= static_cast<std::uint8_t>((1u << endShift) - 1);
    const std::size_t headerEnd = (last->endBit + 3 + 7) >> 3;
    while (at < headerEnd) data[at++] = 0;
    const std::uint8_t emptyStored[4] = {0x00, 0x00, 0xff, 0xff};
    std::memcpy(data + at, emptyStored, 4);
    return at + 4;
}

std::uint32_t Adler32Combine(std::uint32_t adlerA, std::uint32_t adlerB, std::size_t lengthB) {
    constexpr std::uint32_t kBase = 65521;
    const auto rem = static_cast<std::uint32_t>(lengthB % kBase);
    std::uint32_t sum1 = adlerA & 0xffffu;
    std::uint32_t sum2 = static_cast<std::uint32_t>((std::uint64_t{rem} * sum1) % kBase);
    // Both sums start from 1, so one is taken off; adding the base first keeps the unsigned value
    // from wrapping. Joining "a" (98, 98) and "b" (99, 99) gives 196 and 294, as "ab" does.
    sum1 += (adlerB & 0xffffu) + kBase - 1;
    sum2 += (adlerA >> 16) + (adlerB >> 16) + kBase - rem;
    // Here `sum1` is below three times the base and `sum2` below four times, so two conditional
    // subtractions each are enough.
    if (sum1 >= kBase) sum1 -= kBase;
    if (sum1 >= kBase) sum1 -= kBase;
    if (sum2 >= 2 * kBase) sum2 -= 2 * kBase;
    if (sum2 >= kBase) sum2 -= kBase;
    return sum1 | (sum2 << 16);
}

}  // namespace engine
