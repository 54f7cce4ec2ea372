#pragma once
// Sound files built byte by byte for the audio tests, and a scratch folder
// to write them into.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace roomy_test::audio_fixtures {

inline void PutU16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

inline void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

inline void PutU64(std::string& out, std::uint64_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
    PutU32(out, static_cast<std::uint32_t>(v >> 32));
}

struct WavSpec {
    std::uint16_t encoding = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t frequency = 44100;
    std::uint16_t bits = 16;
    std::uint32_t frames = 0;
    bool extensible = false;  // WAVE_FORMAT_EXTENSIBLE wrapping `encoding`
    bool oddChunkFirst = false;  // an odd-sized LIST chunk (padded) before fmt
    std::optional<std::uint32_t> factFrames;
    std::optional<std::uint16_t> blockAlignOverride;
    std::optional<std::uint32_t> dataBytesOverride;  // for compressed data
};

// A RIFF/WAVE file whose samples are a quiet square wave.
inline std::string BuildWav(const WavSpec& spec) {
    const std::uint16_t blockAlign = spec.blockAlignOverride.value_or(
        static_cast<std::uint16_t>(spec.channels * spec.bits / 8));
    const std::uint32_t dataBytes = spec.dataBytesOverride.value_or(spec.frames * blockAlign);
    std::string body = "WAVE";
    if (spec.oddChunkFirst) {
        body += "LIST";
        PutU32(body, 5);
        body += std::string("INFOx", 5);
        body += '\0';  // pad byte
    }
    body += "fmt ";
    PutU32(body, spec.extensible ? 40 : 16);
    PutU16(body, spec.extensible ? 0xFFFE : spec.encoding);
    PutU16(body, spec.channels);
    PutU32(body, spec.frequency);
    PutU32(body, spec.frequency * blockAlign);
    PutU16(body, blockAlign);
    PutU16(body, spec.bits);
    if (spec.extensible) {
        PutU16(body, 22);
        PutU16(body, spec.bits);
        PutU32(body, spec.channels == 2 ? 0x3 : 0x4);
        PutU16(body, spec.encoding);  // the sub-format GUID starts with the encoding
        body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    if (spec.factFrames) {
        body += "fact";
        PutU32(body, 4);
        PutU32(body, *spec.factFrames);
    }
    body += "data";
    PutU32(body, dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) body += static_cast<char>((i / 64) % 2 ? 0x08 : 0xF8);
    if (dataBytes % 2) body += '\0';
    std::string file = "RIFF";
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// One Ogg page holding whole packets; the CRC is left zero, which readers of
// the header do not check.
inline std::string OggPage(std::uint8_t type, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                           const std::string& packet) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(type);
    PutU64(page, granule);
    PutU32(page, serial);
    PutU32(page, sequence);
    PutU32(page, 0);
    std::string lacing;
    std::size_t left = packet.size();
    while (left >= 255) {
        lacing += static_cast<char>(255);
        left -= 255;
    }
    lacing += static_cast<char>(left);
    page += static_cast<char>(lacing.size());
    return page + lacing + packet;
}

inline std::string VorbisIdPacket(std::uint8_t channels, std::uint32_t frequency) {
    std::string p = "\x01vorbis";
    PutU32(p, 0);
    p += static_cast<char>(channels);
    PutU32(p, frequency);
    PutU32(p, 0);
    PutU32(p, 128000);
    PutU32(p, 0);
    p += static_cast<char>(0xB8);
    p += static_cast<char>(1);
    return p;
}

// An Ogg Vorbis stream: id header page, a data page, and a last page whose
// granule position is `samples`.
inline std::string BuildOggVorbis(std::uint8_t channels, std::uint32_t frequency, std::uint64_t samples) {
    const std::uint32_t serial = 0x1234;
    return OggPage(0x02, 0, serial, 0, VorbisIdPacket(channels, frequency)) +
           OggPage(0x00, samples / 2, serial, 1, std::string(700, '\x5A')) +
           OggPage(0x04, samples, serial, 2, std::string(300, '\x5A'));
}

// A folder of its own per test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "roomy-audio-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                           info->name();
        for (char& c : leaf) {
            if (c == '/') c = '_';  // parameterised test names have slashes
        }
        path_ = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace roomy_test::audio_fixtures
