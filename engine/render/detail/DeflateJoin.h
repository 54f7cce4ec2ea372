#pragma once
// Joining deflate streams compressed apart into one stream, so a picture's parts can be
// deflated on several threads and still form the single zlib stream a PNG's IDAT holds.
// libdeflate has no flush: each part comes out as a complete stream whose last block is
// marked final. Walking the part's blocks finds that mark and the exact bit where the
// stream ends; clearing the mark and adding an empty stored block there (what zlib's sync
// flush writes) lets the next part start on a byte boundary.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// Bit offsets (from the first byte's lowest bit) in a raw deflate stream.
struct DeflateFinalBlock {
    std::size_t headerBit = 0;  // the final block's BFINAL bit
    std::size_t endBit = 0;     // just past its end-of-block code (or stored data)
};

// Walks every block of the raw deflate stream in `data` without producing output. Nothing when
// the stream is malformed or runs past `size` before a final block ends.
std::optional<DeflateFinalBlock> FindFinalDeflateBlock(const std::uint8_t* data, std::size_t size);

// Extra bytes ContinueDeflateStream may write past `size`.
inline constexpr std::size_t kDeflateContinueSlack = 5;

// Turns the complete raw deflate stream in data[0, size) into one that continues: its final
// block marked not final, then an empty stored block, ending byte-aligned. `data` must have
// room for size + kDeflateContinueSlack bytes. Returns the new size, 0 for a malformed stream.
std::size_t ContinueDeflateStream(std::uint8_t* data, std::size_t size);

// The Adler-32 of A followed by B from the Adler-32s of each and B's length.
std::uint32_t Adler32Combine(std::uint32_t adlerA, std::uint32_t adlerB, std::size_t lengthB);

}  // namespace engine
