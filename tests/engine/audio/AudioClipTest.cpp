/*
 * Checks what AudioClip::ReadFormat reports for sound files assembled in memory and written to a
 * scratch folder: duration, channels and frequency for good files, an empty result and one error
 * line for bad ones. WAV variants come from small functions that adjust a WavSpec before BuildWav
 * turns it into bytes, and Ogg streams are put together from pages. The log is shared by the whole
 * process, so tests note its next sequence number before the call and compare afterwards. Echo is
 * switched off around the reads and back on again.
 */
#include "engine/audio/detail/AudioClip.h"

#include <SDL.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace roomy_test {
namespace {

using audio_fixtures::BuildOggVorbis;
using audio_fixtures::BuildWav;
using audio_fixtures::OggPage;
using audio_fixtures::PutU16;
using audio_fixtures::PutU32;
using audio_fixtures::ScratchDir;
using audio_fixtures::WavSpec;
using engine::AudioClip;
using engine::AudioFormat;
using engine::Log;
using engine::LogLevel;
using engine::LogLine;

// Tolerance for comparing durations, in seconds. It absorbs rounding but is still finer than the
// 6.5 ms an Opus pre-skip of 312 samples would add.
constexpr double kMillisecond = 0.001;

// Duration as SDL's own WAV decoder sees it: an independent check of the header reader.
double SdlDecodedDuration(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        // ADD_FAILURE does not leave the function, so a value must still be returned; -1 cannot
        // come near a real duration.
        ADD_FAILURE() << "SDL cannot decode " << path << ": " << SDL_GetError();
        return -1.0;
    }
    // Only the byte count is needed, so the samples are released before the arithmetic.
    SDL_FreeWAV(buffer);
    // The frame size comes from the format SDL decoded to, which may be wider than in the file:
    // 24-bit samples come out as 32-bit. For stereo16, 44100 bytes / 4 per frame / 22050 Hz gives
    // 0.5 s.
    const double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    return length / frameBytes / spec.freq;
}

struct FormatCase {
    // Serves as both test name and file name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    WavSpec spec;
    double duration;
    int channels;
    int frequency;
    bool sdlDecodes;  // SDL can decode the fixture's samples (not the fake ADPCM)
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

// Echo is restored in TearDown because a failed ASSERT leaves the test body early, and TearDown
// still runs then.
class ClipFormatTest : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_P(ClipFormatTest, ReadsTheHeader) {
    const FormatCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.Write(std::string(c.label) + ".wav", BuildWav(c.spec));
    const std::size_t since = Log::NextSequence();

    const std::optional<AudioFormat> format = AudioClip::ReadFormat(path);

    ASSERT_TRUE(format.has_value()) << Log::Lines().back().text;
    EXPECT_NEAR(format->duration, c.duration, kMillisecond);
    EXPECT_EQ(format->channels, c.channels);
    EXPECT_EQ(format->frequency, c.frequency);
    // An unchanged sequence number proves that not even a warning was written.
    EXPECT_EQ(Log::NextSequence(), since) << "a good file logs nothing";
    if (c.sdlDecodes) {
        EXPECT_NEAR(SdlDecodedDuration(path), format->duration, kMillisecond);
    }
}

WavSpec Pcm(std::uint16_t channels, std::uint32_t frequency, std::uint16_t bits, std::uint32_t frames) {
    WavSpec s;
    s.channels = channels;
    s.frequency = frequency;
    s.bits = bits;
    s.frames = frames;
    return s;
}

// This and the next two functions take the spec by value and return the changed copy, so they can
// wrap a Pcm call inside the table.
WavSpec WithEncoding(WavSpec s, std::uint16_t encoding) {
    s.encoding = encoding;
    return s;
}

// The fmt chunk then carries 0xFFFE as its encoding, and the real one has to be found in the
// sub-format.
WavSpec Extensible(WavSpec s) {
    s.extensible = true;
    return s;
}

// The extra chunk has 5 bytes of content and one pad byte. A reader that skips 5 instead of 6
// lands on the pad and misses the fmt chunk.
WavSpec OddChunkFirst(WavSpec s) {
    s.oddChunkFirst = true;
    return s;
}

// With 4 bits and one channel the computed block size would be 4 / 8 = 0 in whole numbers, hence
// the overrides: 8 blocks of 256 bytes. The length cannot be had from bytes and bits here, so the
// fact chunk carries the frame count.
WavSpec ImaAdpcm(std::uint32_t factFrames) {
    WavSpec s = Pcm(1, 22050, 4, 0);
    s.encoding = 0x11;
    s.blockAlignOverride = 256;
    s.dataBytesOverride = 256 * 8;
    s.factFrames = factFrames;
    return s;
}

// Expected durations are frames / frequency, for example 13230 / 44100 = 0.3 s. The compressed
// case takes its frames from the fact chunk instead: 22050 / 22050 = 1 s. The empty case shows
// that no samples is a valid file of length 0, not an error.
INSTANTIATE_TEST_SUITE_P(
    Wav, ClipFormatTest,
    ::testing::Values(FormatCase{"mono16", Pcm(1, 44100, 16, 44100), 1.0, 1, 44100, true},
                      FormatCase{"stereo16", Pcm(2, 22050, 16, 11025), 0.5, 2, 22050, true},
                      FormatCase{"mono8", Pcm(1, 8000, 8, 2000), 0.25, 1, 8000, true},
                      FormatCase{"stereo24", Pcm(2, 48000, 24, 12000), 0.25, 2, 48000, true},
                      FormatCase{"float32", WithEncoding(Pcm(1, 44100, 32, 13230), 3), 0.3, 1, 44100, true},
                      FormatCase{"extensible", Extensible(Pcm(2, 44100, 16, 2646)), 0.06, 2, 44100, true},
                      FormatCase{"oddChunkBeforeFmt", OddChunkFirst(Pcm(1, 44100, 16, 1764)), 0.04, 1, 44100, true},
                      FormatCase{"oddFrameCount8bit", Pcm(1, 11025, 8, 11025 * 3 + 1), 3.0 + 1.0 / 11025, 1, 11025,
                                 true},
                      FormatCase{"compressedUsesFact", ImaAdpcm(22050), 1.0, 1, 22050, false},
                      FormatCase{"empty", Pcm(1, 44100, 16, 0), 0.0, 1, 44100, false}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.label); });

TEST(AudioClip, ReadsOggVorbisLengthFromTheLastPage) {
    Log::SetEcho(false);
    ScratchDir dir;
    // The last page's granule is 66150 samples, and 66150 / 44100 = 1.5 s. The page contents are
    // filler, so the length has to come from the headers without decoding.
    const std::string path = dir.Write("tune.ogg", BuildOggVorbis(2, 44100, 44100 * 3 / 2));
    const std::optional<AudioFormat> format = AudioClip::ReadFormat(path);
    Log::SetEcho(true);
    ASSERT_TRUE(format.has_value());
    EXPECT_NEAR(format->duration, 1.5, kMillisecond);
    EXPECT_EQ(format->channels, 2);
    EXPECT_EQ(format->frequency, 44100);
}

TEST(AudioClip, OggCutInsideItsLastPageUsesTheLastWholePage) {
    Log::SetEcho(false);
    ScratchDir dir;
    std::string bytes = BuildOggVorbis(1, 22050, 22050 * 2);
    // The cut takes 100 of the last page's 300 content bytes but leaves its header whole. A reader
    // trusting that header alone would report 2 s; the page before it ends at sample 22050, which
    // is 1 s.
    bytes.resize(bytes.size() - 100);  // the last page (granule 2 s) loses its end
    const std::string path = dir.Write("cut.ogg", bytes);
    const std::optional<AudioFormat> format = AudioClip::ReadFormat(path);
    Log::SetEcho(true);
    ASSERT_TRUE(format.has_value());
    EXPECT_NEAR(format->duration, 1.0, kMillisecond) << "the middle page ends at 1 s";
}

TEST(AudioClip, OpusLengthDropsThePreSkipAndCountsAt48kHz) {
    Log::SetEcho(false);
    ScratchDir dir;
    // The identification header, in order: version 1, 2 channels, a pre-skip of 312, an input rate
    // of 44100, no gain, channel mapping 0. The input rate differs from 48000 on purpose, so using
    // it for the length or reporting it would fail the test.
    std::string head = "OpusHead";
    head += '\x01';
    head += '\x02';
    PutU16(head, 312);
    PutU32(head, 44100);
    PutU16(head, 0);
    head += '\0';
    // The final granule includes the pre-skip: (48312 - 312) / 48000 = 1 s.
    const std::string bytes = OggPage(0x02, 0, 7, 0, head) + OggPage(0x04, 48000 + 312, 7, 1, std::string(50, 'x'));
    const std::optional<AudioFormat> format = AudioClip::ReadFormat(dir.Write("voice.opus", bytes));
    Log::SetEcho(true);
    ASSERT_TRUE(format.has_value());
    EXPECT_NEAR(format->duration, 1.0, kMillisecond);
    EXPECT_EQ(format->channels, 2);
    EXPECT_EQ(format->frequency, 48000);
}

struct BadFileCase {
    const char* label;
    // A std::string rather than a C string, because the file contents hold zero bytes.
    std::string bytes;
    const char* fault;  // part of the error line that says what is wrong
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.label; }

// The header still promises 8820 bytes of samples, but about half of them are gone.
std::string TruncatedWav() {
    std::string wav = BuildWav(Pcm(1, 44100, 16, 4410));
    wav.resize(wav.size() / 2);
    return wav;
}

std::string WavWithout(const char* chunk) {
    // Renaming the chunk hides it from the reader but keeps the layout valid.
    std::string wav = BuildWav(Pcm(1, 44100, 16, 100));
    // The chunk must be present: find would otherwise give npos, and replace would throw.
    wav.replace(wav.find(chunk), 4, "junk");
    return wav;
}

std::string WavWithZeroChannels() {
    WavSpec s = Pcm(1, 44100, 16, 100);
    s.channels = 0;
    // Without the override zero channels would also make the block size 0; this way the channel
    // count is the only fault.
    s.blockAlignOverride = 2;
    return BuildWav(s);
}

std::string WavWithShortFmt() {
    std::string wav = "RIFF";
    // The RIFF size adds up correctly (WAVE, the fmt header, its 10 bytes, the data header), so
    // the reader meets the short fmt chunk and not a truncated file.
    PutU32(wav, 4 + 8 + 10 + 8);
    wav += "WAVEfmt ";
    PutU32(wav, 10);
    wav += std::string(10, '\x01');
    wav += "data";
    PutU32(wav, 0);
    return wav;
}

std::string AdpcmWithoutFact() {
    WavSpec s = ImaAdpcm(0);
    // A fact count of 0 would still write the chunk; resetting the optional leaves it out.
    s.factFrames.reset();
    return BuildWav(s);
}

class BadClipFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadClipFileTest, GivesNothingAndOneErrorLineNamingThePath) {
    const BadFileCase& c = GetParam();
    ScratchDir dir;
    // Ogg cases get the .wav ending too, so their expected faults hold only if the reader goes by
    // content and not by file name.
    const std::string path = dir.Write(std::string(c.label) + ".wav", c.bytes);
    Log::SetEcho(false);
    const std::size_t since = Log::NextSequence();

    const std::optional<AudioFormat> format = AudioClip::ReadFormat(path);

    Log::SetEcho(true);
    EXPECT_FALSE(format.has_value());
    // Exactly one new line, which also makes back() below the line this call wrote.
    ASSERT_EQ(Log::NextSequence(), since + 1);
    const LogLine& line = Log::Lines().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.fault), std::string::npos) << line.text;
}

// The RIFF/AVI text needs its explicit length of 12, since it would otherwise end at the first
// zero byte. Cutting at 30 bytes stops inside the fmt chunk. The last case is a whole page, but
// its granule of all ones means in Ogg that no packet ends there, so it gives no length.
INSTANTIATE_TEST_SUITE_P(
    Files, BadClipFileTest,
    ::testing::Values(
        BadFileCase{"emptyFile", "", "not a WAV or OGG file"},
        BadFileCase{"garbage", "this is not a sound, just some text\n", "not a WAV or OGG file"},
        BadFileCase{"riffOfAnotherKind", std::string("RIFF\x04\0\0\0AVI ", 12), "not a WAV or OGG file"},
        BadFileCase{"truncatedData", TruncatedWav(), "truncated"},
        BadFileCase{"headerOnly", BuildWav(Pcm(1, 44100, 16, 0)).substr(0, 30), "truncated"},
        BadFileCase{"noFmt", WavWithout("fmt "), "no fmt chunk"},
        BadFileCase{"noData", WavWithout("data"), "no data chunk"},
        BadFileCase{"zeroChannels", WavWithZeroChannels(), "invalid fmt chunk"},
        BadFileCase{"shortFmt", WavWithShortFmt(), "fmt chunk too short"},
        BadFileCase{"compressedWithoutFact", AdpcmWithoutFact(), "without a fact chunk"},
        BadFileCase{"oggOfAnotherCodec", OggPage(0x02, 0, 1, 0, std::string(40, 'q')), "neither Vorbis nor Opus"},
        BadFileCase{"oggWithoutAudioPages", OggPage(0x02, ~0ull, 1, 0, audio_fixtures::VorbisIdPacket(1, 8000)),
                    "no complete Ogg page"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.label); });

TEST(AudioClip, MissingFileGivesNothingAndOneErrorLine) {
    ScratchDir dir;
    // PathOf only builds the name; nothing is written there.
    const std::string path = dir.PathOf("nowhere.wav");
    Log::SetEcho(false);
    const std::size_t since = Log::NextSequence();
    const std::optional<AudioFormat> format = AudioClip::ReadFormat(path);
    Log::SetEcho(true);
    EXPECT_FALSE(format.has_value());
    EXPECT_TRUE(Log::Contains("audio: cannot load clip '" + path + "': no such file", since));
    EXPECT_EQ(Log::NextSequence(), since + 1);
}

}  // namespace
}  // namespace roomy_test
