/*
 * Implements the test components that scripts act on and the fixture that runs those scripts on a
 * headless host. The reflection blocks give scene files and script text their names for fields,
 * states and methods, so renaming one breaks the content and scripts that use it. Run starts a new
 * host for each script and keeps its status, its output and the host itself for the test to
 * inspect.
 */
#include "AppFixture.h"

#include <unistd.h>

#include <stdexcept>

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/detail/AdReadiness.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {

// A pref that is not stored reads as -1, which a test can tell from a stored 0.
void PrefReader::Awake() { seen = engine::PlayerPrefs::GetInt(key, -1); }

void Gadget::Update() {
    ++updates;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ++spacePresses;
    if (engine::Input::GetKey(engine::KeyCode::Space)) ++spaceHeldFrames;
    if (engine::Input::GetKeyUp(engine::KeyCode::Space)) ++spaceReleases;
}

void Gadget::Say(std::string text) { engine::Log::Info("gadget says " + text); }
void Gadget::Shout() { engine::Log::Info("gadget " + label + " shouts"); }
void Gadget::GoToLevel() { engine::SceneManager::LoadScene("Level"); }
void Gadget::Explode() { throw std::runtime_error("boom"); }
// The count taken before and after Destroy shows whether OnDestroy ran inside the call: the
// difference stays 0 if destruction is put off until later.
void Gadget::Vanish() {
    const int before = destroyedCount;
    engine::Destroy(&gameObject());
    destroyedWhileVanishing = destroyedCount - before;  // statics only: the object may be gone
}

void LevelMarker::Start() { engine::Log::Info("level started"); }

ROOMY_REFLECT(PrefReader, "PrefReader", t) {
    t.Field("key", &PrefReader::key);
    t.State("seen", &PrefReader::seen);
}

ROOMY_REFLECT(Gadget, "Gadget", t) {
    t.Field("label", &Gadget::label);
    t.Field("count", &Gadget::count);
    t.Field("speed", &Gadget::speed);
    t.Field("armed", &Gadget::armed);
    t.Field("offset", &Gadget::offset);
    t.Field("levels", &Gadget::levels);
    t.Field("buddy", &Gadget::buddy);
    t.State("started", &Gadget::started);
    t.State("updates", &Gadget::updates);
    t.State("spacePresses", &Gadget::spacePresses);
    t.State("spaceHeldFrames", &Gadget::spaceHeldFrames);
    t.State("spaceReleases", &Gadget::spaceReleases);
    t.Method("Reset", &Gadget::Reset);
    t.Method("Add", &Gadget::Add);
    t.Method("SetSpeed", &Gadget::SetSpeed);
    t.Method("SetArmed", &Gadget::SetArmed);
    t.Method("Say", &Gadget::Say);
    t.Method("Shout", &Gadget::Shout);
    t.Method("GoToLevel", &Gadget::GoToLevel);
    t.Method("Explode", &Gadget::Explode);
    t.Method("Vanish", &Gadget::Vanish);
}

ROOMY_REFLECT(LevelMarker, "LevelMarker", t) {
    t.State("finished", &LevelMarker::finished);
    t.Method("Finish", &LevelMarker::Finish);
}

std::filesystem::path FixtureContent() { return std::filesystem::path(ROOMY_TEST_DATA_DIR) / "app"; }

void HostFixture::SetUp() {
    engine::Log::SetEcho(false);
    dataDir = ScratchDirFor("roomy-app-");
    // Data left under this path by an earlier run must not reach the test.
    std::filesystem::remove_all(dataDir);
}

void HostFixture::TearDown() {
    // The host goes before its data directory, so it never outlives the files it was given.
    host.reset();
    std::filesystem::remove_all(dataDir);
    engine::AdReadiness::Clear();
    engine::Log::SetEcho(true);
}

roomy::HostOptions HostFixture::Options() const {
    roomy::HostOptions options;
    options.headless = true;
    options.contentDir = FixtureContent();
    options.dataDir = dataDir;
    return options;
}

int HostFixture::Run(const std::string& text) {
    // Without this reset the new host would be built while the old one still lives, since
    // make_unique runs before the assignment. The data directory is not emptied here, so prefs
    // saved by one run can meet the next in the same test.
    host.reset();
    host = std::make_unique<roomy::Host>(Options());
    std::ostringstream out;
    const int status = roomy::RunScriptText(*host, text, "t.roomy", out);
    output = out.str();
    return status;
}

}  // namespace roomy_test
