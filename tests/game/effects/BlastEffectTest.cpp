/*
 * Checks a blast's loudness by distance, its flying debris and limited life, and its effect on the
 * main camera's shaker. The volume test calls a bare component with no world behind it, while the
 * other two run a GameWorld and step it by frames or seconds. In those two the blast is set going
 * by switching its object active, so its place and settings are given before that.
 */
#include <gtest/gtest.h>

#include "game/effects/BlastEffect.h"
#include "game/effects/CameraShaker.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

TEST(BlastEffect, IsLouderTheNearerTheCameraStands) {
    BlastEffect b;
    b.fullVolumeDistance = 5.f;
    b.silentDistance = 45.f;
    struct Case {
        float distance, volume;
    };
    // Between the two distances the volume falls in a straight line: at 25 it is (45 - 25) / (45 -
    // 5) = 0.5, and at 35 it is 10 / 40 = 0.25.
    const Case cases[] = {{0.f, 1.f}, {5.f, 1.f}, {25.f, 0.5f}, {35.f, 0.25f}, {45.f, 0.f}, {200.f, 0.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(b.volumeAt(c.distance), c.volume, 1e-5f) << c.distance;
    b.silentDistance = 5.f;
    EXPECT_EQ(b.volumeAt(6.f), 0.f) << "a silent distance inside the full one";
}

TEST(BlastEffect, ThrowsItsDebrisOutwardAndGoesAfterItsLifeTime) {
    GameWorld game;
    ASSERT_TRUE(game.load(GameWorld::fixture("RangedLevel.json")));
    game.frames(2);
    const GameObject* t = game.loader->loadTemplate("templates/effects/Explosion.json");
    ASSERT_NE(t, nullptr);
    const glm::vec3 at{0.f, 0.f, 15.f};
    GameObject& blast = game.world->instantiate(*t, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    // The handle turns false once its object is destroyed; the reference could not be asked after
    // that.
    const Handle<GameObject> alive(&blast);
    blast.setActive(true);
    game.seconds(0.3);
    const auto debris = blast.getComponentsInChildren<Rigidbody>();
    ASSERT_EQ(debris.size(), 6u);
    for (const Rigidbody* d : debris) {
        const glm::vec3 away = d->transform().position() - at;
        EXPECT_GT(glm::length(glm::vec2(away.x, away.z)), 0.6f) << d->gameObject().name() << " flew out";
    }
    game.seconds(20.0);
    EXPECT_FALSE(alive);
}

TEST(BlastEffect, ShakesTheMainCameraOnlyWhenItGoesOffNearby) {
    GameWorld game;
    GameObject& cam = game.world->createObject("Camera");
    cam.setTag("MainCamera");
    CameraShaker& shaker = cam.addComponent<CameraShaker>();
    shaker.ShakeTime = 1.f;
    shaker.setEnabled(false);  // as a rocket leaves it until its impact
    game.frames(1);
    struct Case {
        float distance;
        bool shakes;
    };
    // The far blast comes first because the near one leaves the shaker switched on, which would
    // spoil the far case's check.
    const Case cases[] = {{40.f, false}, {10.f, true}};
    for (const Case& c : cases) {
        GameObject& o = game.world->createObject("Blast");
        o.setActive(false);
        o.transform().setPosition({c.distance, 0.f, 0.f});
        o.addComponent<BlastEffect>().shakeDistance = 15.f;
        o.setActive(true);
        game.frames(2);
        EXPECT_EQ(shaker.ToShake, c.shakes) << c.distance;
        EXPECT_EQ(shaker.enabled(), c.shakes) << c.distance;
    }
}

}  // namespace
}  // namespace bc::test
