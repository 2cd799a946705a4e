/*
 * Checks how the character walks, runs, turns, crouches and jumps, and how its own time scale and
 * its animator follow along. The tests set the stick with hold() or post key events, let the world
 * run, then read back position, heading, capsule and animator parameters. Tables of cases cover
 * the variations, with a new player for each row that is destroyed at the end of the row. Input
 * and world outlive those players, so stick, keys, boxes and cameras also have to be put back
 * before the next row starts.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "platform/input/InputEvent.h"

using namespace bc;
using namespace bc::test;

namespace {

class Movement : public CharacterTest {
  protected:
    // Flat speed over one second of steady walking, after half a second to get going.
    float measuredSpeed(const ThirdPersonController& c) {
        // Thrown away, so that getting up to speed does not lower the result. The distance covered
        // in the following second is then the speed itself.
        world.advance(0.5);
        const glm::vec3 from = at(c);
        world.advance(1.0);
        return flatDistance(at(c), from);
    }
};

// The expected speed is the gait's maximum times the length of the stick: half stick gives 2.5 *
// 0.5 = 1.25 walking and 5.5 * 0.5 = 2.75 running, while (0.6, 0.8) has length 1 and so gives the
// full 5.5.
TEST_F(Movement, SpeedFollowsTheStickAndTheGait) {
    struct Case {
        const char* name;
        float h, v;
        // Null for rows that need no preparation; the loop checks before calling.
        std::function<void(Movement&, ThirdPersonController&)> setup;
        float speed;
    };
    const Case cases[] = {
        {"walk", 0.f, 1.f, nullptr, 2.5f},
        {"walk at half stick", 0.f, 0.5f, nullptr, 1.25f},
        {"walk sideways", -1.f, 0.f, nullptr, 2.5f},
        {"run on the toggle", 0.f, 1.f, [](Movement&, ThirdPersonController& c) { c.ToggleWalkRun(); }, 5.5f},
        {"run diagonally", 0.6f, 0.8f, [](Movement&, ThirdPersonController& c) { c.SetRunning(true); }, 5.5f},
        {"run at half stick", 0.f, 0.5f, [](Movement&, ThirdPersonController& c) { c.SetRunning(true); },
         2.75f},
        {"run while the run key is held", 0.f, 1.f,
         [](Movement& t, ThirdPersonController&) { t.input.post(InputEvent::keyDown(KeyCode::LeftShift)); },
         5.5f},
        {"walk only refuses the toggle", 0.f, 1.f,
         [](Movement&, ThirdPersonController& c) {
             // Walk-only has to be on before the toggle, as it is the refusal that is tested here
             // and not the ending of a run.
             c.SetWalkOnly(true);
             c.ToggleWalkRun();
         },
         2.5f},
        {"walk only refuses the run key", 0.f, 1.f,
         [](Movement& t, ThirdPersonController& c) {
             c.SetWalkOnly(true);
             t.input.post(InputEvent::keyDown(KeyCode::LeftShift));
         },
         2.5f},
        {"crouch", 0.f, 1.f, [](Movement&, ThirdPersonController& c) { c.Crouch(true); }, 1.5f},
        {"crouch beats running", 0.f, 1.f,
         [](Movement&, ThirdPersonController& c) {
             c.SetRunning(true);
             c.Crouch(true);
         },
         1.5f},
        {"half its own time scale", 0.f, 1.f,
         [](Movement&, ThirdPersonController& c) { c.SetTimeScale(0.5f); }, 1.25f},
    };
    // Gives the rows separate starting places, 2.5 apart, from -15 up to 12.5.
    float x = -15.f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ThirdPersonController& c = player({x, 0.f, -15.f});
        x += 2.5f;
        if (k.setup) k.setup(*this, c);
        hold(k.h, k.v);
        EXPECT_NEAR(measuredSpeed(c), k.speed, 0.01f * k.speed);
        EXPECT_TRUE(c.isGrounded());
        EXPECT_NEAR(at(c).y, 0.f, 0.05f) << "walks on the ground, not into it";
        hold(0.f, 0.f);
        // Sent for rows that never pressed the key too. Without it, Shift would stay down and the
        // rows after the run key would start out running.
        input.post(InputEvent::keyUp(KeyCode::LeftShift));
        world.destroyImmediate(c.gameObject());
    }
}

// A refused request returns false and leaves `isRunning` false, so callers can tell from the
// result that nothing changed.
TEST_F(Movement, WalkOnlyRefusesRunningAndEndsARun) {
    ThirdPersonController& c = player();
    EXPECT_TRUE(c.SetRunning(true));
    EXPECT_TRUE(c.running());
    c.SetWalkOnly(true);
    EXPECT_FALSE(c.isRunning) << "walk-only ends the run under way";
    EXPECT_FALSE(c.ToggleWalkRun());
    EXPECT_FALSE(c.SetRunning(true));
    EXPECT_FALSE(c.isRunning);
    EXPECT_FLOAT_EQ(c.currentMaxSpeed(), c.walkSpeed);
    c.SetWalkOnly(false);
    // Lifting walk-only does not bring back the earlier run: the character is walking here, which
    // is why one toggle leads to the run speed.
    EXPECT_TRUE(c.ToggleWalkRun());
    EXPECT_FLOAT_EQ(c.currentMaxSpeed(), c.runSpeed);
}

// The stick is read relative to the camera's turn about +Y. With the camera at 180 degrees it
// looks along -Z, so its left is +X. Looking straight down, its forward has no flat part at all,
// and the heading has to come from the turn of 270 degrees, which is -X.
TEST_F(Movement, GoesWhereTheCameraLooksAndTurnsThatWay) {
    struct Case {
        const char* name;
        bool camera;
        glm::vec3 cameraEuler;
        float h, v;
        glm::vec3 heading;
    };
    const Case cases[] = {
        {"no camera: world axes", false, {}, 0.f, 1.f, {0, 0, 1}},
        {"no camera: right is +X", false, {}, 1.f, 0.f, {1, 0, 0}},
        {"camera turned to +X", true, {20.f, 90.f, 0.f}, 0.f, 1.f, {1, 0, 0}},
        {"camera turned to -Z, stick left", true, {10.f, 180.f, 0.f}, -1.f, 0.f, {1, 0, 0}},
        {"camera looking straight down", true, {90.f, 270.f, 0.f}, 0.f, 1.f, {-1, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* cam = k.camera ? &mainCamera({0.f, 3.f, -6.f}, k.cameraEuler) : nullptr;
        ThirdPersonController& c = player();
        const glm::vec3 from = at(c);
        hold(k.h, k.v);
        world.advance(0.5);
        const glm::vec3 moved = at(c) - from;
        // Height is dropped before normalizing, so settling on the ground cannot tilt the
        // direction. A dot product above 0.999 means within about 2.6 degrees.
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0.f, moved.z)), k.heading), 0.999f);
        const glm::vec3 facing = c.transform().forward();
        EXPECT_GT(glm::dot(facing, k.heading), 0.999f) << "720 degrees a second turns it in a quarter second";
        EXPECT_NEAR(facing.y, 0.f, 1e-4f) << "turns about +Y only";
        hold(0.f, 0.f);
        world.destroyImmediate(c.gameObject());
        // Removed so that the next row's camera is the one that steers.
        if (cam) world.destroyImmediate(*cam);
    }
}

TEST_F(Movement, TurningTakesTurnSpeed) {
    ThirdPersonController& c = player();
    c.turnSpeed = 90.f;
    hold(1.f, 0.f);  // a quarter turn to the right
    world.advance(0.5);
    EXPECT_NEAR(c.transform().eulerAngles().y, 45.f, 3.f);
    // By now 1.5 s at 90 degrees a second would make 135; the turn has to stop at the heading, 90,
    // and not run past it.
    world.advance(1.0);
    EXPECT_NEAR(c.transform().eulerAngles().y, 90.f, 0.5f);
    c.turnSpeed = -90.f;
    // Asks for a half turn to the left, so an unchanged angle shows that the negative speed was
    // refused and not that there was nothing to turn.
    hold(-1.f, 0.f);
    world.advance(0.5);
    EXPECT_NEAR(c.transform().eulerAngles().y, 90.f, 0.5f) << "a negative turn speed does not turn";
}

// No stick is held, so the right outcome in each case is a character still at its starting point
// with finite coordinates.
TEST_F(Movement, NonsenseDesignerValuesKeepItStandingStill) {
    struct Case {
        const char* name;
        std::function<void(ThirdPersonController&)> spoil;
    };
    const Case cases[] = {
        {"no time at all", [](ThirdPersonController& c) { c.SetTimeScale(std::nanf("")); }},
        {"negative time", [](ThirdPersonController& c) { c.timeScale = -2.f; }},
        {"a jump below the ground",
         [](ThirdPersonController& c) {
             // A take-off speed is commonly the square root of a multiple of the height, which for
             // a negative height is not a number and would spread into the position.
             c.jumpHeight = -1.f;
             c.Jump();
         }},
        {"a zero crouch",
         [](ThirdPersonController& c) {
             c.crouchHeight = 0.f;
             c.Crouch(true);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ThirdPersonController& c = player();
        k.spoil(c);
        world.advance(1.0);
        const glm::vec3 p = at(c);
        // NaN is tested for first, to name the cause plainly before the distance checks.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_NEAR(p.y, 0.f, 0.02f);
        EXPECT_NEAR(flatDistance(p, {0.f, 0.f, 0.f}), 0.f, 0.01f);
        world.destroyImmediate(c.gameObject());
    }
}

TEST_F(Movement, LockMovementStopsMovingTurningAndJumping) {
    ThirdPersonController& c = player();
    hold(1.f, 0.f);
    // Set before a frame has run with the stick over, so the character has no speed yet that could
    // carry it on.
    c.SetLockMovement(true);
    const glm::vec3 from = at(c);
    world.advance(0.5);
    EXPECT_LT(flatDistance(at(c), from), 0.01f);
    EXPECT_NEAR(c.transform().eulerAngles().y, 0.f, 0.01f);
    EXPECT_TRUE(c.hasMovementInput()) << "the stick is still read";
    EXPECT_FALSE(c.Jump());
    EXPECT_FALSE(c.isJumping());

    c.SetLockMovement(false);
    // The stick has been held all along; unlocking is enough to set off again, with no new input.
    world.advance(0.5);
    EXPECT_GT(flatDistance(at(c), from), 0.5f);
    EXPECT_TRUE(c.Jump());
}

TEST_F(Movement, TimeScaleZeroFreezesBodyAndAnimatorThenOneResumes) {
    ThirdPersonController& c = player({0.f, 0.f, 0.f}, true);
    Animator& anim = *c.gameObject().getComponent<Animator>();
    hold(0.f, 1.f);
    world.advance(0.4);
    ASSERT_TRUE(c.Jump());
    world.advance(0.15);  // on the way up
    const glm::vec3 frozenAt = at(c);
    // Makes sure the freeze happens in mid-air, since on the ground the "no falling" check would
    // prove nothing.
    ASSERT_GT(frozenAt.y, 0.2f);

    c.SetTimeScale(0.f);
    // Lets the freeze take hold before the reference position and the animator's clock are read.
    world.advance(0.05);
    const glm::vec3 held = at(c);
    const float clock = anim.currentState(0).normalizedTime;
    world.advance(1.0);
    EXPECT_LT(glm::length(at(c) - held), 1e-4f) << "no walking, no falling";
    EXPECT_FLOAT_EQ(anim.currentState(0).normalizedTime, clock);
    EXPECT_FLOAT_EQ(anim.speed, 0.f);
    EXPECT_FALSE(c.Jump());

    const std::string state(anim.currentState(0).name);
    c.SetTimeScale(1.f);
    // Checked before the next frame: SetTimeScale passes the new scale to the animator by itself.
    EXPECT_FLOAT_EQ(anim.speed, 1.f);
    world.advance(0.05);
    EXPECT_GT(at(c).y, held.y) << "the jump goes on rising where it stopped";
    EXPECT_EQ(anim.currentState(0).name, state);
    EXPECT_GT(anim.currentState(0).normalizedTime, clock);
    world.advance(1.0);
    // The stick is still forward, and a second of walking at 2.5 covers more than 2 once the jump
    // resumes.
    EXPECT_GT(at(c).z, held.z + 2.f);
    EXPECT_NEAR(at(c).y, 0.f, 0.05f);
    EXPECT_FALSE(c.isJumping());
}

// The capsule's centre is kept at half its height, 1.8 to 0.9 and 1.1 to 0.55, so its lower end
// does not move when the height changes.
TEST_F(Movement, CrouchLowersTheCapsuleAndStandsOnlyWithHeadRoom) {
    ThirdPersonController& c = player();
    CapsuleCollider& cap = *c.gameObject().getComponent<CapsuleCollider>();
    ASSERT_FLOAT_EQ(cap.height, 1.8f);
    EXPECT_FLOAT_EQ(cap.center.y, 0.9f);

    EXPECT_TRUE(c.Crouch(true));
    EXPECT_TRUE(c.isCrouching);
    EXPECT_FLOAT_EQ(cap.height, 1.1f);
    EXPECT_FLOAT_EQ(cap.center.y, 0.55f) << "the feet stay on the ground";
    EXPECT_FALSE(c.Jump()) << "no jump from a crouch";

    GameObject& roof = box("Roof", {0.f, 1.5f, 0.f}, {4.f, 0.2f, 4.f});  // underside at 1.4 m
    world.advance(0.1);
    // The roof's underside lies between the crouching 1.1 and the standing 1.8. Both ways of
    // standing up must return false and leave the capsule as it was.
    EXPECT_FALSE(c.Crouch(false));
    EXPECT_FALSE(c.ToggleCrouch());
    EXPECT_TRUE(c.isCrouching);
    EXPECT_FLOAT_EQ(cap.height, 1.1f);

    world.destroyImmediate(roof);
    // No frame runs after the roof goes, so head room is looked up at the moment of the request
    // and not remembered.
    EXPECT_TRUE(c.ToggleCrouch());
    EXPECT_FALSE(c.isCrouching);
    EXPECT_FLOAT_EQ(cap.height, 1.8f);
    EXPECT_FLOAT_EQ(cap.center.y, 0.9f);
    world.advance(0.2);
    EXPECT_NEAR(at(c).y, 0.f, 0.02f);
}

// A roof at 1.3 clears the crouching capsule but not the standing one, and 1.75 misses by 5 cm.
// From 1.9 up, the full 1.8 fits.
TEST_F(Movement, StandingUpNeedsRoomForTheStandingHeight) {
    struct Case {
        float underside;  // of a roof above the crouching character
        bool stands;
    };
    const Case cases[] = {{1.3f, false}, {1.75f, false}, {1.9f, true}, {2.5f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.underside);
        ThirdPersonController& c = player();
        ASSERT_TRUE(c.Crouch(true));
        // The box is placed by its centre, so half its thickness of 0.2 is added to the underside.
        GameObject& roof = box("Roof", {0.f, k.underside + 0.1f, 0.f}, {4.f, 0.2f, 4.f});
        world.advance(0.1);
        EXPECT_EQ(c.Crouch(false), k.stands);
        EXPECT_EQ(c.isCrouching, !k.stands);
        world.destroyImmediate(roof);
        world.destroyImmediate(c.gameObject());
    }
}

TEST_F(Movement, TheCrouchKeyToggles) {
    ThirdPersonController& c = player();
    input.post(InputEvent::keyDown(KeyCode::C));
    world.advance(1.f / 60.f);
    EXPECT_TRUE(c.isCrouching);
    input.post(InputEvent::keyUp(KeyCode::C));
    world.advance(0.1);
    EXPECT_TRUE(c.isCrouching) << "a press toggles; letting go does not";

    // Press and release both fall within the pause, so a key that was merely put off would show up
    // as a toggle too.
    world.time().setTimeScale(0.f);
    input.post(InputEvent::keyDown(KeyCode::C));
    world.advance(0.1);
    input.post(InputEvent::keyUp(KeyCode::C));
    world.advance(0.1);
    EXPECT_TRUE(c.isCrouching) << "a paused game takes no keys";
    // Time has to run again, or the next check would pass because of the pause and not because of
    // the missing key.
    world.time().setTimeScale(1.f);

    c.crouchKey = KeyCode::None;
    input.post(InputEvent::keyDown(KeyCode::C));
    world.advance(0.1);
    EXPECT_TRUE(c.isCrouching) << "no key, no toggle";
}

TEST_F(Movement, JumpIsJumpingUntilItLands) {
    ThirdPersonController& c = player();
    ASSERT_TRUE(c.isGrounded());
    input.post(InputEvent::keyDown(KeyCode::Space));
    world.advance(1.f / 60.f);
    EXPECT_TRUE(c.isJumping());
    EXPECT_FALSE(c.Jump()) << "one jump at a time";

    float peak = 0.f;
    bool leftGround = false;
    int frames = 0;
    // The limit of 300 frames, 5 s, ends the loop if the character never lands, and the checks
    // below then fail instead of the test hanging.
    while (c.isJumping() && frames++ < 300) {
        world.advance(1.f / 60.f);
        peak = std::max(peak, at(c).y);
        leftGround |= !c.isGrounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_FALSE(c.isJumping());
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(peak, c.jumpHeight, 0.1f);
    const float flight = static_cast<float>(frames) / 60.f;
    // Time up and down again under gravity: 2 * sqrt(2 * 1.2 / 9.81) is about 0.99 s, or some 59
    // frames. The tolerance covers the frame before counting began and the landing.
    EXPECT_NEAR(flight, 2.f * std::sqrt(2.f * 1.2f / 9.81f), 0.15f);
    world.advance(0.2);
    EXPECT_NEAR(at(c).y, 0.f, 0.02f) << "settled back on the ground";
}

// Slower time stretches the flight but not the path. At a scale of 0.25 the 0.99 s become about
// 3.96 s, while the peak stays at 1.2; the tolerance grows by the same factor.
TEST_F(Movement, ItsOwnTimeScaleSlowsTheJumpButKeepsItsHeight) {
    const float flightAtOne = 2.f * std::sqrt(2.f * 1.2f / 9.81f);
    for (const float scale : {1.f, 0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        ThirdPersonController& c = player({0.f, 0.f, 0.f}, true);
        c.SetTimeScale(scale);
        EXPECT_FLOAT_EQ(c.gameObject().getComponent<Animator>()->speed, scale);
        ASSERT_TRUE(c.Jump());
        float peak = 0.f;
        int frames = 0;
        while (c.isJumping() && frames++ < 1200) {
            world.advance(1.f / 60.f);
            peak = std::max(peak, at(c).y);
        }
        EXPECT_NEAR(peak, 1.2f, 0.1f);
        EXPECT_NEAR(static_cast<float>(frames) / 60.f, flightAtOne / scale, 0.15f / scale);
        world.destroyImmediate(c.gameObject());
    }
}

TEST_F(Movement, NoJumpInTheAir) {
    // Starts 3 m up. The fall takes about 0.78 s, so it is under way at the first check and over
    // by the second.
    ThirdPersonController& c = player({0.f, 3.f, 0.f});
    world.advance(0.05);
    EXPECT_FALSE(c.isGrounded());
    EXPECT_FALSE(c.Jump());
    world.advance(1.0);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_TRUE(c.Jump());
}

// One character goes through the steps in turn, so each also tests the change from the step
// before. "Forward" is the stick times 0.5, or times 1 when running, which makes a run at half
// stick look like a walk with 0.5.
TEST_F(Movement, TheAnimatorHearsTheGait) {
    ThirdPersonController& c = player({0.f, 0.f, 0.f}, true);
    const Animator& anim = *c.gameObject().getComponent<Animator>();
    struct Step {
        const char* name;
        float v;
        bool run, crouch;
        float forward;
        const char* state;
    };
    const Step steps[] = {
        {"idle", 0.f, false, false, 0.f, "Idle"},     {"walk", 1.f, false, false, 0.5f, "Walk"},
        {"run", 1.f, true, false, 1.f, "Run"},        {"slow run", 0.5f, true, false, 0.5f, "Walk"},
        {"crouch", 1.f, false, true, 0.5f, "Crouch"}, {"stand still", 0.f, false, false, 0.f, "Idle"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        c.SetRunning(s.run);
        // The result is true as well when the character already has the wanted stance, as in the
        // steps that stay upright.
        ASSERT_TRUE(c.Crouch(s.crouch));
        hold(0.f, s.v);
        world.advance(0.6);
        EXPECT_FLOAT_EQ(anim.getFloat("Forward"), s.forward);
        EXPECT_EQ(anim.getBool("Crouch"), s.crouch);
        EXPECT_TRUE(anim.getBool("OnGround"));
        EXPECT_EQ(anim.currentState(0).name, s.state);
    }
    ASSERT_TRUE(c.Jump());
    world.advance(0.2);
    EXPECT_FALSE(anim.getBool("OnGround"));
    EXPECT_EQ(anim.currentState(0).name, "Fall");
}

TEST_F(Movement, AnAnimatorOnAChildIsFedAndFrozenWithIt) {
    // This graph has "Forward" and no other parameter, so the crouch set below has nothing to be
    // written to, and "Forward" must arrive regardless.
    graphs.put("animators/Small.json", R"({
      "parameters": [{"name": "Forward", "type": "float"}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]}]
    })");
    ThirdPersonController& c = player();
    GameObject& model = world.createObject("Model", &c.transform());
    Animator& anim = model.addComponent<Animator>();
    anim.graph.path = "animators/Small.json";
    anim.rebind();
    // Stops here if the graph did not load, since the readings below would then fail for the wrong
    // reason.
    ASSERT_NE(anim.boundGraph(), nullptr);
    hold(0.f, 1.f);
    c.Crouch(true);
    world.advance(0.3);
    EXPECT_FLOAT_EQ(anim.getFloat("Forward"), 0.5f);
    c.SetTimeScale(0.f);
    EXPECT_FLOAT_EQ(anim.speed, 0.f) << "the child's animator freezes with it";
}

}  // namespace
