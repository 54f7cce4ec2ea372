// The bottle flip: the toss control, the flight under the fixed step and how a landing is reported.
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "ChallengeWorld.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace roomy_test {
namespace {

using game::BottleFlip;
using BottleFlipTest = ChallengeWorld;

// Powers that the physics (with the landing assist) lands upright, and some
// that it does not, found by sweeping every power from 0 to 1 under the fixed
// step: a sweet spot from 0.71 to 0.82 and a lucky 0.65-0.66. A miss says
// why, by the turn the bottle came down with: short of upright is too weak,
// past it too strong.
struct Throw {
    float power;
    Landing landing;
    BottleFlip::Result result;
};
void PrintTo(const Throw& t, std::ostream* os) { *os << "power " << t.power; }
class LandingTest : public ChallengeWorld, public ::testing::WithParamInterface<Throw> {};

TEST_P(LandingTest, ATossIsReportedByHowTheBottleComesToRest) {
    const Throw t = GetParam();
    Open({{3, 600, true}}, 0, true);
    ChallengeGameManager::countCorrect = false;
    ASSERT_EQ(State("currentlyCompletedNoOfChallenges"), 0);
    Manager().CountCorrect();  // one counted already: a miss wipes it in this continuous level
    EXPECT_EQ(Toss(t.power), t.landing);
    EXPECT_EQ(Bottle().result(), t.result) << BottleFlip::ResultText(Bottle().result());
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), t.landing == Landing::Upright ? 2 : 0);
    EXPECT_EQ(Obj("Bottle")->transform().position(), glm::vec3(-2.5f, 0.7f, 0.0f));  // set back
    EXPECT_TRUE(Util::isGrounded);
}

using R = BottleFlip::Result;
INSTANTIATE_TEST_SUITE_P(
    Powers, LandingTest,
    ::testing::Values(Throw{0.65f, Landing::Upright, R::Upright},
                      Throw{0.71f, Landing::Upright, R::Upright},  // the sweet spot's ends
                      Throw{0.74f, Landing::Upright, R::Upright}, Throw{0.77f, Landing::Upright, R::Upright},
                      Throw{0.82f, Landing::Upright, R::Upright}, Throw{0.0f, Landing::Fallen, R::TooWeak},
                      Throw{0.5f, Landing::Fallen, R::TooWeak},
                      // Just past upright as they come down, they tip on over.
                      Throw{0.68f, Landing::Fallen, R::TooStrong}, Throw{0.7f, Landing::Fallen, R::TooStrong},
                      Throw{0.84f, Landing::Fallen, R::TooStrong}, Throw{1.0f, Landing::Fallen, R::TooStrong}));

// The landing assist: the bottle is let go at rest just above the table with
// the given tilt. Within the assist's tilt it settles upright; beyond it (or
// with the assist off) the physics alone decides, and past the corner it falls.
struct Drop {
    float tiltDegrees;
    float assistDegrees;
    Landing landing;
};
void PrintTo(const Drop& c, std::ostream* os) {
    *os << c.tiltDegrees << " degrees of tilt, " << c.assistDegrees << " of assist";
}
class AssistTest : public ChallengeWorld, public ::testing::WithParamInterface<Drop> {};

TEST_P(AssistTest, ANearUprightTouchdownIsSettledUpright) {
    const Drop drop = GetParam();
    Open({{3, 600}}, 0, true);
    BottleFlip& bottle = Bottle();
    bottle.assistDegrees = drop.assistDegrees;
    bottle.minSpeed = bottle.maxSpeed = 0.0f;
    bottle.minSpin = bottle.maxSpin = 0.0f;
    bottle.turns = 0;  // a drop, not a flip
    bottle.Toss(0.0f);
    const float tilt = glm::radians(drop.tiltDegrees);
    // The 0.5 by 1.4 body's lowest corner 6 cm above the table top: a short fall.
    const float height = 0.7f * std::cos(tilt) + 0.25f * std::sin(std::abs(tilt)) + 0.06f;
    engine::Transform& t = Obj("Bottle")->transform();
    t.SetPosition({0.0f, height, 0.0f});
    t.SetRotation(glm::angleAxis(tilt, glm::vec3(0.0f, 0.0f, 1.0f)));
    int frames = 0;
    while (bottle.phase() == BottleFlip::Phase::Flying && frames < 2000) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(bottle.phase(), BottleFlip::Phase::Landed);
    Frames(1);
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), drop.landing == Landing::Upright ? 1 : 0);
    EXPECT_TRUE(Util::isGrounded);
}

INSTANTIATE_TEST_SUITE_P(Tilts, AssistTest,
                         ::testing::Values(Drop{24.0f, 28.0f, Landing::Upright}, Drop{-24.0f, 28.0f, Landing::Upright},
                                           Drop{24.0f, 0.0f, Landing::Fallen},  // past the corner: it tips
                                           Drop{24.0f, 20.0f, Landing::Fallen}, Drop{-34.0f, 28.0f, Landing::Fallen}));

TEST_F(BottleFlipTest, TheSameHoldGivesTheSameFlightEveryTime) {
    Open({{3, 600, true}}, 0, true);
    std::vector<std::tuple<glm::vec3, glm::quat>> flights;
    for (int i = 0; i < 3; ++i) {
        int frames = 0;
        keys.QueueKey(engine::KeyCode::Space, true);
        Frames(Bottle().HoldFramesFor(0.6f, 1.0f / 60.0f));
        keys.QueueKey(engine::KeyCode::Space, false);
        while (Bottle().phase() != BottleFlip::Phase::Landed && frames < 2000) {
            Frames(1);
            ++frames;
        }
        flights.emplace_back(Obj("Bottle")->transform().position(), Obj("Bottle")->transform().rotation());
        Frames(60);
    }
    EXPECT_EQ(flights[0], flights[1]);
    EXPECT_EQ(flights[0], flights[2]);
}

TEST_F(BottleFlipTest, IsGroundedHoldsExactlyWhileTheBottleIsNotInTheAir) {
    Util::isGrounded = false;
    Open({{3, 600}}, 0, true);
    EXPECT_TRUE(Util::isGrounded);
    EXPECT_FALSE(Shown("Canvas/PowerBar"));
    keys.QueueKey(engine::KeyCode::Space, true);
    Frames(60);
    EXPECT_TRUE(Util::isGrounded);  // held, not tossed yet
    EXPECT_TRUE(Shown("Canvas/PowerBar"));
    EXPECT_NEAR(Bottle().power(), 0.5f, 1e-4f);
    EXPECT_NEAR(Obj("Canvas/PowerBar/Fill")->GetComponent<engine::RectTransform>()->anchorMax.x, 0.5f, 1e-4f);
    keys.QueueKey(engine::KeyCode::Space, false);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/PowerBar"));
    int airborne = 0;
    while (!Util::isGrounded && airborne < 2000) {
        EXPECT_EQ(Bottle().phase(), BottleFlip::Phase::Flying);
        Frames(1);
        ++airborne;
    }
    EXPECT_GT(airborne, 30);
    EXPECT_EQ(Bottle().phase(), BottleFlip::Phase::Landed);
    EXPECT_GE(FramesUntil([&] {
                  EXPECT_TRUE(Util::isGrounded);
                  return Bottle().phase() == BottleFlip::Phase::Ready;
              }),
              0)
        << "the bottle never came back to Ready";
}

TEST_F(BottleFlipTest, TheMouseTossesToo) {
    Open({{3, 600}}, 0, true);
    pointer.QueueMove({200.0f, 200.0f});
    pointer.QueueButton(true);
    Frames(Bottle().HoldFramesFor(0.74f, 1.0f / 60.0f));
    pointer.QueueButton(false);
    Frames(1);
    EXPECT_EQ(Bottle().phase(), BottleFlip::Phase::Flying);
    ASSERT_GE(FramesUntil([&] { return Bottle().phase() != BottleFlip::Phase::Flying; }), 0) << "still flying";
    Frames(1);
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), 1);
}

TEST_F(BottleFlipTest, LeavingTheTableIsAMissAndTheBottleIsSetBackAtOnce) {
    Open({{3, 600, true}}, 0, true);
    Manager().CountCorrect();
    Bottle().maxSpeed = 14.0f;
    EXPECT_EQ(Toss(1.0f), Landing::OffTable);
    EXPECT_EQ(Bottle().result(), BottleFlip::Result::TooStrong);  // over the far end
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), 0);
    EXPECT_TRUE(Util::isGrounded);
    EXPECT_EQ(Obj("Bottle")->transform().position(), glm::vec3(-2.5f, 0.7f, 0.0f));
}

TEST_F(BottleFlipTest, AMissSaysWhyForAWhileAndALandingClearsIt) {
    Open({{3, 600}}, 0, true);
    EXPECT_FALSE(Shown("Canvas/Miss"));
    EXPECT_EQ(Toss(0.5f), Landing::Fallen);
    EXPECT_TRUE(Shown("Canvas/Miss"));
    EXPECT_EQ(TextOf("Canvas/Miss"), "Too weak");
    Frames(90);  // past its 1.4 s, counted from the judgement
    EXPECT_FALSE(Shown("Canvas/Miss"));
    EXPECT_EQ(Toss(1.0f), Landing::Fallen);
    EXPECT_EQ(TextOf("Canvas/Miss"), "Too strong");
    EXPECT_EQ(Toss(0.74f), Landing::Upright);
    EXPECT_FALSE(Shown("Canvas/Miss"));
}

TEST_F(BottleFlipTest, ALevelOfTwoTurnsDoesNotCountAFlipOfOne) {
    Open({{3, 600}}, 0, true);
    Bottle().turns = 2;
    EXPECT_EQ(Toss(0.74f), Landing::Fallen);  // it stands, but after one turn
    EXPECT_EQ(Bottle().result(), BottleFlip::Result::TooWeak);
    EXPECT_EQ(State("currentlyCompletedNoOfChallenges"), 0);
}

// The aim keys turn the aim at aimSpeed, within its limits, and the arrow with it.
struct Steer {
    engine::KeyCode key;
    float seconds;
    float aim;
};
void PrintTo(const Steer& s, std::ostream* os) { *os << s.seconds << " s of key " << static_cast<int>(s.key); }
class AimTest : public ChallengeWorld, public ::testing::WithParamInterface<Steer> {};

TEST_P(AimTest, TheAimKeysTurnTheAimWithinItsLimits) {
    const Steer steer = GetParam();
    Open({{3, 600}}, 0, true);
    ASSERT_EQ(Bottle().launchAngle, 70.0f);
    keys.QueueKey(steer.key, true);
    Frames(static_cast<int>(steer.seconds * 60.0f));
    keys.QueueKey(steer.key, false);
    Frames(1);
    EXPECT_NEAR(Bottle().launchAngle, steer.aim, 0.01f);
    const glm::vec3 pointing = Obj("Bottle/Aim")->transform().localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::degrees(std::atan2(pointing.y, pointing.x)), steer.aim, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Keys, AimTest,
                         ::testing::Values(Steer{engine::KeyCode::UpArrow, 0.4f, 80.0f},
                                           Steer{engine::KeyCode::W, 3.0f, 85.0f},  // held at the top
                                           Steer{engine::KeyCode::DownArrow, 0.4f, 60.0f},
                                           Steer{engine::KeyCode::S, 3.0f, 45.0f}));

TEST_F(BottleFlipTest, TheAimChangesTheFlightAndHidesOnceTossed) {
    Open({{3, 600}}, 0, true);
    std::vector<float> lows;
    for (float aim : {70.0f, 50.0f}) {
        Bottle().Aim(aim);
        EXPECT_TRUE(Shown("Bottle/Aim"));
        keys.QueueKey(engine::KeyCode::Space, true);
        Frames(Bottle().HoldFramesFor(0.5f, 1.0f / 60.0f));
        keys.QueueKey(engine::KeyCode::Space, false);
        Frames(20);
        EXPECT_FALSE(Shown("Bottle/Aim"));
        lows.push_back(Obj("Bottle")->transform().position().x);
        ASSERT_GE(FramesUntil([&] { return Bottle().phase() == BottleFlip::Phase::Ready; }), 0);
    }
    EXPECT_GT(lows[1], lows[0] + 0.3f);  // flatter: further along in the same time
}

TEST_F(BottleFlipTest, AHoldReleasedAfterTheTimeRanOutTossesNothing) {
    Open({{1, 1}}, 0, true);
    keys.QueueKey(engine::KeyCode::Space, true);
    RunUntilTimeLeft(-1);
    keys.QueueKey(engine::KeyCode::Space, false);
    Frames(1);
    EXPECT_EQ(Bottle().phase(), BottleFlip::Phase::Ready);
    EXPECT_FALSE(Shown("Canvas/PowerBar"));
    Frames(61);
    EXPECT_TRUE(Shown("GameOverCanvas"));
}

TEST_F(BottleFlipTest, NoTossIsTakenOnceTheResultIsShownOrTheTimeIsUp) {
    Open({{1, 600}, {3, 1}}, 0, true);
    EXPECT_EQ(Toss(0.74f), Landing::Upright);
    ASSERT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_FALSE(Shown("Bottle/Aim"));  // no aim where no toss is taken
    EXPECT_EQ(Toss(0.74f), Landing::Refused);
    Open({{1, 600}, {3, 1}}, 1, true);
    RunUntilTimeLeft(-1);
    EXPECT_EQ(Toss(0.74f), Landing::Refused);
    Frames(61);
    EXPECT_TRUE(Shown("GameOverCanvas"));
}

TEST_F(BottleFlipTest, ALossWaitsForTheTossInTheAirAndALastUprightLandingWins) {
    Open({{1, 2}}, 0, true);  // the toss lands a little after the time has run out
    keys.QueueKey(engine::KeyCode::Space, true);
    Frames(Bottle().HoldFramesFor(0.8f, 1.0f / 60.0f));
    keys.QueueKey(engine::KeyCode::Space, false);
    Frames(1);
    ASSERT_EQ(Bottle().phase(), BottleFlip::Phase::Flying);
    RunUntilTimeLeft(-1);
    ASSERT_EQ(Bottle().phase(), BottleFlip::Phase::Flying);
    ASSERT_GE(FramesUntil([&] { return Bottle().phase() != BottleFlip::Phase::Flying; }), 0) << "still flying";
    Frames(90);
    EXPECT_TRUE(Shown("GameCompletedCanvas"));
    EXPECT_FALSE(Shown("GameOverCanvas"));
    EXPECT_EQ(prefs.GetInt("LevelRating0", -1), 0);
}

}  // namespace
}  // namespace roomy_test
