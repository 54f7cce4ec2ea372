// Routines and delayed calls: when they resume, and when they stop.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"

namespace roomy_test {
namespace {

// Records the frame in which each step of its routines ran.
class Waiter : public engine::Component {
public:
    // Absolute frame numbers. They can be compared with fixed values because the tests start their
    // routines before the first frame has run.
    std::vector<std::int64_t> resumedAt;
    int pings = 0;

    // The argument is taken by value, so it lives in the coroutine itself and is still valid after
    // the wait. The member is reached through this, so the routine must not outlive its component.
    engine::Routine Seconds(float s) {
        co_await engine::WaitForSeconds{s};
        resumedAt.push_back(engine::Time::frameCount);
    }
    engine::Routine Frames(int n) {
        co_await engine::WaitFrames{n};
        resumedAt.push_back(engine::Time::frameCount);
    }
    engine::Routine Loop() {
        // This loop never ends by itself. If the recorded frames stop growing, something outside
        // has stopped the routine.
        for (;;) {
            co_await engine::NextFrame{};
            resumedAt.push_back(engine::Time::frameCount);
        }
    }
    engine::Routine Throws() {
        // Waiting first makes the exception come out of a later frame and not out of the
        // StartRoutine call.
        co_await engine::NextFrame{};
        // A reference that was never set; using it on the next line throws.
        engine::Ref<engine::GameObject> nothing;
        nothing->SetActive(false);
        resumedAt.push_back(-1);  // never reached
    }
    void Ping() { ++pings; }
};

// Invoke is given the operation as a string, so Ping has to be registered under that name.
ROOMY_REFLECT(Waiter, "Waiter", t) { t.Method("Ping", &Waiter::Ping); }

class RoutineTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        object = world->activeScene().CreateObject("W");
        waiter = object->AddComponent<Waiter>();
    }
    // Plain pointers to things the scene owns. After a scene load or a destruction they must not
    // be used any more.
    engine::GameObject* object = nullptr;
    Waiter* waiter = nullptr;
};

struct WaitCase {
    const char* name;
    // The sign picks the kind of wait, so 0 is still a wait in seconds.
    float seconds;       // < 0: WaitFrames{frames}
    int frames;
    float timeScale;
    std::int64_t resumedFrame;  // -1: not within 100 frames
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    engine::Time::timeScale = c.timeScale;
    // Started between frames 0 and 1, as a Start or a button would.
    waiter->StartRoutine(c.seconds >= 0 ? waiter->Seconds(c.seconds) : waiter->Frames(c.frames));
    // A hundred frames of 0.1 s make ten seconds of unscaled time, far more than any wait in the
    // table, so an empty record means the wait does not end.
    Frames(100, 0.1f);
    if (c.resumedFrame < 0) {
        EXPECT_TRUE(waiter->resumedAt.empty());
    } else {
        // Exactly one entry also rules out a routine that is resumed twice.
        ASSERT_EQ(waiter->resumedAt.size(), 1u);
        EXPECT_EQ(waiter->resumedAt[0], c.resumedFrame);
    }
}

// At half speed each 0.1 s frame adds 0.05 s, so one second takes 20 frames. Waits counted in
// frames ignore the time scale and end even while paused.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"one second at 0.1 s frames", 1.0f, 0, 1.0f, 10},
                                           WaitCase{"zero seconds still waits a frame", 0.0f, 0, 1.0f, 1},
                                           WaitCase{"half speed doubles the wait", 1.0f, 0, 0.5f, 20},
                                           WaitCase{"paused time never ends the wait", 1.0f, 0, 0.0f, -1},
                                           WaitCase{"three frames", -1.0f, 3, 1.0f, 3},
                                           WaitCase{"frames pass while paused", -1.0f, 2, 0.0f, 2}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "three
                             // frames" becomes three_frames. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    waiter->StartRoutine(waiter->Loop());
    Frames(3);
    EXPECT_EQ(waiter->resumedAt.size(), 3u);
    // Off and on again with no frame in between: the routines must be dropped inside
    // SetActive(false), since a check made in the next frame would find the object active.
    object->SetActive(false);
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(waiter->resumedAt.size(), 3u);
    EXPECT_EQ(world->routineCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithOneErrorNamingIt) {
    waiter->StartRoutine(waiter->Throws());
    // Started after the throwing routine, so it also shows that the exception does not keep later
    // routines from running.
    waiter->StartRoutine(waiter->Loop());
    Frames(3);
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    // rfind with position 0 tests for a prefix. The message names the routine, Throws, in the
    // place where a hook's name would stand.
    EXPECT_EQ(LastLogLine().rfind("Exception in Waiter.Throws on \"W\": missing reference", 0), 0u) << LastLogLine();
    EXPECT_EQ(waiter->resumedAt.size(), 3u);  // the other routine went on
    EXPECT_EQ(world->routineCount(), 1u);
}

TEST_F(RoutineTest, RoutinesCannotStartOnAnInactiveObject) {
    object->SetActive(false);
    // 0 is the answer for a routine that was not started.
    EXPECT_EQ(waiter->StartRoutine(waiter->Loop()), 0u);
    EXPECT_EQ(ErrorsSinceStart(), 1u);
}

TEST_F(RoutineTest, DelayedCallsRunWhenTheirScaledTimeHasComeAndStopWithTheObject) {
    waiter->Invoke("Ping", 0.5f);
    waiter->Invoke("Ping", 1.0f);
    // Four frames make 0.4 s, just short of the first call; the fifth reaches 0.5 s. The second
    // call is then still waiting, which is why IsInvoking is true below.
    Frames(4, 0.1f);
    EXPECT_EQ(waiter->pings, 0);
    Frames(1, 0.1f);
    EXPECT_EQ(waiter->pings, 1);
    EXPECT_TRUE(waiter->IsInvoking());
    object->SetActive(false);
    object->SetActive(true);
    // Ten more frames go well past the 1.0 s of the second call, so an unchanged count shows it
    // was dropped and not merely delayed.
    Frames(10, 0.1f);
    EXPECT_EQ(waiter->pings, 1);
    EXPECT_FALSE(waiter->IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsStandStillWhilePaused) {
    waiter->Invoke("Ping", 0.2f);
    engine::Time::timeScale = 0.0f;
    Frames(10, 0.1f);
    EXPECT_EQ(waiter->pings, 0);
    engine::Time::timeScale = 1.0f;
    // Two frames of 0.1 s make up the whole 0.2 s delay, so the ten paused frames counted for
    // nothing.
    Frames(2, 0.1f);
    EXPECT_EQ(waiter->pings, 1);
}

TEST_F(RoutineTest, InvokingAnUnknownOperationIsLoggedAndIgnored) {
    // The error is counted only after two frames, so the test leaves open whether it is logged at
    // the call or when the call falls due.
    waiter->Invoke("NoSuchThing", 0.0f);
    Frames(2);
    EXPECT_EQ(ErrorsSinceStart(), 1u);
    EXPECT_FALSE(waiter->IsInvoking());
}

TEST_F(RoutineTest, UnloadingTheSceneStopsRoutinesAndDelayedCalls) {
    WriteScenes({{"Other", R"({"objects": []})"}});
    waiter->StartRoutine(waiter->Loop());
    waiter->Invoke("Ping", 0.1f);
    ASSERT_TRUE(world->LoadScene("Other"));
    EXPECT_EQ(world->routineCount(), 0u);
    // The delayed call would fall due in these frames, on a component that went with the old
    // scene. waiter is not touched after the load for the same reason.
    Frames(5, 0.1f);
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

// Every way a component leaves for good retires it alike: OnDisable, OnDestroy
// only if it awoke, its routines and delayed calls gone, no more frame hooks.
class Leaver : public engine::Component {
public:
    std::string label;
    // Static, so that the counts can still be read once the component is gone. All cases share
    // them, which is why the test resets them itself.
    static inline int updates = 0;
    static inline int pings = 0;
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void Update() override { ++updates; }
    void Ping() { ++pings; }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            // The routine adds to the same counter as Update, so one check for zero covers both
            // frame hooks and routine steps.
            ++updates;
        }
    }
};

}  // namespace
}  // namespace roomy_test

ROOMY_REFLECT(roomy_test::Leaver, "RoutineTestLeaver", t) { t.Method("Ping", &roomy_test::Leaver::Ping); }

namespace roomy_test {
namespace {

enum class Leave { Components, Object, Parent, SceneLoad };

struct LeaveCase {
    const char* name;
    Leave how;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class RetireTest : public WorldTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(RetireTest, LeavingRunsOnDestroyOnceIfAwokeAndStopsEverythingPending) {
    WriteScenes({{"Other", R"({"objects": []})"}});
    engine::Scene& scene = world->activeScene();
    engine::GameObject* parent = scene.CreateObject("Parent");
    engine::GameObject* child = scene.CreateObject("Child", &parent->transform());
    engine::GameObject* sleeper = scene.CreateObject("Sleeper", &child->transform());
    // This has to come before the component is added: on an active object it would wake, and the
    // case of a component that never awoke would be lost.
    sleeper->SetActive(false);
    auto* awake = child->AddComponent<Leaver>();
    awake->label = "awake";
    auto* never = sleeper->AddComponent<Leaver>();  // inactive from the start: never awoke
    never->label = "never";
    awake->StartRoutine(awake->Loop());
    awake->Invoke("Ping", 0.3f);
    // Two frames make 0.2 s of the 0.3 s delay, so the routine and the delayed call are both still
    // pending when the component leaves.
    Frames(2, 0.1f);
    ASSERT_EQ(world->routineCount(), 1u);
    Journal().clear();

    switch (GetParam().how) {
        // The objects stay here, so each component has to be destroyed on its own. In the other
        // cases the sleeper goes along with the tree above it.
        case Leave::Components:
            engine::Destroy(awake);
            engine::Destroy(never);
            break;
        case Leave::Object: engine::Destroy(child); break;
        case Leave::Parent: engine::Destroy(parent); break;
        case Leave::SceneLoad: ASSERT_TRUE(world->LoadScene("Other")); break;
    }
    // No frame has run since the switch: a Destroy made between frames acts at once, unlike one
    // made during Update. The sleeper's component leaves no entry, as it never awoke.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"awake.OnDisable", "awake.OnDestroy"}));
    EXPECT_EQ(world->routineCount(), 0u);
    // The two frames before the switch have already counted, so the counters start again from zero
    // here.
    Leaver::updates = 0;
    Leaver::pings = 0;
    Frames(10, 0.1f);  // well past the delayed call's time
    EXPECT_EQ(Leaver::updates, 0);
    EXPECT_EQ(Leaver::pings, 0);
    EXPECT_EQ(Journal().size(), 2u);  // nothing ran a second time
    EXPECT_EQ(ErrorsSinceStart(), 0u);
}

// The case names serve directly as test names, so they must stay unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Ways, RetireTest,
                         ::testing::Values(LeaveCase{"Components", Leave::Components},
                                           LeaveCase{"Object", Leave::Object}, LeaveCase{"Parent", Leave::Parent},
                                           LeaveCase{"SceneLoad", Leave::SceneLoad}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
