/*
 * Checks how NavMeshAgent components walk on the yard's mesh. A destination is handed to the crowd
 * of the navigation service, which finds the path and moves the agent, and the agent writes the
 * result to its transform as the world advances. A path is therefore not there at once, and tests
 * that need it run some frames first. The tests cover stopping, turning, avoidance, warping and
 * waiting in a crowd, as well as agents that are switched off or have no mesh or service. Those
 * that need another setup build their own World beside the fixture's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "NavFixture.h"

namespace bc::test {
namespace {

using Agents = NavWorldTest;

TEST_F(Agents, WalkAroundTheWallAndStopWithinTheStoppingDistance) {
    // The straight line is about 13.3 m and passes through the wall. The way round the end at x =
    // 10 is about 23 m, so asking for more than 16.3 m below tells the two apart.
    const glm::vec3 start(2.f, 0.f, -6.f), goal(-1.f, 0.f, 7.f);
    for (const float stop : {0.f, 0.5f, 1.5f, 3.f}) {
        NavMeshAgent& a = agentAt(start);
        a.stoppingDistance = stop;
        EXPECT_EQ(a.remainingDistance(), 0.f) << "no destination yet";
        ASSERT_TRUE(a.setDestination(goal));
        for (int f = 0; f < 10 && a.pathPending(); ++f)  // the crowd's next step finds the path
            world.frame(1.f / 60.f);
        ASSERT_TRUE(a.hasPath());
        std::vector<float> remaining{a.remainingDistance()};
        // 14 s at 3.5 m/s is enough for about 48 m, twice the way round, so the agent has long
        // been standing when the final checks run.
        for (int second = 0; second < 14; ++second) {
            const glm::vec3 before = positionOf(a);
            world.advance(1.0);
            EXPECT_FALSE(Yard::crossesWall(before, positionOf(a)))
                << "stop " << stop << ", second " << second;
            remaining.push_back(a.remainingDistance());
        }
        // Longer than the straight line: it goes round the wall.
        EXPECT_GT(remaining.front(), glm::distance(start, goal) + 3.f) << "stop " << stop;
        // The distance has to shrink each second only until the agent is within the stopping
        // distance. After that it stands, and equal readings are right.
        for (std::size_t i = 1; i < remaining.size() && remaining[i - 1] > stop + 0.05f; ++i)
            EXPECT_LT(remaining[i], remaining[i - 1]) << "stop " << stop << ", second " << i;
        EXPECT_LE(remaining.back(), std::max(stop, 0.05f)) << "stop " << stop;
        EXPECT_LE(flatDistance(positionOf(a), goal), std::max(stop, 0.05f) + 0.01f) << "stop " << stop;
        // The lower bound grows with the stopping distance: for 1.5 the agent must stay at least
        // 0.9 m away, and for 0 the check asks nothing.
        EXPECT_GE(flatDistance(positionOf(a), goal), stop * 0.6f) << "stop " << stop << ": it stops short";
        EXPECT_LT(glm::length(a.velocity()), 0.05f) << "stop " << stop << ": it stands still";
        EXPECT_TRUE(a.hasPath());
        // The next agent starts from the same point and walks to the same goal, so this one has to
        // leave the crowd or it would be in the way.
        a.gameObject().setActive(false);
    }
}

TEST_F(Agents, MovesAndTurnsItsTransformByGameTime) {
    NavMeshAgent& a = agentAt({-15.f, 0.f, -10.f});
    ASSERT_TRUE(a.setDestination({15.f, 0.f, -10.f}));
    world.advance(3.0);
    const glm::vec3 p = positionOf(a);
    // Reaching 3.5 m/s at 8 m/s² takes about 0.44 s and costs some 0.77 m, so after 3 s the walker
    // should be near x = -5.3. The bounds are -8 and -4.49.
    EXPECT_GT(p.x, -15.f + 3.5f * 2.f) << "at up to 3.5 m/s, after speeding up at 8 m/s²";
    EXPECT_LT(p.x, -15.f + 3.5f * 3.f + 0.01f);
    EXPECT_NEAR(a.velocity().x, a.speed, 0.05f);
    EXPECT_GT(a.transform().forward().x, 0.99f) << "faces where it walks";

    world.time().setTimeScale(0.f);
    world.advance(1.0);
    EXPECT_EQ(positionOf(a), p) << "no game time, no walking";
    world.time().setTimeScale(1.f);

    a.updatePosition = false;
    world.advance(0.5);
    EXPECT_EQ(positionOf(a), p) << "the agent walks on, its object stays";
}

TEST_F(Agents, BetweenTheCrowdsStepsAgentsGoOnEveryFrame) {
    // The crowd steps at 30 Hz; at 60 frames a second the walker still moves every frame, as far each
    // time, and ends about where a crowd stepping every frame puts it.
    const auto walk = [&](float rate, std::vector<float>* steps) {
        // Each run has a world and service of its own, so the two step rates cannot affect each
        // other. The service is declared after the world it refers to and is therefore destroyed
        // before it.
        World w;
        NavigationService service(w);
        EXPECT_TRUE(service.build("", [](NavMeshGeometry& g) { g = Yard::geometry(); }));
        service.crowd().setStepRate(rate);
        GameObject& o = w.createObject("Walker");
        o.transform().setPosition({-15.f, 0.f, -10.f});
        NavMeshAgent& a = o.addComponent<NavMeshAgent>();
        EXPECT_TRUE(a.setDestination({15.f, 0.f, -10.f}));
        w.advance(1.5);  // up to speed
        for (int f = 0; f < 60; ++f) {
            const glm::vec3 before = o.transform().position();
            w.frame(1.f / 60.f);
            if (steps) steps->push_back(glm::distance(before, o.transform().position()));
        }
        return o.transform().position();
    };
    std::vector<float> steps;
    const glm::vec3 coasting = walk(AgentCrowd::kStepRate, &steps);
    const glm::vec3 everyFrame = walk(0.f, nullptr);
    // A frame's walk is 3.5 / 60, about 0.058 m, and may be off by a tenth. A walker that moved
    // only on the crowd's steps would alternate between 0 and about 0.117 m and fail, though its
    // average speed would be right.
    for (std::size_t f = 0; f < steps.size(); ++f)
        EXPECT_NEAR(steps[f], 3.5f / 60.f, 0.1f * 3.5f / 60.f) << "frame " << f;
    // Within a few frames' walk: the path comes back from the crowd's search a step or two later.
    EXPECT_LT(glm::distance(coasting, everyFrame), 4.f * 3.5f / 60.f);
}

TEST_F(Agents, TurnsNoFasterThanItsAngularSpeed) {
    NavMeshAgent& a = agentAt({-15.f, 0.f, -10.f});
    a.angularSpeed = 90.f;
    a.transform().setEulerAngles({0.f, 180.f, 0.f});  // facing away from the goal
    ASSERT_TRUE(a.setDestination({15.f, 0.f, -10.f}));
    world.advance(0.5);
    const float yaw = a.transform().eulerAngles().y;
    // The turn goes from yaw 180 to 90. After 0.5 s the yaw can be no lower than 135, still 45°
    // off, and the bound of 30 leaves some room.
    EXPECT_GT(std::abs(yaw - 90.f), 30.f) << "half a second at 90°/s turns at most 45° of the 90° needed";
    world.advance(2.0);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90.f, 1.f);
}

TEST_F(Agents, DestinationOffTheMeshLeadsToTheNearestReachablePoint) {
    const float r = NavMeshBuildSettings{}.agentRadius;
    struct Case {
        const char* what;
        glm::vec3 destination;
        glm::vec3 expected;  // seen from above
        float tolerance;
    };
    // The expected points lie one agent radius r from the obstacle or edge, since that is as near
    // as the agent's centre can get. For the shed that is z = 12 - 2 - r on its south side, and
    // for the ground's edge x = 20 - r.
    const Case cases[] = {
        {"inside the shed", Yard::kShed + glm::vec3(0.f, 0.5f, -1.f),
         Yard::kShed - glm::vec3(0.f, 0.f, Yard::kShedHalf + r), 0.3f},
        {"on the shed's roof", Yard::kShed + glm::vec3(0.f, Yard::kShedHeight, -1.f),
         Yard::kShed - glm::vec3(0.f, 0.f, Yard::kShedHalf + r), 0.6f},
        {"beyond the ground's edge", {Yard::kHalf + 8.f, 0.f, 5.f}, {Yard::kHalf - r, 0.f, 5.f}, 0.3f},
    };
    for (const Case& c : cases) {
        NavMeshAgent& a = agentAt({12.f, 0.f, 3.f});
        ASSERT_TRUE(a.setDestination(c.destination)) << c.what;
        world.advance(8.0);
        EXPECT_LT(flatDistance(positionOf(a), c.expected), c.tolerance) << c.what;
        EXPECT_LT(positionOf(a).y, 0.2f) << c.what << ": on the ground";
        // The remaining distance is measured to the reachable end of the path, not to the point
        // that was asked for, which may be metres away.
        EXPECT_LT(a.remainingDistance(), 0.1f) << c.what << ": its path ends where it stands";
        a.gameObject().setActive(false);
    }
}

TEST_F(Agents, TwoAgentsCrossingKeepApart) {
    NavMeshAgent& a = agentAt({-8.f, 0.f, -10.f}, "A");
    NavMeshAgent& b = agentAt({8.f, 0.f, -10.f}, "B");
    ASSERT_TRUE(a.setDestination({8.f, 0.f, -10.f}));
    ASSERT_TRUE(b.setDestination({-8.f, 0.f, -10.f}));
    float closest = 1e9f;
    for (int f = 0; f < 60 * 10; ++f) {
        world.frame(1.f / 60.f);
        // Sampled every frame, because the two close in at up to 7 m/s, or about 0.12 m a frame,
        // and a coarser check could miss the closest moment. Walking straight through each other
        // would bring this to about 0.
        closest = std::min(closest, flatDistance(positionOf(a), positionOf(b)));
    }
    EXPECT_GT(closest, 0.9f * (a.radius + b.radius)) << "they step round each other";
    EXPECT_LT(flatDistance(positionOf(a), {8.f, 0.f, -10.f}), 0.3f);
    EXPECT_LT(flatDistance(positionOf(b), {-8.f, 0.f, -10.f}), 0.3f);
}

TEST_F(Agents, SwitchedOffItLeavesTheCrowdAndStays) {
    NavMeshAgent& a = agentAt({-15.f, 0.f, -10.f});
    NavMeshAgent& blocker = agentAt({-5.f, 0.f, -10.f}, "Blocker");
    ASSERT_TRUE(a.setDestination({15.f, 0.f, -10.f}));
    world.advance(1.0);
    // Both agents are switched off, which is why the crowd has to count 0 below. With the blocker
    // gone too, nothing else in the crowd could push or stop a.
    blocker.setEnabled(false);
    a.setEnabled(false);
    const glm::vec3 p = positionOf(a);
    EXPECT_EQ(a.velocity(), glm::vec3(0.f));
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.f);
    // A destination given while the agent is off is refused and not kept for later, so the agent
    // has no path when it comes back on.
    EXPECT_FALSE(a.setDestination({0.f, 0.f, -15.f}));
    world.advance(2.0);
    EXPECT_EQ(positionOf(a), p);
    EXPECT_EQ(nav.crowd().agentCount(), 0u);

    a.setEnabled(true);  // back on: where it stood, with no path
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
    world.advance(1.0);
    EXPECT_LT(glm::distance(positionOf(a), p), 1e-3f);
}

TEST_F(Agents, StoppedAgentBrakesAndKeepsItsPath) {
    NavMeshAgent& a = agentAt({-15.f, 0.f, -10.f});
    ASSERT_TRUE(a.setDestination({15.f, 0.f, -10.f}));
    world.advance(2.0);
    a.isStopped = true;
    // Braking from 3.5 m/s takes well under a second, so p is taken once the agent has come to
    // rest.
    world.advance(1.0);
    const glm::vec3 p = positionOf(a);
    world.advance(1.0);
    EXPECT_LT(glm::distance(positionOf(a), p), 1e-3f);
    EXPECT_TRUE(a.hasPath());
    // No new setDestination follows: clearing the flag alone has to set the agent walking again on
    // the path it kept.
    a.isStopped = false;
    world.advance(1.0);
    EXPECT_GT(positionOf(a).x, p.x + 1.f);
}

TEST_F(Agents, ResetPathStandsItStill) {
    NavMeshAgent& a = agentAt({-15.f, 0.f, -10.f});
    ASSERT_TRUE(a.setDestination({15.f, 0.f, -10.f}));
    world.advance(2.0);
    a.resetPath();
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.f);
    // The path is gone at once, but the agent may still be slowing down, so its position is
    // compared only after a second.
    world.advance(1.0);
    const glm::vec3 p = positionOf(a);
    world.advance(1.0);
    EXPECT_LT(glm::distance(positionOf(a), p), 1e-3f);
}

TEST_F(Agents, WarpAndMovedTransformsPutTheAgentThere) {
    NavMeshAgent& a = agentAt({-15.f, 0.f, -10.f});
    ASSERT_TRUE(a.setDestination({-15.f, 0.f, 10.f}));
    world.advance(0.5);
    ASSERT_TRUE(a.warp({15.f, 0.f, -10.f}));
    EXPECT_LT(flatDistance(positionOf(a), {15.f, 0.f, -10.f}), 1e-3f);
    // The straight line from the new place to the goal runs through the wall, so the way round is
    // about 38 m. 12 s at 3.5 m/s allows for some 41 m, which leaves little to spare if the speed
    // or the places change.
    world.advance(12.0);
    EXPECT_LT(flatDistance(positionOf(a), {-15.f, 0.f, 10.f}), 0.1f) << "its destination stays";

    a.transform().setPosition({15.f, 0.f, 15.f});  // by hand, far
    // In 0.1 s the agent walks at most 0.35 m, so staying within 0.5 m shows that it took over the
    // new place and was not drawn back to the old one, some 30 m away.
    world.advance(0.1);
    EXPECT_LT(flatDistance(positionOf(a), {15.f, 0.f, 15.f}), 0.5f) << "it walks on from where it was put";
    EXPECT_FALSE(a.warp({60.f, 0.f, 0.f})) << "no mesh there";
}

TEST_F(Agents, AgentsBeforeTheMeshStandUntilItComes) {
    World w;
    NavigationService late(w);
    GameObject& o = w.createObject("Early");
    o.transform().setPosition({-15.f, 0.f, -10.f});
    NavMeshAgent& a = o.addComponent<NavMeshAgent>();
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({0.f, 0.f, -10.f}));
    w.advance(0.5);
    // Building the mesh has to take in agents that are already waiting: a is on it right away,
    // with no frame in between. The destination refused earlier was not stored, so it has to be
    // given again.
    ASSERT_TRUE(late.build("", [](NavMeshGeometry& g) { g = Yard::geometry(); }));
    EXPECT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.setDestination({0.f, 0.f, -10.f}));
    w.advance(6.0);
    EXPECT_LT(flatDistance(a.transform().position(), {0.f, 0.f, -10.f}), 0.1f);
}

TEST_F(Agents, WithoutAServiceEverythingIsIdle) {
    // This world hides nothing from the fixture's service but has none of its own, so each call
    // has to cope with finding no service.
    World w;
    GameObject& o = w.createObject("Alone");
    NavMeshAgent& a = o.addComponent<NavMeshAgent>();
    EXPECT_FALSE(a.setDestination({1.f, 0.f, 1.f}));
    EXPECT_FALSE(a.warp({1.f, 0.f, 1.f}));
    a.resetPath();
    w.advance(0.5);
    EXPECT_EQ(o.transform().position(), glm::vec3(0.f));
    EXPECT_EQ(a.remainingDistance(), 0.f);
    EXPECT_FALSE(a.hasPath());
}

TEST_F(Agents, ACrowdRoundOneGoalWaitsItsTurnAndMovesUpWhenTheFrontLeaves) {
    // Forty walkers from two rings 6 and 9 m out, all for the same spot south of the wall.
    const glm::vec3 goal(0.f, 0.f, -10.f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        // There are 20 places to a ring, 18° apart. From i = 20 the angle runs past a full turn
        // and meets the same directions again, so walker 25 starts straight behind walker 5, 9 m
        // out instead of 6.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 20.f;
        const float out = i < 20 ? 6.f : 9.f;
        NavMeshAgent& a = agentAt(goal + out * glm::vec3(std::cos(angle), 0.f, std::sin(angle)));
        a.stoppingDistance = 0.5f;
        ASSERT_TRUE(a.setDestination(goal));
        agents.push_back(&a);
    }
    world.advance(12.0);
    // Those that cannot get nearer stand and wait instead of pushing on.
    int waiting = 0;
    float nearest = 1e9f;
    for (NavMeshAgent* a : agents) {
        const float d = flatDistance(positionOf(*a), goal);
        nearest = std::min(nearest, d);
        // The condition counts as 0 or 1. A walker waits when it is more than 1 m from the goal
        // (0.5 + 0.5) and practically still.
        waiting += d > a->stoppingDistance + 0.5f && glm::length(a->velocity()) < 0.05f;
    }
    EXPECT_GE(waiting, 10);
    EXPECT_LT(nearest, 0.5f + 0.05f) << "the first ones there stand at the goal";

    // The ones at the front leave: those waiting behind move up.
    std::vector<NavMeshAgent*> left;
    for (NavMeshAgent* a : agents)
        if (flatDistance(positionOf(*a), goal) < 1.5f)
            a->gameObject().setActive(false);
        else
            left.push_back(a);
    // With nobody left, nearest would stay at 1e9 and the last check would fail for the wrong
    // reason.
    ASSERT_FALSE(left.empty());
    world.advance(6.0);
    nearest = 1e9f;
    for (NavMeshAgent* a : left)
        nearest = std::min(nearest, flatDistance(positionOf(*a), goal));
    EXPECT_LT(nearest, 0.5f + 0.05f);
}

TEST_F(Agents, CrowdGrowsPastItsFirstCapacity) {
    // More than twice the first capacity, so a single doubling would not be enough to hold them
    // all.
    const int n = AgentCrowd::kInitialCapacity * 2 + 5;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        // Rows of 12, 3 m apart in x and 2.5 m in z: walker 13 stands at (-15, 0, -15.5). Each
        // goal is 1.5 m ahead, short of the next row, so the walkers do not get in each other's
        // way.
        NavMeshAgent& a = agentAt(
            {-18.f + static_cast<float>(i % 12) * 3.f, 0.f, -18.f + static_cast<float>(i / 12) * 2.5f});
        // Destinations are given while agents are still being added, so the early ones already
        // have a goal when the crowd grows and would lose it if growth did not carry it over.
        ASSERT_TRUE(a.setDestination(positionOf(a) + glm::vec3(0.f, 0.f, 1.5f))) << i;
        agents.push_back(&a);
    }
    EXPECT_GE(nav.crowd().capacity(), n);
    world.advance(3.0);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(agents[static_cast<std::size_t>(i)]->isOnNavMesh()) << i;
    int arrived = 0;
    for (NavMeshAgent* a : agents)
        arrived += a->remainingDistance() < 0.2f;
    EXPECT_EQ(arrived, n) << "every agent kept its destination through the growth";
}

}  // namespace
}  // namespace bc::test
