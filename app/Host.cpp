#include "app/Host.h"

#include "app/CrashReport.h"

#include "app/ScreenCapture.h"

#include "app/WindowBackend.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/detail/ColliderPointerEvents.h"
#include "engine/input/Gamepad.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/DataDirectory.h"
#include "engine/platform/detail/LinkOpener.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/gl/detail/GlRendererFactory.h"
#include "engine/services/TouchControls.h"
#include "engine/ui/Toast.h"
#include "engine/ui/detail/UiSystem.h"

namespace roomy {

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() { Shutdown(); }

bool Host::Start() { return Prepare() && LoadFirstScene(); }

bool Host::Prepare() {
    engine::Application::SetHeadless(options_.headless);
    // Automation runs test the developer actions too; a player's launch has none.
    engine::Application::SetDeveloperMode(options_.developer || !options_.script.empty());
    engine::Application::ResetQuit();
    const std::filesystem::path dataDir = options_.dataDir.empty() ? engine::DataDirectory::Default()
                                                                   : options_.dataDir;
    engine::DataDirectory::Ensure(dataDir);
    if (!engine::DataDirectory::IsOwnAndClosed(dataDir)) return false;
    engine::Application::SetDataPath(dataDir);
    crash_report::UseFolder(dataDir);
    if (options_.offline) engine::NetworkReachability::SetOverride(false);

    prefs_ = std::make_unique<engine::PreferenceStore>(dataDir / engine::PreferenceStore::kFileName);
    engine::PlayerPrefs::Install(prefs_.get());
    // Apart from progress, so a progress wipe keeps the player's volumes and window.
    settings_ = std::make_unique<engine::SettingsStore>(dataDir / engine::SettingsStore::kFileName);
    engine::PlayerSettings::Install(settings_.get());

    world_ = std::make_unique<engine::World>();
    // Headless frames all last fixedDt: whole steps per frame, the same every run.
    if (options_.headless) engine::Time::fixedDeltaTime = engine::Time::FixedStepFor(options_.fixedDt);
    gamepad_ = std::make_unique<engine::GamepadState>();
    keyboard_ = std::make_unique<engine::KeyboardState>();
    pointer_ = std::make_unique<engine::PointerState>();
    ui_ = std::make_unique<engine::UiSystem>();
    physics_ = std::make_unique<engine::PhysicsSystem>();
    colliderPointer_ = std::make_unique<engine::ColliderPointerEvents>();
    touchControls_ = std::make_unique<engine::TouchControls>();
    // Order matters within each stage: input first; in the pointer stage the UI
    // takes the pointer before colliders and the touch controls see what is left.
    world_->AddSubsystem(gamepad_.get());  // first: its D-pad, A and B reach the keys of the same frame
    world_->AddSubsystem(keyboard_.get());
    world_->AddSubsystem(pointer_.get());
    world_->AddSubsystem(ui_.get());  // takes the pointer before colliders and touch controls
    world_->AddSubsystem(physics_.get());
    world_->AddSubsystem(colliderPointer_.get());
    world_->AddSubsystem(touchControls_.get());
    // Before any scene loads, so clip paths are checked when a scene is read.
    audio_ = std::make_unique<engine::AudioSystem>(options_.headless);
    world_->AddSubsystem(audio_.get());
    engine::AudioSettings::Apply();
    world_->AddEndOfFrameHook([this] {
        prefs_->SaveIfChanged();
        saveTrouble_.Check(*prefs_);
    });
    world_->SetContentDir(options_.contentDir);
    if (!world_->LoadBuildList()) return false;

    if (!options_.headless) {
        const std::optional<engine::WindowSize> size =
            options_.sizeGiven ? std::optional(engine::WindowSize{options_.width, options_.height}) : std::nullopt;
        window_ = WindowBackend::Open("Roomy", size);
        if (!window_) {
            engine::Log::Error("Cannot start without a window (the reason is above); --headless runs without one");
            return false;
        }
    }
    // Windowed: GL on the window. Headless: an off-screen screen of --size, or the null renderer.
    renderer_ = window_ ? engine::gl::CreateWindowRenderer(window_->CreateGlContext())
                        : engine::Renderer::CreateHeadless(options_.width, options_.height);
    world_->AddSubsystem(renderer_.get());
    engine::CameraRenderer::SetCurrent(renderer_.get());
    return true;
}

bool Host::LoadFirstScene() {
    return options_.scene.empty() ? world_->LoadScene(0) : world_->LoadScene(options_.scene);
}

void Host::Frame() {
    float dt = options_.fixedDt;
    if (window_) {
        if (!window_->PumpEvents(*keyboard_, *world_)) engine::Application::Quit();
        // In the background no clock, countdown or animation may move on.
        if (window_->minimized() && !quitRequested()) {
            window_->WaitWhileMinimized();
            return;
        }
        if (window_->TakeRedrawRequest() && renderer_) renderer_->RequestRedraw();
        dt = window_->lastFrameSeconds();
        // Half the cap's period: millisecond ticks and timer slack may shorten a frame,
        // and each one must still hold a physics step. The game may change the cap.
        engine::Time::fixedDeltaTime = engine::Time::FixedStepFor(0.5f * WindowBackend::ShortestFrameSeconds());
    }
    world_->RunFrame(dt);
    // A link no browser took would otherwise look like a dead button: the note gives the address.
    engine::LinkOpener::Reap();
    for (const std::string& url : engine::LinkOpener::TakeFailures()) engine::Toast::Show("Could not open " + url);
    // Below any capture: a screenshot of the settings card or a video is a screenshot too.
    if (keyboard_->down(engine::KeyCode::F12)) SaveScreenshot();
    if (window_) window_->PaceFrame();
    ++framesRun_;
}

void Host::SaveScreenshot() {
    if (!renderer_) {
        engine::Log::Warning("Screenshot: no renderer is running");
        return;
    }
    const std::filesystem::path dir = engine::Application::dataPath();
    std::filesystem::path file;
    std::error_code ec;
    for (int n = 1;; ++n) {
        file = dir / ("screenshot-" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(file, ec)) break;
    }
    if (!WriteScreenCapture(*renderer_, file)) {
        engine::Toast::Show("Screenshot not saved");
        return;
    }
    engine::Log::Info("Screenshot written to " + file.string());
    engine::Toast::Show("Screenshot saved: " + file.filename().string());
}

bool Host::quitRequested() const { return engine::Application::quitRequested(); }

int Host::Run() {
    while (!quitRequested() && (options_.frames < 0 || framesRun_ < options_.frames)) Frame();
    Shutdown();
    return 0;
}

void Host::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (prefs_) prefs_->SaveIfChanged();
    if (renderer_) {
        if (world_) world_->RemoveSubsystem(renderer_.get());
        renderer_.reset();  // also stops being the current CameraRenderer
    }
    window_.reset();
    if (world_) {
        // The world goes first: its teardown still calls into the subsystems.
        world_.reset();
    }
    audio_.reset();
    engine::PlayerPrefs::Install(nullptr);
    engine::PlayerSettings::Install(nullptr);
}

}  // namespace roomy
