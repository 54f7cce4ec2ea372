#pragma once
// Test components that record every hook they receive into one shared journal,
// so tests can compare whole sequences of callbacks.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/World.h"

namespace roomy_test {

std::vector<std::string>& Journal();

class Probe : public engine::Component {
public:
    std::string label = "?";
    int counter = 0;
    float speed = 0.0f;
    engine::Ref<engine::GameObject> target;
    std::vector<int> numbers;
    engine::SceneEvent onPing;
    bool throwInUpdate = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override;
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() {
        Note("Ping");
        ++counter;
    }
    void Add(int n) {
        Note("Add " + std::to_string(n));
        counter += n;
    }
    void Raise() { onPing.Invoke(); }
    void UseTarget() { Note("target " + target->name); }

    void Note(const std::string& what) const { Journal().push_back(label + "." + what); }
};

// Overrides no per-frame hook: the passes must skip it.
class Quiet : public engine::Component {
public:
    int pings = 0;
    void Ping() { ++pings; }
};

}  // namespace roomy_test
