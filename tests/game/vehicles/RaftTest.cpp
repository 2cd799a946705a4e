/*
 * Runs a raft, floating bodies and the raft's boarding steps in loaded scenes, and checks
 * positions, speeds and shown objects after set stretches of simulated time. The RaftPond tests
 * share a fixture that feeds stick values to the input and advances whole frames, with a push
 * worked out in one frame taking effect in the next physics step. The remaining tests load their
 * own world: one with faulty rafts for the scene checks, and the river scene for finishing the
 * level and for getting on and off.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/vehicles/Buoyancy.h"
#include "game/vehicles/EnterRaft.h"
#include "game/vehicles/FollowCamera.h"
#include "game/vehicles/RaftController.h"
#include "game/vehicles/WaterSurface.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/SceneFaults.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

// The pond: a paddled raft with no gravity or drag (so a frame's push is all that moves it), floaters, a
// body with no water under it and a raft with no body.
class RaftPond : public ::testing::Test {
  protected:
    GameWorld g;
    Input* input = nullptr;

    RaftPond() {
        g.load(GameWorld::fixture("RaftPond.json"));
        input = g.world->service<Input>();
    }
    // The axes keep these values until the next call, so one call holds the stick through the
    // steps that follow.
    void stick(float vertical, float horizontal) {
        input->setVirtualAxis("Vertical", vertical);
        input->setVirtualAxis("Horizontal", horizontal);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            g.world->frame(kStep);
    }
};

TEST_F(RaftPond, FullStickPushesTwelveThousandTimesTheFrameTimeAlongTheRaft) {
    Rigidbody& body = g.component<Rigidbody>("Raft");
    RaftController& raft = g.component<RaftController>("Raft");
    // Full push is 120 x 100 = 12000 for each second of frame time, so a frame of 1/60 s yields
    // 200.
    EXPECT_FLOAT_EQ(raft.thrust(1.f, 1.f / 60.f), 12000.f / 60.f);
    struct Case {
        float vertical;
        int multiplier;
    };
    // With full stick and multiplier 100 the force is 0.02 x 1 x 120 x 100 = 240, and one step on
    // a mass of 100 gains 240 x 0.02 / 100 = 0.048. Half stick or multiplier 50 gives 0.024, back
    // stick -0.048 and a centred stick 0.
    for (const Case c : {Case{1.f, 100}, Case{0.5f, 100}, Case{-1.f, 100}, Case{1.f, 50}, Case{0.f, 100}}) {
        raft.inputMultiplier = c.multiplier;
        body.setVelocity(glm::vec3(0.f));
        body.setAngularVelocity(glm::vec3(0.f));
        stick(c.vertical, 0.f);
        steps(1);  // the stick reaches the input; the frame's push waits for the next step
        // The baseline is read after the first step, so that a push left over from the previous
        // case is not counted in this one's gain.
        const glm::vec3 before = body.velocity();
        steps(1);
        // Force x step / mass: frame time x v x 120 x multiplier, along the raft's own forward (+x here).
        const float force = kStep * c.vertical * 120.f * static_cast<float>(c.multiplier);
        const glm::vec3 gained = body.velocity() - before;
        EXPECT_NEAR(gained.x, force * kStep / 100.f, 1e-5f) << c.vertical << " x " << c.multiplier;
        EXPECT_NEAR(gained.z, 0.f, 1e-5f);
        EXPECT_FLOAT_EQ(raft.speed, c.vertical);
    }
}

TEST_F(RaftPond, SideStickTurnsTheRaftToThatSide) {
    Rigidbody& body = g.component<Rigidbody>("Raft");
    std::vector<float> spins;
    for (float h : {1.f, 0.5f, -1.f}) {
        stick(0.f, h);
        steps(1);
        // The spin is not reset between sticks, so each case records only the change over one
        // step. Half stick must give half the change, and full left the same amount the other way.
        const float before = body.angularVelocity().y;
        steps(1);
        spins.push_back(body.angularVelocity().y - before);
    }
    EXPECT_GT(spins[0], 0.f);
    EXPECT_NEAR(spins[1], spins[0] / 2, std::abs(spins[0]) * 1e-3f);
    EXPECT_NEAR(spins[2], -spins[0], std::abs(spins[0]) * 1e-3f);
    // Right stick turns the nose right: facing +x, it swings toward -z.
    const glm::vec3 before = g.object("Raft").transform().forward();
    stick(0.f, 1.f);
    steps(30);
    EXPECT_LT(g.object("Raft").transform().forward().z, before.z - 0.01f);
}

TEST_F(RaftPond, RestingStickOrHiddenRiderMovesNothingAndSplashesNothing) {
    Rigidbody& body = g.component<Rigidbody>("Raft");
    steps(20);
    EXPECT_EQ(body.velocity(), glm::vec3(0.f));
    EXPECT_FALSE(g.component<AudioSource>("Raft").isPlaying());
    // With the rider hidden, even full stick on both axes must leave speed at 0. Zero velocity can
    // be compared exactly because the raft has no gravity or drag, so without a push nothing
    // changes it.
    g.object("Raft/Rider").setActive(false);
    stick(1.f, 1.f);
    steps(20);
    EXPECT_EQ(body.velocity(), glm::vec3(0.f)) << "the raft moves only with its rider shown";
    EXPECT_EQ(g.component<RaftController>("Raft").speed, 0.f);
}

TEST_F(RaftPond, KeysAndTheGamepadPaddleThroughTheSameAxes) {
    RaftController& raft = g.component<RaftController>("Raft");
    input->post(InputEvent::keyDown(KeyCode::W));
    g.seconds(0.5);
    EXPECT_FLOAT_EQ(raft.speed, 1.f);
    const float ahead = g.component<Rigidbody>("Raft").velocity().x;
    EXPECT_GT(ahead, 0.f);
    // The key is released before the pad moves, so the reading comes from the stick alone. A push
    // to -0.6 need only read below -0.4, which leaves the exact axis scaling open.
    input->post(InputEvent::keyUp(KeyCode::W));
    input->post(InputEvent::stickMoved(GamepadAxis::LeftY, -0.6f));
    g.seconds(0.5);
    EXPECT_LT(raft.speed, -0.4f) << "the pad's stick backs the raft";
    EXPECT_LT(g.component<Rigidbody>("Raft").velocity().x, ahead);
}

TEST_F(RaftPond, BuoyancySettlesAtTheFloatLine) {
    // The pond's surface is at y 1: a float line 0.2 (0.35) above the origin rides there.
    g.seconds(10.0);
    struct Case {
        const char* name;
        float line;
    };
    // The origin rests at the surface height less the float line: 1 - 0.2 = 0.8 for Floater and 1
    // - 0.35 = 0.65 for Heavy.
    for (const Case c : {Case{"Floater", 0.2f}, Case{"Heavy", 0.35f}}) {
        const Transform& t = g.object(c.name).transform();
        EXPECT_NEAR(t.position().y, 1.f - c.line, 0.01f) << c.name;
        EXPECT_NEAR(g.component<Rigidbody>(c.name).velocity().y, 0.f, 0.01f) << c.name;
        EXPECT_GT(t.up().y, 0.999f) << c.name << " floats level";
    }
}

TEST_F(RaftPond, WavesBobTheFloater) {
    g.component<WaterSurface>("Pond").waveHeight = 0.1f;
    g.seconds(6.0);
    // Both start far outside the heights expected here, so the first sample replaces them. Over
    // 180 frames the travel must lie between 0.1 and 0.3 for a wave height of 0.1.
    float low = 10.f, high = -10.f;
    for (int i = 0; i < 180; ++i) {
        g.frames(1);
        const float y = g.object("Floater").transform().position().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(high - low, 0.1f);
    EXPECT_LT(high - low, 0.3f);
}

TEST_F(RaftPond, AFloaterDriftingOntoTheNextStretchOfWaterFloatsOn) {
    // Channel 1 (z 80..120) meets channel 2 (z 120..160), both at y 1; the drifter starts on the first.
    g.seconds(2.0);
    Rigidbody& body = g.component<Rigidbody>("Drifter");
    body.setVelocity({0.f, 0.f, 5.f});
    g.seconds(5.0);  // 25 m on: over the second channel since about 2 s
    const Transform& t = g.object("Drifter").transform();
    EXPECT_GT(t.position().z, 130.f);
    EXPECT_NEAR(t.position().y, 0.8f, 0.05f) << "it rides the second channel at its float line";
}

TEST_F(RaftPond, NoWaterBelowOrNoBodyDoesNothing) {
    const float startY = g.object("Stray").transform().position().y;
    stick(1.f, 1.f);
    g.seconds(1.0);
    // Out over dry land it falls as anything falls: about g t^2 / 2 in a second.
    EXPECT_NEAR(startY - g.object("Stray").transform().position().y, 4.9f, 0.3f);
    EXPECT_EQ(g.object("NoBody").transform().position(), glm::vec3(0, 1, 10));
    EXPECT_FLOAT_EQ(g.component<RaftController>("NoBody").speed, 1.f) << "it reads the stick, with nothing to push";
}

TEST(RaftFaults, AreReportedByTheSceneChecks) {
    GameWorld g;
    ASSERT_TRUE(g.load(GameWorld::fixture("RaftFaults.json")));
    const std::vector<std::string> faults = SceneFaults::in(*g.world);
    const char* expected[] = {
        "Hulk: RaftController: no Rigidbody",
        "Riderless: RaftController: no player",
        "Blind: RaftController: no child \"CameraFollowTransform\"",
        "Jetty: EnterRaft: no trigger Collider",
        "Log/Volume: EnterRaft: no RaftController on the topmost object",
    };
    // Faults are compared by position, so their order matters too. The size check has to stop the
    // test first, or the loop could read past the end of expected.
    ASSERT_EQ(faults.size(), std::size(expected));
    for (std::size_t i = 0; i < faults.size(); ++i)
        EXPECT_NE(faults[i].find(expected[i]), std::string::npos) << faults[i];
    g.seconds(1.0);  // and they run without a crash
}

// The river test scene: the level core, the river, the raft, the finish gate.
TEST(RaftFinish, CompletesTheLevelOnceEvenAfterBouncingBackOntoTheGoal) {
    GameWorld g;
    ASSERT_TRUE(g.load("scenes/tests/RaftRiver.json"));
    g.seconds(1.0);
    GameObject& goal = g.object("FinishPoint/Goal");
    GameManager& gm = g.component<GameManager>("GameManager");
    Transform& raft = g.object("Raft").transform();
    const glm::vec3 atGoal = goal.transform().position() + glm::vec3(-4.6f, -0.2f, 0.f);
    for (int pass = 0; pass < 3; ++pass) {  // in, back out (the bounce), in again
        // Passes 0 and 2 put the raft at the goal and pass 1 puts it 4 m back along z, so it meets
        // the goal twice. Three frames each time let the contact be noticed.
        raft.setPosition(pass % 2 == 0 ? atGoal : atGoal - glm::vec3(0, 0, 4));
        g.frames(3);
    }
    EXPECT_FALSE(goal.activeInHierarchy());
    EXPECT_EQ(gm.runningRoutines("LevelComplete"), 1u);
    g.seconds(1.5);
    EXPECT_TRUE(g.object("UIController/LevelCompletePanel").activeInHierarchy());
    EXPECT_EQ(gm.runningRoutines("LevelComplete"), 0u);
}

TEST(RaftBoarding, SwapsPlayerCamerasAndMinimapBothWaysInFadeSteps) {
    GameWorld g;
    ASSERT_TRUE(g.load("scenes/tests/RaftRiver.json"));
    g.seconds(1.0);
    EnterRaft& boarding = g.component<EnterRaft>("Raft/BoardingTrigger");
    GameObject& player = g.object("Player");
    GameObject& minimap = g.object("MinimapCamera");
    auto& chase = g.component<FollowCamera>("MainCamera");
    auto& orbit = g.component<ThirdPersonCamera>("MainCamera");
    // Both ways share the same checks by comparing with enter. At 0.6 s the old state still holds,
    // so the player is shown when boarding and hidden when leaving; at 0.8 s, past the 0.7 s mark,
    // both are reversed.
    for (const bool enter : {true, false}) {
        boarding.EnterExitRaft(enter);
        EXPECT_FALSE(minimap.activeInHierarchy()) << "hidden while the screen is black";
        g.seconds(0.6);
        EXPECT_EQ(player.activeInHierarchy(), enter) << "nothing swaps before the first 0.7 s";
        g.seconds(0.2);
        EXPECT_EQ(player.activeInHierarchy(), !enter);
        EXPECT_EQ(player.transform().parent() == &boarding.gameObject().transform(), enter);
        EXPECT_TRUE(minimap.activeInHierarchy());
        EXPECT_EQ(g.object("Raft/Rider").activeInHierarchy(), enter);
        EXPECT_EQ(g.object("Raft/RaftControls").activeInHierarchy(), enter);
        EXPECT_EQ(chase.enabled(), enter);
        EXPECT_EQ(orbit.enabled(), !enter);
        EXPECT_EQ(minimap.transform().parent(), enter ? &g.object("Raft").transform() : &g.object("MainCamera").transform());
        EXPECT_EQ(minimap.transform().localPosition(), enter ? glm::vec3(0.f) : glm::vec3(0, 0, 15));
        if (enter) {
            EXPECT_EQ(chase.target.get(), &g.object("Raft/CameraFollowTransform"));
        }
        EXPECT_EQ(g.object("UIController/Controls/ExitCarDoor").activeInHierarchy(), enter);
        // The rest of the transition runs out here, so the exit press is not made while the
        // boarding is still going.
        g.seconds(1.0);
    }
}

TEST(RaftBoarding, WithARiderSeatThePlayerRidesThereAndStepsOffThere) {
    GameWorld g;
    ASSERT_TRUE(g.load("scenes/tests/RaftRiver.json"));
    g.seconds(1.0);
    EnterRaft& boarding = g.component<EnterRaft>("Raft/BoardingTrigger");
    Transform& seat = g.object("Raft/Rider").transform();
    // Setting a seat changes where the player is attached: to the seat itself, where the test
    // above, without one, finds the boarding trigger as parent.
    boarding.riderSeat = &seat;
    GameObject& player = g.object("Player");
    boarding.EnterExitRaft(true);
    g.seconds(0.8);
    EXPECT_EQ(player.transform().parent(), &seat);
    EXPECT_EQ(player.transform().localPosition(), glm::vec3(0.f));
    g.seconds(1.0);
    // The seat's place is noted before leaving, since the raft may move on while the exit runs;
    // the player only has to end up within 0.5 m of it.
    const glm::vec3 aboard = seat.position();
    EXPECT_LT(glm::distance(player.transform().position(), aboard), 1e-4f) << "carried with the raft";
    boarding.EnterExitRaft(false);
    g.seconds(0.8);
    EXPECT_EQ(player.transform().parent(), nullptr);
    EXPECT_LT(glm::distance(player.transform().position(), aboard), 0.5f) << "off where the rider knelt";
}

}  // namespace
}  // namespace bc::test
