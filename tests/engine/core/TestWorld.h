/*
 * A Google Test fixture that gives each test its own world, reading content from a scratch folder
 * that is deleted again at the end. Tests write JSON text into that folder, load the build list
 * naming the scenes, and then step frames by hand. Component hooks leave their trace in the shared
 * journal, and errors are counted from the log position noted in setup.
 */
#pragma once
// A world with a content folder written from strings, for scene tests.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "Probe.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        Journal().clear();
        logStart = engine::Log::NextSequence();
        content = ScratchDirFor("roomy-test-");
        // Wiped before use as well as after, so files left by a run that never reached TearDown
        // cannot leak in.
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "prefabs");
        world = std::make_unique<engine::World>();
        world->SetContentDir(content);
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(content);
        engine::Log::SetEcho(true);
    }

    void WriteFile(const std::filesystem::path& relative, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk on
        // return. It creates no folders: only the root, scenes and prefabs exist.
        std::ofstream(content / relative) << text;
    }
    // Writes scenes and a build list naming them in the given order.
    void WriteScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
        // Scenes A and B give {"scenes": ["A", "B"]}; no scenes give an empty array.
        std::string list = "{\"scenes\": [";
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            WriteFile("scenes/" + scenes[i].first + ".json", scenes[i].second);
            list += (i ? ", \"" : "\"") + scenes[i].first + "\"";
        }
        WriteFile("build.json", list + "]}");
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(world->LoadBuildList());
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world->RunFrame(dt);
    }
    // Keeps FixedUpdate out of journals in tests about other hooks.
    static void NoPhysicsSteps() { engine::Time::fixedDeltaTime = 1000.0f; }
    std::size_t ErrorsSinceStart() const { return engine::Log::CountErrors(logStart); }
    std::string LastLogLine() const {
        return engine::Log::Lines().empty() ? std::string() : engine::Log::Lines().back().text;
    }

    std::filesystem::path content;
    std::unique_ptr<engine::World> world;
    std::size_t logStart = 0;
};

}  // namespace roomy_test
