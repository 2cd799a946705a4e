/*
 * Checks where a chase camera places itself: behind and above its car, closer in when a wall is in
 * the way, and on whichever target it was last given. The fixture adds a camera to a car rig and
 * hands it the car; each test then advances the world and reads where the camera went.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "CarRig.h"
#include "packages/vehicle/CarCamera.h"

namespace bc::test {
namespace {

struct Follow : CarRig {
    // The base CarRig is built before this member, so its world is ready to create the camera in.
    CarCamera& cam = world.createObject("CarCamera").addComponent<CarCamera>();
    Follow() { cam.SetTarget(car); }
};

TEST(CarCamera, SitsBehindAndAboveTheCarLookingAtIt) {
    Follow f;
    f.car->transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));  // nose to +x
    f.world.advance(0.1);
    const glm::vec3 car = f.car->transform().position();
    const glm::vec3 at = f.cam.transform().position();
    EXPECT_NEAR(at.x - car.x, -f.cam.distance, 0.1f);
    EXPECT_NEAR(at.y - car.y, f.cam.height, 0.1f);
    EXPECT_NEAR(at.z - car.z, 0.f, 0.1f);
    EXPECT_GT(glm::dot(f.cam.transform().forward(), glm::vec3(1, 0, 0)), 0.9f);
}

TEST(CarCamera, WallBehindPullsItInAtOnceAndItEasesOutWhenTheWallGoes) {
    Follow f;
    f.world.advance(0.1);
    GameObject& wall = f.world.createObject("Wall");
    // The box is 0.4 thick, so its near face stands at z = -3.5 + 0.2 = -3.3.
    wall.transform().setPosition({0.f, 2.f, -3.5f});
    wall.addComponent<BoxCollider>().size = {10.f, 6.f, 0.4f};
    f.world.advance(0.1);
    EXPECT_LT(f.cam.currentDistance(), 3.4f);
    EXPECT_GT(f.cam.transform().position().z, -3.3f);  // this side of the wall
    wall.setActive(false);
    f.world.frame(1.f / 60.f);
    EXPECT_LT(f.cam.currentDistance(), 3.6f);  // not back at once
    f.world.advance(2.0);
    // The full distance is the slanted line from the look height to the camera: 4 back and 3 up
    // would give 5.
    EXPECT_NEAR(f.cam.currentDistance(),
                glm::length(glm::vec2(f.cam.distance, f.cam.height - f.cam.lookHeight)), 1e-3f);
}

TEST(CarCamera, FollowsTheTargetItIsGivenAndDoesNothingWithout) {
    Follow f;
    GameObject& other = CarRig::makeCar(f.world, "Other", {40.f, 0.05f, 0.f});
    f.cam.SetTarget(&other);
    f.world.advance(0.1);
    EXPECT_NEAR(f.cam.transform().position().x, 40.f, 0.1f);
    f.cam.SetTarget(nullptr);
    const glm::vec3 stays = f.cam.transform().position();
    f.world.advance(0.1);
    EXPECT_EQ(f.cam.transform().position(), stays);
}

}  // namespace
}  // namespace bc::test
