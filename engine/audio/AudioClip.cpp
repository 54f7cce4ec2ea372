/*
 * Finds a sound file's channel count, sample rate and duration from its container headers, without
 * decoding audio samples. ReadFormat hands the path to ReadAny, which picks the WAV or Ogg reader
 * by the file's first bytes rather than its extension. Both readers share one stream and fetch
 * bytes through ReadAt at absolute offsets, so neither depends on where the last read stopped. The
 * first fault travels back as text in a FormatResult, and ReadFormat logs it with the path.
 */
#include "engine/audio/detail/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Reading stops at the first fault; the message says which one.
struct FormatResult {
    // Holds a value only on success, when fault stays empty; otherwise fault says why.
    std::optional<AudioFormat> format;
    std::string fault;
};

FormatResult Fail(std::string fault) { return FormatResult{std::nullopt, std::move(fault)}; }

// Little-endian, as both containers store their numbers: bytes 44 AC give 0xAC44, which is 44100.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted by
// 24 would not fit a signed int.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t U64(const unsigned char* p) {
    return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

// Reads up to `count` bytes at `offset`; returns how many were read.
std::size_t ReadAt(std::ifstream& in, std::uint64_t offset, unsigned char* out, std::size_t count) {
    // A read that hit the end of the file leaves failbit set, and seekg would then fail; clearing
    // first keeps one short read from spoiling later ones.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return 0;
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount());
}

// --- RIFF/WAVE -------------------------------------------------------------

constexpr std::uint16_t kWavePcm = 0x0001;
constexpr std::uint16_t kWaveFloat = 0x0003;
constexpr std::uint16_t kWaveALaw = 0x0006;
constexpr std::uint16_t kWaveMuLaw = 0x0007;
constexpr std::uint16_t kWaveExtensible = 0xFFFE;

// Walks the chunk list, reading only headers and the small fmt and fact bodies. Sizes are checked
// against the real file size; the length in the RIFF header is not consulted.
FormatResult ReadWave(std::ifstream& in, std::uint64_t fileSize) {
    bool haveFmt = false;
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t blockAlign = 0;
    std::optional<std::uint32_t> factFrames;
    std::optional<std::uint64_t> dataSize;

    // The first chunk follows "RIFF", a four-byte size and "WAVE".
    std::uint64_t pos = 12;
    while (pos + 8 <= fileSize) {
        unsigned char header[8];
        if (ReadAt(in, pos, header, 8) != 8) break;
        // Held in 64 bits so that body + size cannot wrap for a chunk size near 4 GiB.
        const std::uint64_t size = U32(header + 4);
        const std::uint64_t body = pos + 8;
        if (std::memcmp(header, "data", 4) == 0) {
            if (body + size > fileSize) {
                return Fail("truncated: the data chunk holds " + std::to_string(size) + " bytes but only " +
                            std::to_string(fileSize - body) + " are in the file");
            }
            // An empty data chunk still counts as found and gives a duration of zero.
            dataSize = size;
        } else if (body + size > fileSize) {
            return Fail("truncated chunk '" + std::string(reinterpret_cast<char*>(header), 4) + "'");
        } else if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16) return Fail("fmt chunk too short");
            // Sized to end just after the two encoding bytes at offset 24; a plain 16-byte chunk
            // fills only the front.
            unsigned char fmt[26] = {};
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof fmt));
            if (ReadAt(in, body, fmt, want) != want) return Fail("unreadable fmt chunk");
            encoding = U16(fmt);
            channels = U16(fmt + 2);
            frequency = U32(fmt + 4);
            blockAlign = U16(fmt + 12);
            // WAVE_FORMAT_EXTENSIBLE keeps the real encoding in the first two bytes of its GUID.
            if (encoding == kWaveExtensible && want >= 26) encoding = U16(fmt + 24);
            haveFmt = true;
        } else if (std::memcmp(header, "fact", 4) == 0 && size >= 4) {
            unsigned char fact[4];
            if (ReadAt(in, body, fact, 4) == 4) factFrames = U32(fact);
        }
        // Ends the walk once both are known, so a fact chunk is seen only if it comes before the
        // later of the two.
        if (haveFmt && dataSize) break;
        // A 5-byte body starting at 20 puts the next header at 26, not 25.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }

    if (!haveFmt) return Fail("no fmt chunk");
    if (!dataSize) return Fail("no data chunk");
    // blockAlign and frequency are divisors below, so zero must be refused here.
    if (channels == 0 || frequency == 0 || blockAlign == 0) return Fail("invalid fmt chunk");

    std::uint64_t frames = 0;
    switch (encoding) {
        case kWavePcm:
        case kWaveFloat:
        case kWaveALaw:
        // One block is one frame in these encodings: 176400 data bytes at blockAlign 4 are 44100
        // frames, one second at 44100 Hz.
        case kWaveMuLaw: frames = *dataSize / blockAlign; break;
        default:
            // Compressed encodings pack many frames per block; only a fact chunk says how many.
            if (!factFrames) return Fail("compressed encoding " + std::to_string(encoding) + " without a fact chunk");
            frames = *factFrames;
            break;
    }
    AudioFormat format;
    format.channels = channels;
    format.frequency = static_cast<int>(frequency);
    format.duration = static_cast<double>(frames) / frequency;
    return FormatResult{format, {}};
}

// --- Ogg -------------------------------------------------------------------
// The first page carries the codec's identification header; the granule
// position of the last page is the stream's length in samples.

constexpr std::size_t kOggHeader = 27;
// The largest page: header, 255 segment lengths and 255 segments of 255 bytes, 65307 bytes in all.
constexpr std::size_t kOggMaxPage = kOggHeader + 255 + 255 * 255;

FormatResult ReadOgg(std::ifstream& in, std::uint64_t fileSize) {
    std::vector<unsigned char> first(std::min<std::uint64_t>(fileSize, kOggMaxPage));
    first.resize(ReadAt(in, 0, first.data(), first.size()));
    if (first.size() < kOggHeader) return Fail("truncated Ogg page");
    const std::size_t segments = first[26];
    if (first.size() < kOggHeader + segments) return Fail("truncated Ogg page");
    const std::uint32_t serial = U32(first.data() + 14);
    const unsigned char* packet = first.data() + kOggHeader + segments;
    // Counts everything read after the segment table, possibly including later pages, so it guards
    // the buffer's end, not the packet's.
    const std::size_t packetBytes = first.size() - kOggHeader - segments;

    AudioFormat format;
    std::uint64_t skip = 0;
    double granuleRate = 0;
    // The 16-byte minimum covers the rate field, which ends at packet[15].
    if (packetBytes >= 16 && std::memcmp(packet, "\x01vorbis", 7) == 0) {
        format.channels = packet[11];
        format.frequency = static_cast<int>(U32(packet + 12));
        granuleRate = format.frequency;
    } else if (packetBytes >= 16 && std::memcmp(packet, "OpusHead", 8) == 0) {
        format.channels = packet[9];
        // Opus granule positions include these leading samples, which are not played, so they come
        // off the length below.
        skip = U16(packet + 10);
        // Opus always decodes at 48 kHz; the header's rate is only the input's.
        format.frequency = 48000;
        granuleRate = 48000;
    } else {
        return Fail("Ogg stream is neither Vorbis nor Opus");
    }
    if (format.channels == 0 || format.frequency <= 0) return Fail("invalid Ogg identification header");

    // The last page starts within the last kOggMaxPage bytes.
    const std::uint64_t tailStart = fileSize > kOggMaxPage ? fileSize - kOggMaxPage : 0;
    std::vector<unsigned char> tail(static_cast<std::size_t>(fileSize - tailStart));
    tail.resize(ReadAt(in, tailStart, tail.data(), tail.size()));
    std::optional<std::uint64_t> granule;
    // Scans backwards from the last offset where a whole header fits, so the first page accepted
    // is the last in the file. A tail shorter than a header skips the loop.
    for (std::size_t i = tail.size() >= kOggHeader ? tail.size() - kOggHeader + 1 : 0; i-- > 0;) {
        const unsigned char* page = tail.data() + i;
        // The version and serial checks reject most chance "OggS" bytes inside audio data, and
        // pages of another stream.
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0 || U32(page + 14) != serial) continue;
        const std::size_t pageSegments = page[26];
        if (i + kOggHeader + pageSegments > tail.size()) continue;
        std::size_t length = kOggHeader + pageSegments;
        // Segment lengths 255 and 10 make a page of 27 + 2 + 265 = 294 bytes.
        for (std::size_t s = 0; s < pageSegments; ++s) length += page[kOggHeader + s];
        if (i + length > tail.size()) continue;  // a page cut short by truncation
        const std::uint64_t g = U64(page + 6);
        if (g == ~std::uint64_t{0}) continue;  // no packet ends on this page
        granule = g;
        break;
    }
    if (!granule) return Fail("no complete Ogg page with a granule position");
    // Clamped because the unsigned subtraction would wrap. An Opus granule of 480312 with a skip
    // of 312 leaves 480000 samples, ten seconds.
    const std::uint64_t samples = *granule > skip ? *granule - skip : 0;
    format.duration = static_cast<double>(samples) / granuleRate;
    return FormatResult{format, {}};
}

FormatResult ReadAny(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report failure without throwing; a directory is refused here too.
    if (!std::filesystem::is_regular_file(path, ec)) return Fail("no such file");
    const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) return Fail(ec.message());
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot open the file");

    unsigned char magic[12] = {};
    const std::size_t got = ReadAt(in, 0, magic, sizeof magic);
    if (got == 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
        return ReadWave(in, fileSize);
    }
    // Four bytes suffice, so an Ogg file cut below 12 bytes is reported as truncated rather than
    // as an unknown type.
    if (got >= 4 && std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, fileSize);
    return Fail("not a WAV or OGG file");
}

}  // namespace

AudioClip::AudioClip(std::string name, AudioFormat format, std::shared_ptr<const AudioClipData> data)
    : name_(std::move(name)), format_(format), data_(std::move(data)) {}

// Failure is logged here and returned as an empty optional, so a caller need only test the result.
std::optional<AudioFormat> AudioClip::ReadFormat(const std::string& path) {
    FormatResult result = ReadAny(path);
    if (!result.format) Log::Error("audio: cannot load clip '" + path + "': " + result.fault);
    return result.format;
}

// Drops the directories and the last extension only: "sfx/door.open.wav" becomes "door.open".
std::string AudioClip::NameFromPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace engine
