#pragma once
// The host: owns the world, the preference store and the input stage, and runs
// frames either in a window (real time, SDL events) or headless (fixed frame
// duration, no sleeping, input from an automation script).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/SaveTroubleNotice.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/platform/detail/PreferenceStore.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
class GamepadState;
class PhysicsSystem;
class ColliderPointerEvents;
class TouchControls;
class AudioSystem;
class UiSystem;
class Renderer;
}  // namespace engine

namespace roomy {

struct HostOptions {
    bool headless = false;
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: the platform default
    std::string scene;              // empty: build index 0
    std::int64_t frames = -1;       // stop after this many frames; -1: until quit
    float fixedDt = 1.0f / 60.0f;   // headless frame duration, seconds
    bool offline = false;
    int width = 1280;  // --size: the headless screen, or the window's size for this run
    int height = 720;
    bool sizeGiven = false;  // --size was given: in a window it wins over the remembered size
    bool developer = false;  // --dev: developer actions such as the K-key wipe
    std::filesystem::path script;
};

class WindowBackend;

class Host {
public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Prepare() then LoadFirstScene(). False when the content cannot be used;
    // the reason is in the log.
    bool Start();
    // Platform, preference store, world and build list; no scene yet, so a
    // script can set up state that the first scene's Awake already sees.
    bool Prepare();
    // Loads --scene, or build index 0.
    bool LoadFirstScene();
    // One frame: headless with the fixed duration, windowed with measured time.
    void Frame();
    // Runs frames until quit, --frames, or the window closes. Returns the exit status.
    int Run();
    // F12: the frame just drawn to screenshot-<n>.png in the data directory, and a note naming it.
    void SaveScreenshot();
    // Saves what must survive (the preference store) and closes the window.
    void Shutdown();

    bool quitRequested() const;
    std::int64_t framesRun() const { return framesRun_; }
    const HostOptions& options() const { return options_; }
    engine::World& world() { return *world_; }
    engine::KeyboardState& keyboard() { return *keyboard_; }
    engine::GamepadState& gamepad() { return *gamepad_; }
    engine::PointerState& pointer() { return *pointer_; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    // The window's or the headless renderer (null renderer without GL); null before Prepare.
    engine::Renderer* renderer() { return renderer_.get(); }

private:
    HostOptions options_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::GamepadState> gamepad_;
    std::unique_ptr<engine::KeyboardState> keyboard_;
    std::unique_ptr<engine::PointerState> pointer_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::PhysicsSystem> physics_;
    std::unique_ptr<engine::ColliderPointerEvents> colliderPointer_;
    std::unique_ptr<engine::TouchControls> touchControls_;
    std::unique_ptr<engine::AudioSystem> audio_;  // outlives the world: teardown stops voices through it
    std::unique_ptr<engine::PreferenceStore> prefs_;
    SaveTroubleNotice saveTrouble_;
    std::unique_ptr<WindowBackend> window_;
    std::unique_ptr<engine::Renderer> renderer_;  // before window_ goes: its context lives on the window
    std::int64_t framesRun_ = 0;
    bool shutDown_ = false;
};

}  // namespace roomy
