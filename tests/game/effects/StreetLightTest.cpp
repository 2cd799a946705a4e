/*
 * Checks that a street lamp lights when the player enters its trigger and goes dark when they
 * leave, while others passing through change nothing. Walkers are moved by hand, and the following
 * frames let the physics report who entered or left. The lamp's own state and the bulb's emission
 * are then read.
 */
#include <gtest/gtest.h>

#include "game/effects/streetLight.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// A lamp with a 4 m trigger round it, dark to begin with, and walkers moved in and out by the physics.
class StreetLamp : public ::testing::Test {
  protected:
    StreetLamp() {
        GameObject& o = game.world->createObject("Lamp");
        o.transform().setPosition({0, 3, 0});
        auto& zone = o.addComponent<SphereCollider>();
        zone.isTrigger = true;
        zone.radius = 4.f;
        light = &o.addComponent<Light>();
        light->lightType = LightType::Point;
        light->setEnabled(false);
        bulb = &o.addComponent<MeshRenderer>();
        lamp = &o.addComponent<streetLight>();
        lamp->bulb = Handle<MeshRenderer>(bulb);
        game.frames(1);
    }
    GameObject& walker(const char* tag) {
        GameObject& o = game.world->createObject(tag);
        o.setTag(tag);
        // Starts well outside the zone, and the two frames let the physics see it there before a
        // test moves it in.
        o.transform().setPosition({20, 1, 0});
        // Kinematic, so gravity does not pull the walker away from where the test puts it.
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<BoxCollider>();
        game.frames(2);
        return o;
    }
    // The lamp hangs at height 3 and walkers stand at height 1, so the 2 m between them count
    // towards the 4 m radius: at x = 2 the distance is about 2.8 m, which is inside.
    void moveTo(GameObject& o, float x) {
        o.transform().setPosition({x, 1, 0});
        game.frames(3);
    }
    GameWorld game;
    Light* light = nullptr;
    MeshRenderer* bulb = nullptr;
    streetLight* lamp = nullptr;
};

TEST_F(StreetLamp, LitWhileThePlayerIsInsideAndDarkOnceTheyLeave) {
    GameObject& player = walker("Player");
    EXPECT_FALSE(lamp->lit());
    moveTo(player, 2.f);
    EXPECT_TRUE(lamp->lit());
    EXPECT_EQ(bulb->emission, 1.f);
    moveTo(player, -1.f);  // still inside, across it
    EXPECT_TRUE(lamp->lit());
    moveTo(player, -12.f);
    EXPECT_FALSE(lamp->lit());
    EXPECT_EQ(bulb->emission, 0.f);
}

TEST_F(StreetLamp, OthersComingAndGoingChangeNothing) {
    GameObject& enemy = walker("Enemy");
    moveTo(enemy, 1.f);
    EXPECT_FALSE(lamp->lit());
    GameObject& player = walker("Player");
    moveTo(player, 1.5f);
    ASSERT_TRUE(lamp->lit());
    moveTo(enemy, 15.f);
    EXPECT_TRUE(lamp->lit()) << "the enemy leaving leaves it lit";
}

}  // namespace
}  // namespace bc::test
