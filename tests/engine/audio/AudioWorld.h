/*
 * Gives audio tests a world whose sounds have known lengths and whose device records what it is
 * told to play. Set-up writes the files, builds the system on the null device and registers it
 * with the world; teardown undoes this in the reverse order. Tests act through the world or the
 * system and then read the device's record.
 */
#pragma once
// A test world with an AudioSystem on the null device and sounds of known
// length in its content folder ("sounds/NAME.wav").
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/NullAudioDevice.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/engine/core/TestWorld.h"

namespace roomy_test {

class AudioWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        NoPhysicsSteps();
        std::filesystem::create_directories(content / "sounds");
        std::filesystem::create_directories(content / "timelines");
        WriteSound("music", 2.0);
        WriteSound("coin", 0.3);
        WriteSound("click", 0.05);
        audio = std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>());
        world->AddSubsystem(audio.get());
    }
    void TearDown() override {
        // The world goes first: its teardown stops voices through the system.
        world->RemoveSubsystem(audio.get());
        world.reset();
        audio.reset();
        WorldTest::TearDown();
    }

    void WriteSound(const std::string& name, double seconds) {
        audio_fixtures::WavSpec spec;
        // Rounding keeps a product that lands just under a whole number from losing a frame; 0.05
        // s at 44100 Hz gives 2205 frames.
        spec.frames = static_cast<std::uint32_t>(std::lround(seconds * spec.frequency));
        WriteFile("sounds/" + name + ".wav", audio_fixtures::BuildWav(spec));
    }

    engine::NullAudioDevice& device() { return static_cast<engine::NullAudioDevice&>(audio->device()); }
    const std::vector<engine::AudioEvent>& events() { return device().events(); }
    // Returns a copy in recorded order, so it does not grow with later events as events() does.
    std::vector<engine::AudioEvent> EventsOf(engine::AudioEventKind kind) {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : events()) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }

    // Owned here; the world holds just a plain pointer to it.
    std::unique_ptr<engine::AudioSystem> audio;
};

}  // namespace roomy_test
