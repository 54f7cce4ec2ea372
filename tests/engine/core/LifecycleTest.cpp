// The order of lifecycle hooks within a frame and across activation changes.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"

namespace roomy_test {
namespace {

using Strings = std::vector<std::string>;

// Three probes in hierarchy order: a and b on root objects, c on a child of B. The expected
// journals below rely on this order and on C following B when B is switched off or destroyed.
const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
  {"name": "B", "components": [{"type": "Probe", "label": "b"}],
   "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}
]})";

// These tests compare whole journals, so one extra hook or a changed order fails them.
class LifecycleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The expected journals below contain no FixedUpdate entries, even for frames of the
        // default length.
        NoPhysicsSteps();
    }
};

// Loading runs Awake and OnEnable as a pair for each probe. The frame then works in passes: all
// Starts, then all Updates, then all LateUpdates, so a probe's Update can count on the Start of
// the others.
TEST_F(LifecycleTest, LoadThenFirstFrameRunsHooksInFrameOrder) {
    WriteScenes({{"Main", kTwoProbes}});
    ASSERT_TRUE(world->LoadScene("Main"));
    EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
    Journal().clear();
    Frames(1, 1.0f / 60.0f);  // under one physics step: no FixedUpdate yet
    EXPECT_EQ(Journal(), (Strings{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                  "b.LateUpdate", "c.LateUpdate"}));
}

struct StepCase {
    float dt;
    float timeScale;
    std::vector<int> fixedPerFrame;  // FixedUpdate calls of one probe in each frame
};
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in the same
// namespace as StepCase.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.dt << " s frames at time scale " << c.timeScale; }

// WorldTest already is a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second ::testing::Test base.
class PhysicsStepTest : public WorldTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepTest, FixedStepsFollowScaledTime) {
    WriteScenes({{"Main", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})"}});
    ASSERT_TRUE(world->LoadScene("Main"));
    engine::Time::timeScale = GetParam().timeScale;
    // All entries run in one world, and time left over from one frame counts towards the next, so
    // the order of the expected numbers matters.
    for (int expected : GetParam().fixedPerFrame) {
        Journal().clear();
        world->RunFrame(GetParam().dt);
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"), expected);
        // Physics steps come before Update in the frame.
        auto fixed = std::find(Journal().begin(), Journal().end(), "a.FixedUpdate");
        auto update = std::find(Journal().begin(), Journal().end(), "a.Update");
        // A frame without a physics step has nothing to put in order; this is the case in each
        // paused frame.
        if (fixed != Journal().end()) {
            EXPECT_LT(fixed - Journal().begin(), update - Journal().begin());
        }
    }
}

// The counts fit a step of 0.02 s. A 0.05 s frame holds two steps and leaves 0.01 s, so the next
// one has 0.06 s and holds three. At half speed a 0.02 s frame adds only 0.01 s, so every second
// frame has a step.
INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest,
                         ::testing::Values(StepCase{1.0f / 60.0f, 1.0f, {0, 1, 1, 1, 1, 1}},  // 0.0167 s frames
                                           StepCase{0.05f, 1.0f, {2, 3, 2, 3}},  // two or three a frame
                                           StepCase{0.05f, 0.0f, {0, 0, 0}},  // paused: none
                                           StepCase{0.02f, 0.5f, {0, 1, 0, 1}}));  // slowed down

struct StepChoiceCase {
    float frameSeconds;
    int stepsPerFrame;  // every frame of that length, the first one too
};
void PrintTo(const StepChoiceCase& c, std::ostream* os) { *os << c.frameSeconds << " s frames"; }

class FixedStepChoiceTest : public WorldTest, public ::testing::WithParamInterface<StepChoiceCase> {};

TEST_P(FixedStepChoiceTest, FramesOfTheGivenLengthAllHoldTheSameWholeSteps) {
    const StepChoiceCase& c = GetParam();
    // The step is derived from the frame length and set before the first frame runs, so that even
    // that frame holds the full number of steps.
    engine::Time::fixedDeltaTime = engine::Time::FixedStepFor(c.frameSeconds);
    // The upper limit on the step is why long frames need several: 0.1 s with five steps makes
    // 0.02 s each.
    EXPECT_LE(engine::Time::fixedDeltaTime, engine::Time::kLongestFixedStep);
    WriteScenes({{"Main", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})"}});
    ASSERT_TRUE(world->LoadScene("Main"));
    // A step slightly longer than its share of the frame would look right at first and drop a step
    // only once the rounding error had added up, hence the long run.
    for (int frame = 0; frame < 600; ++frame) {
        Journal().clear();
        world->RunFrame(c.frameSeconds);
        // ASSERT stops at the first wrong frame; with EXPECT one drift could report hundreds of
        // failures.
        ASSERT_EQ(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"), c.stepsPerFrame)
            << "frame " << frame;
    }
}

// A 0.02 s frame is still one step, while 1/30 s is split into two of about 0.0167 s.
INSTANTIATE_TEST_SUITE_P(Lengths, FixedStepChoiceTest,
                         ::testing::Values(StepChoiceCase{1.0f / 144.0f, 1}, StepChoiceCase{1.0f / 60.0f, 1},
                                           StepChoiceCase{0.02f, 1}, StepChoiceCase{1.0f / 30.0f, 2},
                                           StepChoiceCase{0.1f, 5}, StepChoiceCase{0.5f, 25}));

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingDoesNotAwakeAgain) {
    WriteScenes({{"Main", kTwoProbes}});
    ASSERT_TRUE(world->LoadScene("Main"));
    // This frame uses up the Starts, so the journals that follow show only what the activation
    // changes cause.
    Frames(1);
    engine::GameObject* b = engine::GameObject::Find("B");
    ASSERT_NE(b, nullptr);
    Journal().clear();
    b->SetActive(false);
    // No frame has run since SetActive, so OnDisable is called inside it, the parent's probe first
    // and then the child's.
    EXPECT_EQ(Journal(), (Strings{"b.OnDisable", "c.OnDisable"}));
    // A path lookup on the scene still finds inactive objects, unlike GameObject::Find. C itself
    // was not switched off; it is inactive through its parent.
    EXPECT_FALSE(world->activeScene().FindByPath("B/C")->activeInHierarchy());
    EXPECT_EQ(engine::GameObject::Find("C"), nullptr);  // lookups see active objects only

    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"a.Update", "a.LateUpdate"}));

    Journal().clear();
    b->SetActive(true);
    Frames(1);
    // Both OnEnable calls come before any Update, and neither Awake nor Start appears again for b
    // and c.
    EXPECT_EQ(Journal(), (Strings{"b.OnEnable", "c.OnEnable", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                  "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsInactiveAtLoadAwakeOnFirstActivation) {
    WriteScenes({{"Main", R"({"objects": [
      {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "h"}]},
      {"name": "Off", "components": [{"type": "Probe", "label": "o", "enabled": false}]}
    ]})"}});
    ASSERT_TRUE(world->LoadScene("Main"));
    // A disabled component on an active object still wakes; an inactive object does not.
    EXPECT_EQ(Journal(), (Strings{"o.Awake"}));
    // Neither probe may get Start or Update in these frames: h has not woken and o is awake but
    // disabled.
    Frames(2);
    EXPECT_EQ(Journal(), (Strings{"o.Awake"}));

    Journal().clear();
    world->activeScene().FindByPath("Hidden")->SetActive(true);
    // o woke at load, so enabling it adds only OnEnable, while h gets Awake and OnEnable together.
    world->activeScene().FindByPath("Off")->GetComponent<Probe>()->SetEnabled(true);
    EXPECT_EQ(Journal(), (Strings{"h.Awake", "h.OnEnable", "o.OnEnable"}));
    Journal().clear();
    Frames(1);
    // Start was held back until the first frame in which each probe is enabled.
    EXPECT_EQ(Journal(), (Strings{"h.Start", "o.Start", "h.Update", "o.Update", "h.LateUpdate", "o.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndStaleRefsThrow) {
    WriteScenes({{"Main", kTwoProbes}});
    ASSERT_TRUE(world->LoadScene("Main"));
    Frames(1);
    // The type is spelled out so that the found pointer becomes a Ref, which can be asked after
    // the destruction whether its object still exists. With auto it would not be one.
    engine::Ref<engine::GameObject> b = engine::GameObject::Find("B");
    engine::Ref<Probe> c = engine::GameObject::Find("C")->GetComponent<Probe>();

    struct Destroyer : engine::Component {
        engine::Ref<engine::GameObject> victim;
        // The request is made in the middle of the frame, during the Update pass, to show that it
        // is put off.
        void Update() override { engine::Destroy(victim.get()); }
    };
    auto* killer = engine::GameObject::Create("Killer")->AddComponent<Destroyer>();
    killer->victim = b;
    Journal().clear();
    // The LateUpdate entries of b and c are the proof of the delay, since that pass comes after
    // the request. Both OnDisable calls are finished before the first OnDestroy.
    Frames(1);
    // The victims still updated in the frame of the request; then they went, children too.
    EXPECT_EQ(Journal(), (Strings{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                                  "b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(b);
    // Only B was named in the request, yet the reference to the component on its child is empty
    // too.
    EXPECT_FALSE(c);
    EXPECT_THROW(b->SetActive(true), engine::MissingReference);
    EXPECT_EQ(engine::GameObject::Find("B"), nullptr);
}

TEST_F(LifecycleTest, AnExceptionInOneCallbackIsLoggedOnceAndTheOthersStillRun) {
    WriteScenes({{"Main", R"({"objects": [
      {"name": "Bad", "components": [{"type": "Probe", "label": "bad", "throwInUpdate": true}]},
      {"name": "Good", "components": [{"type": "Probe", "label": "good"}]}
    ]})"}});
    ASSERT_TRUE(world->LoadScene("Main"));
    Journal().clear();
    Frames(1);
    // The throw ends only that one callback: bad still gets its LateUpdate in the same frame.
    EXPECT_EQ(Journal(),
              (Strings{"bad.Start", "good.Start", "bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"}));
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    // The log line names the component type, the hook and the object, followed by the text of the
    // exception.
    EXPECT_EQ(LastLogLine(), "Exception in Probe.Update on \"Bad\": missing reference to a GameObject (never set)");
}

TEST_F(LifecycleTest, ComponentsThatOverrideNoHookAreSkippedButStillReceiveMessages) {
    engine::GameObject* o = world->activeScene().CreateObject("Q");
    auto* quiet = o->AddComponent<Quiet>();
    EXPECT_EQ(quiet->hooks(), 0u);
    Frames(3);
    // Messages go by operation name and not by hooks, so a component left out of the frame passes
    // is still reached.
    o->SendMessage("Ping");
    EXPECT_EQ(quiet->pings, 1);
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentWithThatOperationOnActiveObjectsOnly) {
    engine::GameObject* o = world->activeScene().CreateObject("Both");
    auto* p = o->AddComponent<Probe>();
    auto* q = o->AddComponent<Quiet>();
    o->SendMessage("Ping");
    o->SendMessage("NoSuchOperation");  // ignored
    EXPECT_EQ(p->counter, 1);
    EXPECT_EQ(q->pings, 1);
    // Quiet has no Add, so only the probe takes it: 1 from the Ping plus 5 makes 6. Passing over
    // the other component is not an error.
    o->SendMessage("Add", 5);
    EXPECT_EQ(p->counter, 6);
    o->SetActive(false);
    o->SendMessage("Ping");
    // The counter stays at 6 because nothing on an inactive object receives the message.
    EXPECT_EQ(p->counter, 6);
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

TEST_F(LifecycleTest, FindAndFindWithTagSearchActiveObjectsInHierarchyOrder) {
    WriteScenes({{"Main", R"({"objects": [
      {"name": "First", "tag": "Player", "active": false},
      {"name": "Parent", "children": [{"name": "Second", "tag": "Player"}, {"name": "Twin"}]},
      {"name": "Twin", "tag": "Player"}
    ]})"}});
    ASSERT_TRUE(world->LoadScene("Main"));
    // First carries the tag and stands earlier, but it is inactive, so the search goes on to
    // Parent's child.
    EXPECT_EQ(engine::GameObject::FindWithTag("Player")->name, "Second");
    // Three objects carry the tag and one of them is inactive, which leaves two.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    // The search goes down into Parent before it reaches the next root, so the child Twin is found
    // ahead of the root Twin.
    EXPECT_EQ(engine::GameObject::Find("Twin")->Path(), "Parent/Twin");
    EXPECT_EQ(engine::GameObject::Find("Parent/Second")->name, "Second");
    EXPECT_EQ(engine::GameObject::Find("First"), nullptr);
    EXPECT_EQ(engine::GameObject::FindWithTag("Nobody"), nullptr);
}

}  // namespace
}  // namespace roomy_test
