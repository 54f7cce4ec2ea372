// The generated sounds in content/sounds stay within what the game relies on:
// readable by every device, at the agreed level, silent at both ends.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/detail/AudioClip.h"
#include "engine/audio/detail/NullAudioDevice.h"

namespace roomy_test {
namespace {

using engine::AudioClip;
using engine::NullAudioDevice;

std::vector<std::string> ShippedWavs() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ROOMY_CONTENT_DIR) + "/sounds")) {
        if (entry.path().extension() == ".wav") paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ShippedSounds, EveryWavLoadsAtMinusThreeDecibelsAndStartsAndEndsSilent) {
    const std::vector<std::string> paths = ShippedWavs();
    ASSERT_FALSE(paths.empty());
    NullAudioDevice device;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::shared_ptr<AudioClip> clip = device.LoadClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->duration(), 0.0);
        EXPECT_LE(clip->duration(), 20.0);

        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << SDL_GetError();
        ASSERT_EQ(spec.format, AUDIO_S16LSB);
        const auto* samples = reinterpret_cast<const Sint16*>(buffer);
        const std::size_t count = length / sizeof(Sint16);
        EXPECT_NEAR(static_cast<double>(count) / spec.freq, clip->duration(), 0.001);
        ASSERT_GT(count, 2u);
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        EXPECT_NEAR(20.0 * std::log10(peak / 32767.0), -3.0, 0.5);
        // Zero at both ends: no click on start, and loops join without a step.
        EXPECT_EQ(samples[0], 0);
        EXPECT_EQ(samples[count - 1], 0);
        SDL_FreeWAV(buffer);
    }
}

}  // namespace
}  // namespace roomy_test
