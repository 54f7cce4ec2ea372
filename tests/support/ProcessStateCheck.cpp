/*
 * Fails any test that leaves process-wide state different from how it found it. Named probes each
 * read one kind of state as a list of strings; static initialisers register the engine's probes
 * and a GoogleTest listener, and AddProcessStateProbe takes further ones. The listener reads all
 * probes when a test starts and again when it ends, then compares the two readings probe by probe.
 * Probes are matched by position, so the list may only grow at its end.
 */
#include "tests/support/ProcessStateCheck.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GlobalFlags.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/detail/AdReadiness.h"
#include "engine/services/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/UiSystem.h"

// POSIX leaves it to the program to declare this array of "NAME=value" strings, which ends with a
// null pointer.
extern char** environ;

namespace roomy_test {
namespace {

// `what` is placed in the failure text after "The test left", so it should read as a noun phrase.
// `read` may return its entries in any order, since ReadAll sorts them.
struct Probe {
    std::string what;
    ProcessStateProbe read;
};

// Built on first use, so a static initialiser in another source file can register a probe before
// this file's own statics are ready.
std::vector<Probe>& Probes() {
    static std::vector<Probe> probes;
    return probes;
}

std::string YesNo(bool b) { return b ? "yes" : "no"; }

// Time is left out on purpose: every new world starts it afresh (Time::Reset).
const bool kEngineProbes = [] {
    AddProcessStateProbe("the screen size", [] {
        return std::vector<std::string>{std::to_string(engine::Screen::width) + " x " +
                                        std::to_string(engine::Screen::height)};
    });
    // Pointers to what a test made: left set, they dangle once the test's objects are gone.
    AddProcessStateProbe("the current world and services", [] {
        std::vector<std::string> set;
        // Records the names of the pointers that are set, not their addresses, so a failure says
        // which service was left behind.
        const auto add = [&set](const char* name, const void* current) {
            if (current) set.push_back(name);
        };
        add("world", engine::World::TryCurrent());
        add("camera renderer", engine::CameraRenderer::Current());
        add("keyboard", engine::KeyboardState::Current());
        add("pointer", engine::PointerState::Current());
        add("UI system", engine::UiSystem::Current());
        add("physics", engine::PhysicsSystem::Current());
        add("audio", engine::AudioSystem::Current());
        add("touch controls", engine::TouchControls::Current());
        return set;
    });
    AddProcessStateProbe("the live cameras and root canvases", [] {
        return std::vector<std::string>{std::to_string(engine::Camera::allCameras().size()) + " cameras",
                                        std::to_string(engine::Canvas::RootCanvases().size()) + " canvases"};
    });
    // Read first at static-initialisation time, before any test could install another.
    static const engine::PreferenceStore* const builtIn = &engine::PlayerPrefs::Current();
    AddProcessStateProbe("the preference store", [] {
        const engine::PreferenceStore& store = engine::PlayerPrefs::Current();
        // The store's identity is an entry of its own, so a test's store left installed shows up
        // even when its values equal the built-in ones. Each key is a separate entry too: a value
        // going from 1 to 0 lists only that key, once under Before and once under After.
        std::vector<std::string> entries{&store == builtIn ? "the built-in store"
                                                           : "a test's store, file \"" + store.file().string() + "\""};
        for (const auto& [key, value] : store.values()) entries.push_back(key + " = " + std::to_string(value));
        return entries;
    });
    AddProcessStateProbe("the application settings", [] {
        using engine::Application;
        // Three states are kept apart: no override, an override to yes and an override to no.
        const std::optional<bool> net = engine::NetworkReachability::currentOverride();
        return std::vector<std::string>{
            "data path " + Application::dataPath().string(),
            "developer mode " + YesNo(Application::developerMode()),
            "headless " + YesNo(Application::headless()),
            "identifier " + Application::identifier(),
            "network override " + (net ? YesNo(*net) : std::string("none")),
            "quit requested " + YesNo(Application::quitRequested()),
            "sleep timeout " + std::to_string(Application::sleepTimeout()),
            "target frame rate " + std::to_string(Application::targetFrameRate()),
        };
    });
    AddProcessStateProbe("the global flags", [] {
        std::vector<std::string> flags;
        for (const engine::GlobalFlag* flag : engine::AllGlobals())
            flags.push_back(flag->name + " = " + flag->get().dump());
        return flags;
    });
    AddProcessStateProbe("the scripted ad fills", [] {
        std::vector<std::string> fills;
        for (const auto& [network, fill] : engine::AdReadiness::All())
            fills.push_back(network + " " + engine::AdFillName(fill));
        return fills;
    });
    AddProcessStateProbe("the working directory", [] {
        // The error_code overload doesn't throw. If the directory has been deleted, the path comes
        // back empty and differs from the earlier reading.
        std::error_code ec;
        return std::vector<std::string>{std::filesystem::current_path(ec).string()};
    });
    AddProcessStateProbe("the environment", [] {
        std::vector<std::string> variables;
        // `environ` is read afresh each time, because setenv may move the array.
        for (char** v = environ; *v; ++v) variables.emplace_back(*v);
        return variables;
    });
    return true;
}();

std::vector<std::vector<std::string>> ReadAll() {
    std::vector<std::vector<std::string>> all;
    for (const Probe& probe : Probes()) {
        std::vector<std::string> entries = probe.read();
        // Sorting makes the comparison independent of the order a probe reports in, and
        // std::set_difference requires sorted ranges.
        std::sort(entries.begin(), entries.end());
        all.push_back(std::move(entries));
    }
    return all;
}

std::string Listed(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) out += "\n    " + e;
    return out.empty() ? "\n    (none)" : out;
}

// GoogleTest calls OnTestStart before it creates the fixture and OnTestEnd after it destroys it,
// so whatever TearDown or a destructor restores doesn't count as a change.
class LeakCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { before_ = ReadAll(); }
    // Listeners end in reverse order: this runs before the printer reports the test.
    void OnTestEnd(const ::testing::TestInfo&) override {
        const auto after = ReadAll();
        // A probe registered while the test ran has no earlier reading, so the shorter length
        // bounds the loop.
        for (std::size_t i = 0; i < after.size() && i < before_.size(); ++i) {
            if (after[i] == before_[i]) continue;
            std::vector<std::string> gone, added;
            // Keeps just the entries that differ. If a test leaves a world set where nothing was
            // set before, `gone` is empty and prints as (none), while `added` holds "world".
            std::set_difference(before_[i].begin(), before_[i].end(), after[i].begin(), after[i].end(),
                                std::back_inserter(gone));
            std::set_difference(after[i].begin(), after[i].end(), before_[i].begin(), before_[i].end(),
                                std::back_inserter(added));
            // This failure is non-fatal, so the loop goes on and one test can report several
            // probes.
            ADD_FAILURE() << "The test left " << Probes()[i].what
                          << " changed, for the next test of this process to meet.\n  Before:" << Listed(gone)
                          << "\n  After:" << Listed(added);
        }
    }
    // Replaced at every test start, so a leaked change becomes the next test's baseline and is
    // reported only for the test that made it.
    std::vector<std::vector<std::string>> before_;
};

// Append hands ownership of the listener to GoogleTest, which deletes it.
const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheck);
    return true;
}();

}  // namespace

// The constant result lets a caller register a probe by initialising a namespace-scope constant,
// before any test starts.
bool AddProcessStateProbe(std::string what, ProcessStateProbe probe) {
    Probes().push_back({std::move(what), std::move(probe)});
    return true;
}

}  // namespace roomy_test
