/*
 * Checks how a car is carried along a path of waypoints: its speed, rounded corners, banking,
 * pausing, the end of an open path, paths that are too short, and the line that shows the curve.
 * One fixture builds the world, the waypoint objects, the path that refers to them and a car whose
 * follower points at that path. Tests adjust fields on it, step the world, and read back position,
 * distance and speed. Scene checks and the drawn line are reached through each component's type.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "packages/paths/PathTypes.h"
#include "packages/paths/WaypointFollower.h"
#include "packages/paths/WaypointPath.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneCheck.h"
#include "platform/scene/World.h"

namespace bc {
namespace {

// A square loop of 40 m sides (corners at x, z = 0 and 40) and a car on it.
struct Loop {
    explicit Loop(std::vector<glm::vec3> corners = {{0, 0, 0}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}},
                  bool loop = true) {
        registerPathTypes(registry);
        path = &w.createObject("Path").addComponent<WaypointPath>();
        path->loop = loop;
        for (const glm::vec3& c : corners) {
            GameObject& p = w.createObject("Waypoint");
            p.transform().setPosition(c);
            path->waypoints.emplace_back(&p.transform());
        }
        car = &w.createObject("Car");
        // Off the path on purpose: a car that is picked up leaves this place, and one without a
        // usable path can be seen to stay.
        car->transform().setPosition({-5.f, 0.f, -5.f});
        follower = &car->addComponent<WaypointFollower>();
        follower->path = path;
        follower->speed = 10.f;
        // Reaches the full 10 m/s in 0.1 s, so the start hardly affects the distances the tests
        // expect.
        follower->acceleration = 100.f;
    }
    glm::vec3 at() const { return car->transform().position(); }
    // Declared before the world, so it is destroyed after it.
    TypeRegistry registry;  // the package's scene checks
    World w;
    // The world owns the objects behind these three pointers, which are good only while w lives.
    WaypointPath* path;
    GameObject* car;
    WaypointFollower* follower;
};

TEST(WaypointFollower, DrivesAlongTheRoadAtItsSpeedOnTheStraight) {
    Loop l;
    l.w.frame(1.f / 60.f);
    // A closed path starts in the turn round its first waypoint.
    EXPECT_LE(glm::distance(l.at(), glm::vec3(0, 0, 0)), l.path->cornerRadius + 0.01f);
    l.w.advance(1.5);
    // Out of the turn and up the first side (+Z), on the line between the waypoints.
    EXPECT_NEAR(l.at().x, 0.f, 0.05f);
    EXPECT_GT(l.at().z, l.path->cornerRadius);
    // At 10 m/s, 1.5 s covers 15 m at most, counted from a start inside the turn.
    EXPECT_LT(l.at().z, l.path->cornerRadius + 15.f);
    EXPECT_GT(glm::dot(l.car->transform().forward(), glm::vec3(0, 0, 1)), 0.99f);
    const float before = l.follower->distance();
    l.w.advance(0.5);
    EXPECT_NEAR(l.follower->distance() - before, 5.f, 0.5f);
}

TEST(WaypointFollower, RoundsCornersSmoothlySlowerAndBanked) {
    Loop l;
    l.follower->maxBankAngle = 10.f;
    l.w.frame(1.f / 60.f);
    // Every frame's step stays short (no jump to a corner), and the heading never turns by much at once.
    glm::vec3 last = l.at();
    glm::vec3 lastForward = l.car->transform().forward();
    // Start values that the first frame replaces, whatever speed it reads.
    float slowest = 1e9f, fastest = 0.f, mostRoll = 0.f;
    for (int i = 0; i < 60 * 8; ++i) {
        l.w.frame(1.f / 60.f);
        const float step = glm::distance(last, l.at());
        // A frame at full speed covers 10 / 60 = 0.167 m; the rest is slack.
        EXPECT_LT(step, 10.f / 60.f + 0.02f);
        const glm::vec3 f = l.car->transform().forward();
        EXPECT_GT(glm::dot(f, lastForward), std::cos(glm::radians(8.f)));
        slowest = std::min(slowest, l.follower->currentSpeed());
        fastest = std::max(fastest, l.follower->currentSpeed());
        // The height of the unit right vector is the sine of the roll on this level road, which is
        // why the limits below are sines. The absolute value counts a lean to either side.
        mostRoll = std::max(mostRoll, std::abs(glm::dot(l.car->transform().right(), glm::vec3(0, 1, 0))));
        last = l.at();
        lastForward = f;
    }
    EXPECT_LT(slowest, 0.8f * fastest);  // braked for the corners
    EXPECT_GT(mostRoll, std::sin(glm::radians(1.f)));
    EXPECT_LE(mostRoll, std::sin(glm::radians(10.f)) + 1e-3f);
    // Eight seconds at up to 10 m/s round a 160 m loop: past the second corner.
    EXPECT_GT(l.at().x, 20.f);
}

TEST(WaypointFollower, PauseHoldsItWhereItIsAndResumeGoesOnFromThere) {
    Loop l;
    l.w.advance(0.5);
    l.follower->Pause();
    const glm::vec3 held = l.at();
    const float distance = l.follower->distance();
    l.w.advance(2.0);
    EXPECT_EQ(l.at(), held);
    EXPECT_EQ(l.follower->distance(), distance);
    l.follower->Resume();
    l.w.advance(0.5);
    EXPECT_GT(l.follower->distance(), distance + 1.f);
    // Half a second adds 5 m at most. Making up for the 2 s pause would add some 20 m more and
    // fail here.
    EXPECT_LT(l.follower->distance(), distance + 5.5f);
}

TEST(WaypointFollower, AnOpenPathEndsAtItsLastWaypoint) {
    Loop l({{0, 0, 0}, {0, 0, 20}}, false);
    // Time for 50 m on a 20 m path, so the car must have stopped at the end and not gone round
    // again.
    l.w.advance(5.0);
    EXPECT_NEAR(glm::distance(l.at(), glm::vec3(0, 0, 20)), 0.f, 0.01f);
    EXPECT_EQ(l.follower->currentSpeed(), 0.f);
}

TEST(WaypointFollower, APathOfFewerThanTwoWaypointsIsReportedAndTheFollowerStaysPut) {
    for (std::size_t count : {0u, 1u}) {
        // Makes count copies of one point, so the path gets no waypoint or a single one.
        std::vector<glm::vec3> corners(count, glm::vec3(3, 0, 3));
        Loop l(corners);
        ASSERT_FALSE(l.path->type().sceneChecks.empty());
        // The check returns a text when something is wrong and nothing otherwise. The index relies
        // on the waypoint count being the first check registered for the type.
        const auto fault = l.path->type().sceneChecks[0](*l.path);
        ASSERT_TRUE(fault.has_value()) << count;
        EXPECT_NE(fault->find("at least two"), std::string::npos) << *fault;
        l.w.advance(1.0);
        EXPECT_EQ(l.at(), glm::vec3(-5.f, 0.f, -5.f)) << count;
    }
    // The usual four corners must pass the same check, so it does not simply report every path.
    Loop good;
    EXPECT_FALSE(good.path->type().sceneChecks[0](*good.path).has_value());
}

TEST(WaypointFollower, ThePathAndItsFollowersShowTheCurveAsALine) {
    Loop l;
    for (const Component* c :
         {static_cast<const Component*>(l.path), static_cast<const Component*>(l.follower)}) {
        std::vector<GizmoLine> lines;
        ASSERT_NE(c->type().gizmo, nullptr);
        c->type().gizmo(*c, lines);
        const std::vector<glm::vec3>& points = l.path->curve().samples();
        // A run of n samples is joined by n - 1 lines.
        ASSERT_EQ(lines.size(), points.size() - 1);
        // Joined end to end, round the loop and back to where it began, near every waypoint.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i].to, lines[i + 1].from);
        EXPECT_EQ(lines.back().to, lines.front().from);
        for (const Handle<Transform>& w : l.path->waypoints) {
            float nearest = 1e9f;
            for (const GizmoLine& line : lines)
                nearest = std::min(nearest, glm::distance(line.from, w->position()));
            // The curve cuts the corner and need not touch the waypoint, so the allowed gap is a
            // share of the corner radius, not zero.
            EXPECT_LT(nearest, l.path->cornerRadius * 0.6f);
        }
    }
}

}  // namespace
}  // namespace bc
