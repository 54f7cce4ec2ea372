#pragma once
// Test components and a headless host on the fixture content in tests/data/app.
//
// Menu (build index 0):
//   Main Camera #MainCamera
//   Settings                  PrefReader (copies pref "startCoins" in Awake)
//   Panel
//     Gadget B   (inactive)   Gadget label "b", count 2
//       Light
//     Gadget A                Gadget label "a", count 1, speed 1.5, armed, offset [1,2,3], levels [1,2,3], buddy
//     Gadget B Props
//       Lamp     #Nested
//   Buttons
//     Level 1                 prefab LevelButton: children Lock, Label
//     Level 4    #Finish      its Lock inactive
//   Duplicate
//     Twin       #Respawn
//   Twin
//   Props
//     Lamp       #Rooted
// Level (build index 1): Level Root with LevelMarker (logs "level started" in Start)
// Broken (build index 2): names a component type that does not exist.
// Hidden: a scene file that is not in the build list.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/Host.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tests/support/ScopedApplicationSettings.h"

namespace roomy_test {

// Copies a pref into its state in Awake: shows what set-up commands did before the first scene.
class PrefReader : public engine::Component {
public:
    std::string key = "startCoins";
    int seen = -1;
    void Awake() override;
};

// Fields of several kinds, key counters, and operations for `call`.
class Gadget : public engine::Component {
public:
    std::string label;
    int count = 0;
    float speed = 0.0f;
    bool armed = false;
    glm::vec3 offset{0.0f};
    std::vector<int> levels;
    engine::Ref<engine::GameObject> buddy;

    bool started = false;
    int updates = 0;
    int spacePresses = 0;
    int spaceHeldFrames = 0;
    int spaceReleases = 0;

    void Start() override { started = true; }
    void Update() override;
    void OnDestroy() override { ++destroyedCount; }

    void Reset() { count = 0; }
    void Add(int n) { count += n; }
    void SetSpeed(float s) { speed = s; }
    void SetArmed(bool a) { armed = a; }
    void Say(std::string text);
    void Shout();
    void GoToLevel();
    void Explode();
    // Destroys its own object and notes how many gadgets were destroyed before it returned.
    void Vanish();

    static inline int destroyedCount = 0;
    static inline int destroyedWhileVanishing = -1;
};

class LevelMarker : public engine::Component {
public:
    int finished = 0;
    void Start() override;
    void Finish() { ++finished; }
};

std::filesystem::path FixtureContent();

// A headless host on the fixture content and a fresh data directory.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    roomy::HostOptions Options() const;
    // Runs `text` on a new host; the host stays for inspection until the next run.
    int Run(const std::string& text);

    ScopedApplicationSettings application;  // a host sets them from its options
    std::filesystem::path dataDir;
    std::unique_ptr<roomy::Host> host;
    std::string output;
};

}  // namespace roomy_test
