/*
 * Tests the follow camera by comparing its position and direction with values worked out by hand.
 * A plain object serves as the target, well above the ground, and the camera starts with no pitch
 * and no smoothing so that one frame brings it to its goal. Tests that need easing switch
 * smoothing on afterwards. They cover placement, following, walls, orbit input and the loss of the
 * target.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/input/InputEvent.h"

using namespace bc;
using namespace bc::test;

namespace {

class CameraFollow : public CharacterTest {
  protected:
    static constexpr glm::vec3 kBase{0.f, 5.f, 0.f};  // well above the ground, which would pull it in

    // The hero and the rig are members, so both exist by the time this body runs, and the base
    // class has already built the world they live in.
    CameraFollow() {
        hero.transform().setPosition(kBase);
        rig.setTarget(&hero);
        rig.pitch = 0.f;
        rig.smoothing = 0.f;
    }
    void frame() { world.frame(1.f / 60.f); }
    static void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
        EXPECT_LT(glm::length(a - b), tolerance) << a.x << ", " << a.y << ", " << a.z;
    }
    glm::vec3 camera() const { return rig.transform().position(); }
    // The direction from the camera to the pivot; tests compare it with the rig's forward vector
    // to prove that the camera looks where it should.
    glm::vec3 lookingAt() const { return glm::normalize(rig.pivot() - camera()); }

    GameObject& hero = world.createObject("Hero");
    ThirdPersonCamera& rig = world.createObject("Camera Rig").addComponent<ThirdPersonCamera>();
};

TEST_F(CameraFollow, SitsBehindAndAboveTheTargetLookingAtThePivot) {
    struct Case {
        const char* name;
        float targetYaw, pitch;
        glm::vec3 expected;
    };
    // With distance 4 and height 1.6, a pitch of 30 puts the camera at 1.6 + 4 * 0.5 = 3.6 above
    // the target and 4 * 0.866 = 3.46 behind it. A pitch of -80 is held at -30, which gives 1.6 -
    // 2 = -0.4 and the same 3.46.
    const float d = 4.f, h = 1.6f;
    const float s30 = 0.5f, c30 = std::sqrt(3.f) / 2.f;
    const Case cases[] = {
        {"level, behind a target facing +Z", 0.f, 0.f, {0.f, h, -d}},
        {"behind a target facing +X", 90.f, 0.f, {-d, h, 0.f}},
        {"thirty degrees down", 0.f, 30.f, {0.f, h + d * s30, -d * c30}},
        {"below the limit", 0.f, -80.f, {0.f, h - d * s30, -d * c30}},  // held at -30
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hero.transform().setEulerAngles({0.f, k.targetYaw, 0.f});
        rig.pitch = k.pitch;
        // Called after the target's yaw and the pitch are set, so the camera takes its place
        // behind the new heading instead of keeping the previous row's.
        rig.snap();
        frame();
        expectNear(camera(), kBase + k.expected, 1e-3f);
        // Both vectors have length 1, so a dot product above 0.9999 means that they are less than
        // one degree apart.
        EXPECT_GT(glm::dot(rig.transform().forward(), lookingAt()), 0.9999f);
    }
}

TEST_F(CameraFollow, FollowsAMovingTargetSmoothly) {
    frame();
    rig.smoothing = 10.f;
    hero.transform().setPosition(kBase + glm::vec3(3.f, 0.f, 5.f));
    frame();
    // The target moved to z = 5 and the camera stays 4 behind it, so the goal is z = 1. The gap
    // starts at about 5.83, the length of (3, 0, 5), and after one frame must be smaller but still
    // above 1.
    const glm::vec3 goal = kBase + glm::vec3(3.f, 1.6f, 1.f);
    const float firstGap = glm::length(camera() - goal);
    EXPECT_GT(firstGap, 1.f) << "eases toward it";
    EXPECT_LT(firstGap, glm::length(kBase + glm::vec3(0.f, 1.6f, -4.f) - goal)) << "but is on its way";
    world.advance(1.0);
    expectNear(camera(), goal, 0.01f);
}

TEST_F(CameraFollow, PullsInBeforeAWallAndEasesBackOut) {
    frame();
    GameObject& wall =
        box("Wall", kBase + glm::vec3(0.f, 1.6f, -2.5f), {6.f, 6.f, 0.2f});  // its near face at z = -2.4
    frame();
    EXPECT_NEAR(rig.currentDistance(), 2.4f - rig.wallOffset, 1e-3f);
    EXPECT_GT(camera().z, -2.4f) << "in front of the wall, not in it";
    EXPECT_GT(glm::dot(rig.transform().forward(), lookingAt()), 0.9999f);

    // Smoothing is switched on only after the pull-in was measured. The way back out must start
    // near 2.4 and be under 3 after one frame, then reach the full 4 within two seconds.
    rig.smoothing = 5.f;
    world.destroyImmediate(wall);
    frame();
    EXPECT_GT(rig.currentDistance(), 2.2f);
    EXPECT_LT(rig.currentDistance(), 3.f) << "out again eased";
    world.advance(2.0);
    EXPECT_NEAR(rig.currentDistance(), 4.f, 0.01f);
}

TEST_F(CameraFollow, TheTargetsOwnCapsuleDoesNotPullItIn) {
    // The capsule surrounds the pivot at 1.6 above the target's feet, so a ray that did not skip
    // the target's own collider could be stopped at once.
    hero.addComponent<CapsuleCollider>().center = {0.f, 0.9f, 0.f};
    world.advance(0.1);
    EXPECT_NEAR(rig.currentDistance(), 4.f, 1e-4f) << "the ray starts inside the target and ignores it";
}

TEST_F(CameraFollow, OrbitsWithTheMouseWhileTheRightButtonIsHeldAndTheRightStick) {
    // Sets a known pointer position first, so the later moves are measured from 100 and not from
    // wherever the pointer began.
    input.post(InputEvent::pointerMoved(Input::kMousePointer, {100.f, 100.f}));
    frame();
    const float yaw0 = rig.yaw;

    input.post(InputEvent::pointerMoved(Input::kMousePointer, {150.f, 100.f}));
    frame();
    EXPECT_FLOAT_EQ(rig.yaw, yaw0) << "no button, no orbit";

    // The press gets a frame of its own, without movement, so the next move is the first one made
    // with the button held.
    input.post(InputEvent::keyDown(KeyCode::Mouse1));
    frame();
    input.post(InputEvent::pointerMoved(Input::kMousePointer, {200.f, 90.f}));
    frame();
    // The pointer goes from 150 to 200, a yaw change of 50 times the sensitivity. Its y drops from
    // 100 to 90, and that drop of 10 raises the pitch by the same rule.
    EXPECT_NEAR(rig.yaw, yaw0 + 50.f * rig.mouseSensitivity, 1e-4f);
    EXPECT_NEAR(rig.pitch, 10.f * rig.mouseSensitivity, 1e-4f) << "the mouse down looks down";
    // A huge move must stop exactly at maxPitch.
    input.post(InputEvent::pointerMoved(Input::kMousePointer, {200.f, -2000.f}));
    frame();
    EXPECT_FLOAT_EQ(rig.pitch, rig.maxPitch);
    input.post(InputEvent::keyUp(KeyCode::Mouse1));
    frame();

    const float yaw1 = rig.yaw;
    input.post(InputEvent::stickMoved(GamepadAxis::RightX, 1.f));
    world.advance(0.5);
    // Yaw wraps at 360, so the expected value is wrapped too. The stick turns by time, here half a
    // second at full deflection, and the one degree of tolerance allows for whole frames.
    EXPECT_NEAR(rig.yaw, std::fmod(yaw1 + 0.5f * rig.stickSensitivity, 360.f), 1.f);
    // The stick goes from full to 0.1, and yaw is read before the next frame, so the half second
    // that follows shows the drift alone.
    input.post(InputEvent::stickMoved(GamepadAxis::RightX, 0.1f));
    const float yaw2 = rig.yaw;
    world.advance(0.5);
    EXPECT_NEAR(rig.yaw, yaw2, 1e-3f) << "a resting stick's drift is ignored";
}

TEST_F(CameraFollow, ATargetThatGoesLeavesTheCameraWhereItIs) {
    frame();
    const glm::vec3 before = camera();
    // Destroys the target at once, so the following frames run with a camera whose target is gone;
    // it must stay where it was.
    world.destroyImmediate(hero);
    world.advance(0.2);
    expectNear(camera(), before, 1e-6f);
}

}  // namespace
