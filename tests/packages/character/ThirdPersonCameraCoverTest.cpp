#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "packages/character/CameraOccluderFade.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

using namespace bc;
using namespace bc::test;

namespace {

struct Block {
    glm::vec3 at, size;
};

// The hero stands at the origin facing +Z (the camera's yaw 0 puts it toward -Z), 1.9 m pivot, 6.5 m back.
struct Placement {
    const char* name;
    float yaw, pitch;
    std::vector<Block> blocks;
    bool comesIn = true;  // false: the way back is clear of them
};

class CameraCover : public CharacterTest {
  protected:
    CameraCover() {
        rig.setTarget(&hero);
        rig.distance = 6.5f;
        rig.height = 1.9f;
        rig.startBehindTarget = false;
    }
    glm::vec3 camera() const { return rig.transform().position(); }
    // What the camera's own ball (a hair smaller than its radius) touches.
    std::size_t touching() {
        physics.overlapSphere(camera(), rig.wallOffset * 0.9f, LayerMask::kEverything, found);
        return found.size();
    }
    bool seesThePivot() {
        RaycastHit hit;
        return !physics.linecast(camera(), rig.pivot(), LayerMask::kEverything, hit);
    }

    GameObject& hero = world.createObject("Hero");
    ThirdPersonCamera& rig = world.createObject("Camera Rig").addComponent<ThirdPersonCamera>();
    std::vector<Collider*> found;
};

TEST_F(CameraCover, NeverInsideACollidersAndNeverBehindOne) {
    const Placement cases[] = {
        {"a wall a metre behind", 0.f, 14.f, {{{0.f, 2.f, -1.2f}, {6.f, 4.f, 0.2f}}}},
        {"the back against a wall", 0.f, 14.f, {{{0.f, 2.f, -0.45f}, {6.f, 4.f, 0.2f}}}},
        {"a wall behind, looking up", 0.f, -25.f, {{{0.f, 2.f, -2.f}, {6.f, 4.f, 0.2f}}}},
        {"low cover behind, looking up", 0.f, -25.f, {{{0.f, 0.5f, -2.5f}, {4.f, 1.f, 1.f}}}},
        {"low cover behind, looking down", 0.f, 40.f, {{{0.f, 0.5f, -2.5f}, {4.f, 1.f, 1.f}}}, false},
        {"a wall grazing the line", 0.f, 0.f, {{{0.25f, 2.f, -4.5f}, {0.2f, 4.f, 7.f}}}},
        {"a corner behind", 45.f, 14.f, {{{-1.6f, 2.f, 0.f}, {0.2f, 4.f, 8.f}}, {{0.f, 2.f, -1.6f}, {8.f, 4.f, 0.2f}}}},
        {"a ledge overhead", 0.f, 35.f, {{{0.f, 2.9f, -3.5f}, {6.f, 0.2f, 5.f}}}},
        {"a pillar on the line", 0.f, 14.f, {{{0.f, 2.f, -3.f}, {0.4f, 4.f, 0.4f}}}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        for (const Block& b : c.blocks)
            made.push_back(&box("Block", b.at, b.size));
        rig.yaw = c.yaw;
        rig.pitch = c.pitch;
        world.frame(1.f / 60.f);  // the blocks join the physics
        rig.snap();
        for (int f = 0; f < 90; ++f) {
            world.frame(1.f / 60.f);
            ASSERT_EQ(touching(), 0u) << "frame " << f << " at " << camera().x << ", " << camera().y << ", "
                                      << camera().z;
        }
        EXPECT_TRUE(seesThePivot());
        if (c.comesIn) {
            EXPECT_LT(rig.currentDistance(), 6.5f) << "it came in";
        }
        for (GameObject* o : made)
            world.destroyImmediate(*o);
        world.frame(1.f / 60.f);
    }
}

TEST_F(CameraCover, OpenGroundLeavesItWhereItWants) {
    rig.pitch = 14.f;
    rig.snap();
    world.advance(0.5);
    EXPECT_NEAR(rig.currentDistance(), 6.5f, 1e-3f);
}

// A wall sliding across the line behind the hero: the wide ball sees it coming, and the camera comes in over
// many frames rather than in one jump, and never into the wall.
TEST_F(CameraCover, AWallComingBetweenPullsItInWithoutAJump) {
    rig.pitch = 0.f;
    rig.smoothing = 10.f;
    GameObject& wall = box("Wall", {3.f, 2.f, -3.f}, {4.f, 4.f, 0.2f});  // its edge 1 m right of the line
    world.frame(1.f / 60.f);
    rig.snap();
    float before = rig.currentDistance(), largest = 0.f;
    for (int f = 0; f < 60; ++f) {
        wall.transform().setPosition({3.f - 0.02f * static_cast<float>(f + 1), 2.f, -3.f});
        world.frame(1.f / 60.f);
        ASSERT_EQ(touching(), 0u) << "frame " << f;
        largest = std::max(largest, before - rig.currentDistance());
        before = rig.currentDistance();
    }
    EXPECT_LT(rig.currentDistance(), 3.f) << "in front of the wall now";
    EXPECT_LT(largest, 0.25f) << "no frame jumps in";
}

TEST_F(CameraCover, AimingComesInOverTheShoulderAndBack) {
    rig.pitch = 0.f;
    rig.smoothing = 10.f;
    rig.snap();
    rig.setAiming(true);
    world.advance(1.0);
    EXPECT_NEAR(rig.currentDistance(), rig.aimDistance, 0.02f);
    const glm::vec3 local = camera() - rig.pivot();
    EXPECT_NEAR(local.x, rig.aimShoulder, 0.02f) << "to the right of the pivot";
    rig.setAiming(false);
    world.advance(1.0);
    EXPECT_NEAR(rig.currentDistance(), 6.5f, 0.02f);
    EXPECT_NEAR(camera().x, 0.f, 0.02f);
}

TEST_F(CameraCover, ACapturedMouseLooksWithoutAButton) {
    rig.pitch = 10.f;
    rig.snap();
    input.post(InputEvent::cursorCaptured(true));
    world.frame(1.f / 60.f);
    const float yaw0 = rig.yaw, pitch0 = rig.pitch;
    input.post(InputEvent::looked({40.f, 20.f}));
    world.frame(1.f / 60.f);
    EXPECT_NEAR(rig.yaw, yaw0 + 40.f * rig.lookSensitivity, 1e-4f);
    EXPECT_NEAR(rig.pitch, pitch0 - 20.f * rig.lookSensitivity, 1e-4f) << "the mouse up looks up";
}

}  // namespace

namespace {

// Low cover between the camera and the hero's body (not its head, so the camera stays where it is) fades out
// while it hides the hero, and comes back as it was once moved away.
TEST_F(CameraCover, LowCoverThatHidesTheBodyFadesAndComesBack) {
    CameraOccluderFade& fade = rig.gameObject().addComponent<CameraOccluderFade>();
    GameObject& cover = box("Cover", {0.f, 0.5f, -1.5f}, {4.f, 1.f, 0.6f});
    MeshRenderer& shape = cover.addComponent<MeshRenderer>();
    const Color own = shape.color;
    rig.pitch = 8.f;
    world.frame(1.f / 60.f);
    rig.snap();
    world.advance(1.0);
    EXPECT_NEAR(rig.currentDistance(), 6.5f, 1e-3f) << "the head is in view: no pull-in";
    EXPECT_FLOAT_EQ(fade.fadeOf(shape), fade.fadedAlpha);
    EXPECT_TRUE(shape.overrideColor);
    EXPECT_FLOAT_EQ(shape.drawColor().a, own.a * fade.fadedAlpha);

    cover.transform().setPosition({8.f, 0.5f, -1.5f});
    world.frame(1.f / 60.f);
    EXPECT_GT(fade.fadeOf(shape), fade.fadedAlpha) << "on its way back";
    EXPECT_LT(fade.fadeOf(shape), 1.f) << "eased, not at once";
    world.advance(1.0);
    EXPECT_FLOAT_EQ(fade.fadeOf(shape), 1.f);
    EXPECT_FALSE(shape.overrideColor) << "given back as it was";
    EXPECT_EQ(shape.drawColor(), own);
}

}  // namespace
