/*
 * Builds small worlds by hand and checks how traffic in them moves and halts. In one, a car
 * follows a waypoint path behind a trigger volume; tagged bodies entering or leaving it change a
 * count, the follower's pause and the horn. In the other, a pool hands out inactive objects and
 * places them in a lane. The tests set fields first and then run frames or physics steps, which
 * let start-up and contact reports happen.
 */
#include <gtest/gtest.h>

#include "game/enemies/CarAIBehaviour.h"
#include "game/enemies/PooledTrack.h"
#include "game/enemies/TrafficPool.h"
#include "packages/paths/WaypointFollower.h"
#include "packages/paths/WaypointPath.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/enemies/CityRig.h"

namespace bc::test {
namespace {

// A car on a straight road up +Z (an open path from z = 0 to 200) with its stop volume 2 to 6 m ahead.
struct Road : CityRig {
    Road() {
        World& w = *g.world;
        auto& path = w.createObject("Road").addComponent<WaypointPath>();
        path.loop = false;
        for (float z : {0.f, 200.f}) {
            GameObject& p = w.createObject("Waypoint");
            p.transform().setPosition({0.f, 0.f, z});
            path.waypoints.emplace_back(&p.transform());
        }
        car = &w.createObject("Car");
        car->addComponent<Rigidbody>().isKinematic = true;
        car->addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.4f};
        follower = &car->addComponent<WaypointFollower>();
        follower->path = &path;
        follower->speed = 6.f;
        // As a child of the car the volume travels with it. It reaches 0.9 to either side, so a
        // body at x = 0.4 with radius 0.3 is well inside.
        GameObject& volume = w.createObject("StopVolume", &car->transform());
        volume.transform().setLocalPosition({0.f, 1.f, 4.f});
        auto& box = volume.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {1.8f, 2.f, 4.f};
        horn = &volume.addComponent<AudioSource>();
        horn->setEnabled(false);
        stop = &volume.addComponent<CarAIBehaviour>();
    }
    float z() const { return car->transform().position().z; }

    GameObject* car;
    WaypointFollower* follower;
    CarAIBehaviour* stop;
    AudioSource* horn;
};

TEST(CityTrafficTest, TheCarDrivesOnWhenOneOfTwoPedestriansInFrontLeaves) {
    Road r;
    r.g.frames(1);
    // The rig sets no follower on the behaviour, so the link must have been made by the end of the
    // first frame.
    EXPECT_EQ(r.stop->follower.get(), r.follower);
    GameObject& a = r.body("A", "Pedestrian", {-0.4f, 0.f, 20.f});
    GameObject& b = r.body("B", "Pedestrian", {0.4f, 0.f, 20.f});
    // The volume's front, 6 m ahead, meets the bodies' near side (20 - 0.3) with the car at about
    // 13.7, some 2.3 s in; unhindered it would reach about 24.
    r.g.seconds(4.0);  // the car comes up to them and halts
    EXPECT_EQ(r.stop->playersEnemisAndPedds, 2);
    EXPECT_TRUE(r.follower->paused);
    EXPECT_TRUE(r.horn->enabled());
    const float halted = r.z();
    EXPECT_LT(halted, 20.f - 2.f);
    r.g.seconds(1.0);
    EXPECT_EQ(r.z(), halted);

    a.transform().setPosition({-10.f, 0.f, 20.f});  // one steps off the road
    // The exit is picked up by the physics steps. One exit lifts the pause although the count has
    // fallen just from 2 to 1.
    r.steps(2);
    EXPECT_EQ(r.stop->playersEnemisAndPedds, 1);
    EXPECT_FALSE(r.follower->paused);
    EXPECT_FALSE(r.horn->enabled());
    r.g.seconds(0.5);
    EXPECT_GT(r.z(), halted + 0.5f);  // on, although B still stands in front
    (void)b;
}

TEST(CityTrafficTest, OnlyPeopleAndThePlayersCarsHaltTraffic) {
    struct Case {
        const char* tag;
        bool halts;
    };
    for (const Case c :
         {Case{"Player", true}, Case{"Enemy", true}, Case{"Delivery", true}, Case{"PlayerCar", true},
          Case{"Pedestrian", true}, Case{"Untagged", false}, Case{"Tank", false}}) {
        // A new road for each tag, so count and pause start afresh. The body is met after about
        // (15 - 0.3 - 6) / 6 = 1.45 s.
        Road r;
        r.body("Thing", c.tag, {0.f, 0.f, 15.f});
        r.g.seconds(3.0);
        EXPECT_EQ(r.follower->paused, c.halts) << c.tag;
        EXPECT_EQ(r.stop->playersEnemisAndPedds, c.halts ? 1 : 0) << c.tag;
    }
}

// A conveyor pool of objects made by hand (the pool's own start makes none without templates).
struct Conveyor : CityRig {
    Conveyor() {
        World& w = *g.world;
        GameObject& o = w.createObject("Pool");
        o.transform().setPosition({0.f, 0.f, 0.f});
        pool = &o.addComponent<TrafficPool>();
        GameObject& start = w.createObject("PoolStart");
        start.transform().setPosition({0.f, 2.5f, -40.f});
        pool->poolStartPos = &start;
        // This frame runs while the list is still empty, so the pool's start is over before the
        // cars are added. They are inactive, which marks them as free.
        g.frames(1);
        for (int i = 0; i < 6; ++i) {
            GameObject& car = w.createObject("Car " + std::to_string(i + 1), &o.transform());
            car.addComponent<PooledTrack>().trackSpeed = 10;
            car.setActive(false);
            pool->pooledObjects.emplace_back(&car);
        }
    }
    GameObject& car(int i) { return *pool->pooledObjects[static_cast<std::size_t>(i)].get(); }
    TrafficPool* pool;
};

TEST(CityTrafficTest, TheSharedInstanceIsTheScenesPool) {
    Conveyor c;
    EXPECT_EQ(TrafficPool::SharedInstance.get(), c.pool);
}

TEST(CityTrafficTest, AConveyorObjectPastTheEndReentersItsLaneWithTheOvershoot) {
    struct Case {
        float z;
        int speed;
        float reenters;
    };
    // Standing at 103; and 102.9 plus one frame of 1/60 s at 10 units a second.
    for (const Case k : {Case{103.f, 0, 3.f}, Case{102.9f, 10, 2.9f + 10.f / 60.f}}) {
        Conveyor c;
        GameObject& car = c.car(0);
        car.getComponent<PooledTrack>()->trackSpeed = k.speed;
        car.transform().setLocalPosition({7.f, 0.f, k.z});
        car.setActive(true);
        // Re-entry takes 100 off the distance: 103 becomes 3, and 102.9 + 0.1667 = 103.0667
        // becomes 3.0667. The lane's x is kept.
        c.g.frames(1);
        EXPECT_TRUE(car.activeSelf());
        EXPECT_NEAR(car.getComponent<PooledTrack>()->moveDelta, k.reenters, 1e-3f);
        EXPECT_NEAR(car.transform().localPosition().x, 7.f, 1e-4f);
        EXPECT_NEAR(car.transform().localPosition().y, 2.5f, 1e-4f);  // the start's height
        EXPECT_NEAR(car.transform().localPosition().z, k.reenters, 1e-3f);
    }
}

TEST(CityTrafficTest, ShootPlacesTheFirstFreeObjectAtTheStartOfTheLane) {
    Conveyor c;
    c.car(0).setActive(true);
    // The first argument ends up as z and the second as x; the height comes from the start object,
    // whose own z of -40 plays no part. Car 0 is active and so passed over.
    c.pool->Shoot(3.f, -4.f);
    EXPECT_TRUE(c.car(1).activeSelf());
    EXPECT_EQ(c.car(1).transform().localPosition(), glm::vec3(-4.f, 2.5f, 3.f));
    EXPECT_EQ(c.pool->GetPooledObject(), &c.car(2));
}

TEST(CityTrafficTest, InitialTracksWithFourFreeObjectsSetsFourOut) {
    Conveyor c;
    c.car(1).setActive(true);
    c.car(4).setActive(true);
    c.pool->InitialTracks();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(c.car(i).activeSelf()) << i;
    EXPECT_EQ(c.pool->GetPooledObject(), nullptr);
    // The free ones in list order, 50, 100, 150 and 200 along the world x axis; the last two calls find none.
    const int order[] = {0, 2, 3, 5};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(c.car(order[k]).transform().position().x, 50.f * static_cast<float>(k + 1), 1e-4f) << k;
    EXPECT_NEAR(c.car(1).transform().position().x, 0.f, 1e-4f);
}

TEST(CityTrafficTest, ThePoolCopiesItsTemplatesInTurnAndKeepsThemOff) {
    CityRig r;
    GameObject& o = r.g.world->createObject("Pool");
    auto& pool = o.addComponent<TrafficPool>();
    pool.objectsToPool = {AssetRef{"templates/city/Sedan.json"}, AssetRef{"templates/city/Taxi.json"}};
    pool.amountToPool = 5;
    // Templates and amount must be set before this frame, as the pool makes its copies at
    // start-up.
    r.g.frames(1);
    ASSERT_EQ(pool.pooledObjects.size(), 5u);
    const char* names[] = {"Sedan(Clone)", "Taxi(Clone)", "Sedan(Clone)", "Taxi(Clone)", "Sedan(Clone)"};
    for (std::size_t i = 0; i < 5; ++i) {
        const GameObject* copy = pool.pooledObjects[i].get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), names[i]);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &o.transform());
    }
    // Five turns through two templates use 0, 1, 0, 1, 0, which leaves 1 as the next.
    EXPECT_EQ(pool.temp, 1);
}

}  // namespace
}  // namespace bc::test
