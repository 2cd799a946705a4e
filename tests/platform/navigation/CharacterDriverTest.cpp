/*
 * Checks that a CharacterDriver sends the NavMeshAgent on its own object after a target transform.
 * The target's position becomes the agent's destination, and the navigation service then walks the
 * agent there frame by frame, so the tests move the target, advance the world and look at where
 * the runner stands. They also cover when the destination must not change (small moves of a far
 * target) and when the path must go (no target, or a destroyed one).
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/navigation/CharacterDriver.h"

namespace bc::test {
namespace {

// Members are initialised in the order they are declared, so runner must stay above driver, which
// is added to the runner's object. The base class has built the mesh by then, so the agent starts
// on it. The quarry stands 10 m from the runner, in front of the wall.
class Driver : public NavWorldTest {
  protected:
    Driver()
        : quarry(world.createObject("Quarry")),
          runner(agentAt({-15.f, 0.f, -15.f}, "Runner")),
          driver(runner.gameObject().addComponent<CharacterDriver>()) {
        quarry.transform().setPosition({-15.f, 0.f, -5.f});
        runner.stoppingDistance = 1.f;
    }
    GameObject& quarry;
    NavMeshAgent& runner;
    CharacterDriver& driver;
};

TEST_F(Driver, FollowsAMovingTargetAndStandsWithinTheStoppingDistance) {
    driver.setTarget(&quarry.transform());
    world.advance(4.0);
    EXPECT_LE(flatDistance(positionOf(runner), quarry.transform().position()),
              runner.stoppingDistance + 0.01f);
    // The quarry walks away along the open side of the wall at 2 m/s; the runner keeps up.
    for (int f = 0; f < 60 * 5; ++f) {
        // Over 300 frames this adds up to 10 m, from x = -15 to x = -5 at z = -5, so the wall
        // never comes between the two.
        quarry.transform().translate({2.f / 60.f, 0.f, 0.f}, Space::World);
        world.frame(1.f / 60.f);
    }
    EXPECT_LT(flatDistance(positionOf(runner), quarry.transform().position()), runner.stoppingDistance + 1.f);
    world.advance(2.0);
    const float gap = flatDistance(positionOf(runner), quarry.transform().position());
    EXPECT_LE(gap, runner.stoppingDistance + 0.01f);
    EXPECT_GT(gap, 0.5f) << "it stops short instead of walking into its target";
    EXPECT_LT(glm::length(runner.velocity()), 0.05f);
}

TEST_F(Driver, TargetBehindTheWallIsReachedAroundIt) {
    quarry.transform().setPosition({0.f, 0.f, 6.f});
    driver.target = &quarry.transform();  // as a scene file or game code sets it
    for (int f = 0; f < 60 * 12; ++f) {
        const glm::vec3 before = positionOf(runner);
        world.frame(1.f / 60.f);
        // Checked every frame, because a segment between two distant samples could miss a crossing
        // or cut a corner the runner really walked round.
        ASSERT_FALSE(Yard::crossesWall(before, positionOf(runner))) << "frame " << f;
    }
    EXPECT_LE(flatDistance(positionOf(runner), quarry.transform().position()),
              runner.stoppingDistance + 0.01f);
}

TEST_F(Driver, NoTargetOrAGoneOneStandsTheAgentStill) {
    struct Case {
        const char* what;
        void (*lose)(World& w, CharacterDriver& d, GameObject& quarry);
    };
    // The destroying case has to stay last: it leaves the fixture's quarry reference dangling, and
    // each round starts by using quarry again.
    const Case cases[] = {
        {"target cleared", [](World&, CharacterDriver& d, GameObject&) { d.setTarget(nullptr); }},
        {"target's object destroyed",
         [](World& w, CharacterDriver&, GameObject& q) { w.destroyImmediate(q); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.setTarget(&quarry.transform());
        world.advance(0.5);
        ASSERT_TRUE(runner.hasPath());
        c.lose(world, driver, quarry);
        // One frame is enough for the path to go. The second after it gives the runner time to
        // brake before its position is taken as the reference.
        world.advance(1.0 / 60.0);
        EXPECT_FALSE(runner.hasPath());
        world.advance(1.0);
        const glm::vec3 p = positionOf(runner);
        world.advance(1.0);
        EXPECT_LT(glm::distance(positionOf(runner), p), 1e-3f);
    }
}

TEST_F(Driver, SwitchedOffItLeavesTheAgentToItself) {
    driver.setTarget(&quarry.transform());
    world.advance(0.5);
    driver.setEnabled(false);
    // The target moves while the driver is off, so the runner must end at the old spot (-15, 0,
    // -5). Once the driver is on again, it has to pick up the new position without another
    // setTarget.
    quarry.transform().setPosition({15.f, 0.f, -15.f});
    world.advance(6.0);
    EXPECT_LE(flatDistance(positionOf(runner), {-15.f, 0.f, -5.f}), runner.stoppingDistance + 0.01f)
        << "it finished the path it had";
    driver.setEnabled(true);
    world.advance(10.0);
    EXPECT_LE(flatDistance(positionOf(runner), quarry.transform().position()),
              runner.stoppingDistance + 0.01f);
}

TEST_F(Driver, SmallMovesOfAFarTargetDoNotReplan) {
    quarry.transform().setPosition({15.f, 0.f, -15.f});
    driver.setTarget(&quarry.transform());
    world.advance(0.5);
    const glm::vec3 first = runner.destination();
    quarry.transform().translate({0.f, 0.f, 0.5f}, Space::World);  // a step, 30 m off
    world.advance(1.0 / 60.0);
    EXPECT_EQ(runner.destination(), first);
    // Together with the earlier step the target is now 4.5 m from where the destination was set,
    // which is enough for a new one even at this distance.
    quarry.transform().translate({0.f, 0.f, 4.f}, Space::World);  // a real move
    world.advance(1.0 / 60.0);
    EXPECT_NE(runner.destination(), first);
}

}  // namespace
}  // namespace bc::test
