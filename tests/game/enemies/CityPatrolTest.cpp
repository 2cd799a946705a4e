#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/RunCirclesNavMesh.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/game/enemies/CityRig.h"

namespace bc::test {
namespace {

// Two thugs with patrols: "Guard" loops three waypoints 1.5 m apart (each next one is in reach at once, so
// only the re-arm spaces the arrivals), "Walker" walks three waypoints 6 m apart once.
struct Patrols : CityRig {
    Patrols() : CityRig("CityPatrol.json") { g.frames(1); }
    RunCirclesNavMesh& patrol(const std::string& who) { return g.component<RunCirclesNavMesh>(who); }
    const Transform* target(const std::string& who) { return g.component<CharacterDriver>(who).target.get(); }
    const Transform* waypoint(const std::string& path) { return &g.object(path).transform(); }
    // Each change of the waypoint walked to, with the game time it came, over `seconds`.
    std::vector<std::pair<int, double>> arrivals(const std::string& who, double seconds) {
        std::vector<std::pair<int, double>> seen;
        RunCirclesNavMesh& p = patrol(who);
        int last = p.currentWaypoint;
        const double until = g.world->time().time() + seconds;
        while (g.world->time().time() < until) {
            steps(1);
            if (p.currentWaypoint != last) seen.emplace_back(p.currentWaypoint, g.world->time().time());
            last = p.currentWaypoint;
        }
        return seen;
    }
};

TEST(CityPatrolTest, ALoopingPatrolVisitsItsWaypointsInOrderTwoSecondsApart) {
    Patrols p;
    EXPECT_EQ(p.target("Guard"), p.waypoint("Route/W0"));
    EXPECT_FLOAT_EQ(p.g.component<NavMeshAgent>("Guard").speed, 1.5f);
    const auto seen = p.arrivals("Guard", 9.0);
    ASSERT_GE(seen.size(), 4u);
    const int order[] = {1, 2, 0, 1};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i].first, order[i]) << i;
    EXPECT_EQ(p.target("Guard"), p.waypoint("Route/W" + std::to_string(seen.back().first)));
    // It stands at waypoint 0 from the start, so the first arrival comes as soon as it has a path; every
    // next one is in reach at once too and waits for the re-arm.
    EXPECT_LT(seen[0].second, 0.2);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].second - seen[i - 1].second, 2.0 - 1e-6) << i;
        EXPECT_LE(seen[i].second - seen[i - 1].second, 2.1) << i;
    }
}

TEST(CityPatrolTest, AGuardWhoLostThePlayerStandsUntilIdleWatchAndThenStartsAgainAtWaypointZero) {
    Patrols p;
    p.arrivals("Guard", 4.5);
    EnemyAI_Alternate& guard = p.g.component<EnemyAI_Alternate>("Guard");
    guard.PlayerDetected();
    EXPECT_FALSE(p.patrol("Guard").enabled());
    guard.startRoutine("ResetDetection", guard.ResetDetection());  // the smoke bomb
    p.g.seconds(1.0);
    const int stood = p.patrol("Guard").currentWaypoint;
    const glm::vec3 at = p.g.object("Guard").transform().position();
    p.g.seconds(4.0);
    EXPECT_FALSE(p.patrol("Guard").enabled());
    EXPECT_EQ(p.patrol("Guard").currentWaypoint, stood);
    EXPECT_EQ(p.target("Guard"), nullptr);
    EXPECT_LT(glm::distance(p.g.object("Guard").transform().position(), at), 0.05f);

    guard.IdleWatch();
    EXPECT_TRUE(p.patrol("Guard").enabled());
    EXPECT_EQ(p.patrol("Guard").currentWaypoint, 0);
    EXPECT_EQ(p.target("Guard"), p.waypoint("Route/W0"));
    EXPECT_FLOAT_EQ(p.g.component<NavMeshAgent>("Guard").speed, 1.5f);
}

TEST(CityPatrolTest, APatrolWalkedOnceStaysAtTheLastWaypoint) {
    Patrols p;
    p.g.seconds(12.0);
    RunCirclesNavMesh& walker = p.patrol("Walker");
    EXPECT_FALSE(walker.enabled());
    EXPECT_EQ(walker.currentWaypoint, 2);
    EXPECT_EQ(p.target("Walker"), nullptr);
    EXPECT_TRUE(p.g.component<Rigidbody>("Walker").isKinematic);
    const glm::vec3 at = p.g.object("Walker").transform().position();
    EXPECT_LT(glm::distance(at, glm::vec3(-4.f, at.y, -4.f)), 1.2f);
    p.g.seconds(3.0);
    EXPECT_FALSE(walker.triggerHit);  // the re-arm ran to its end with the patrol off
}

TEST(CityPatrolTest, AllowStopSendsAOnceWalkerToTheStopWaypointAtItsNextArrival) {
    Patrols p;
    RunCirclesNavMesh& walker = p.patrol("Walker");
    walker.isStop(true);
    walker.SetStopPoint(0);
    p.g.seconds(1.0);  // the arrival at its first waypoint, where it stood
    EXPECT_FALSE(walker.enabled());
    EXPECT_EQ(p.target("Walker"), p.waypoint("FarRoute/F0"));
    p.g.seconds(6.0);
    const glm::vec3 at = p.g.object("Walker").transform().position();
    EXPECT_LT(glm::distance(at, glm::vec3(-10.f, at.y, -10.f)), 1.2f);
}

}  // namespace
}  // namespace bc::test
