#pragma once
// A world for the game's components: fixture scenes written from strings into a
// temporary content folder, in-memory preference and settings stores, keys, and the
// network switched on or off by the test. What a test changes of the process
// (screen size, application settings, the game's global flags) the next test
// finds as it was.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/detail/PreferenceStore.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/ScopedApplicationSettings.h"
#include "tests/support/ScopedGlobalFlags.h"
#include "tests/support/ScopedScreenSize.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {

class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        logStart = engine::Log::NextSequence();
        content = ScratchDirFor("roomy-game-");
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content / "scenes");
        engine::Application::SetDataPath(content / "data");
        engine::Application::ResetQuit();
        engine::Application::SetDeveloperMode(true);  // as in automation runs: the K key works
        engine::PlayerPrefs::Install(&prefs);
        engine::PlayerSettings::Install(&settings);
        engine::NetworkReachability::SetOverride(true);
        world = std::make_unique<engine::World>();
        world->SetContentDir(content);
        world->AddSubsystem(&keys);
    }
    void TearDown() override {
        world.reset();
        engine::PlayerPrefs::Install(nullptr);
        engine::PlayerSettings::Install(nullptr);
        std::filesystem::remove_all(content);
        engine::Log::SetEcho(true);
    }

    // Writes the scenes and a build list naming them in this order.
    void Scenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string list = "{\"scenes\": [";
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            std::ofstream(content / "scenes" / (scenes[i].first + ".json")) << scenes[i].second;
            list += (i ? ", \"" : "\"") + scenes[i].first + "\"";
        }
        std::ofstream(content / "build.json") << list + "]}";
        ASSERT_TRUE(world->LoadBuildList());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->RunFrame(1.0f / 60.0f);
    }
    // A key held for one frame; its release reaches the next frame.
    void PressKey(engine::KeyCode key) {
        keys.QueueKey(key, true);
        Frames(1);
        keys.QueueKey(key, false);
    }
    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    template <class F>
    int FramesUntil(F&& done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }
    // Frames until the active scene is `name`; returns how many ran (or -1 after `limit`).
    int FramesUntilScene(const std::string& name, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (engine::SceneManager::GetActiveScene().name == name) return i;
            world->RunFrame(1.0f / 60.0f);
        }
        return -1;
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }
    void Net(bool on) { engine::NetworkReachability::SetOverride(on); }
    std::size_t Errors() const { return engine::Log::CountErrors(logStart); }

    ScopedScreenSize screen;
    ScopedApplicationSettings application;
    ScopedGlobalFlags flags;
    std::filesystem::path content;
    engine::PreferenceStore prefs;  // in memory
    engine::SettingsStore settings;  // in memory, fresh for every test
    engine::KeyboardState keys;
    std::unique_ptr<engine::World> world;
    std::size_t logStart = 0;
};

}  // namespace roomy_test
