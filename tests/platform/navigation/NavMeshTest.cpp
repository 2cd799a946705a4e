/*
 * Runs path, nearest-point and ray queries against one mesh built from the Yard, then saves and
 * reloads that mesh, then checks what a build refuses and which inputs change its result. The
 * query tests share the mesh through a static pointer, set before the first of them and deleted
 * after the last, so they may query it but not alter it. The build tests make meshes of their own.
 * Expected positions come from the Yard's constants and the agent's radius, so changing the Yard
 * moves them too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavFixture.h"
#include "platform/navigation/NavMesh.h"

namespace bc::test {
namespace {

class NavMeshQueries : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // release() takes the mesh out of its smart pointer. From here the raw static pointer is
        // the owner, and TearDownTestSuite has to delete it.
        mesh = NavMesh::buildFromTriangles(Yard::geometry(), NavMeshBuildSettings{}, &error).release();
        ASSERT_NE(mesh, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete mesh;
        mesh = nullptr;
    }
    static NavMesh* mesh;
};
NavMesh* NavMeshQueries::mesh = nullptr;

TEST_F(NavMeshQueries, PathAcrossTheWallBendsAroundItsEnd) {
    const glm::vec3 from(2.f, 0.f, -6.f), to(-1.f, 0.f, 7.f);
    std::vector<glm::vec3> corners;
    // Starts as the opposite of what is expected, so the check below also shows that findPath
    // writes the flag.
    bool partial = true;
    ASSERT_TRUE(mesh->findPath(from, to, corners, NavMesh::kDefaultExtents, &partial));
    EXPECT_FALSE(partial);
    // Three corners are the least a bent path can have: the start, one bend and the goal.
    ASSERT_GE(corners.size(), 3u) << "a straight line would go through the wall";
    EXPECT_NEAR(corners.front().x, from.x, 1e-3f);
    EXPECT_NEAR(corners.back().z, to.z, 1e-3f);
    bool passesAnEnd = false;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        EXPECT_FALSE(Yard::crossesWall(corners[i - 1], corners[i])) << "leg " << i;
        // The wall lies along z = 0, so |z| < 1 picks corners beside it and |x| >= kWallEnd puts
        // them at or past an end. One such corner is enough, whichever end the path takes.
        passesAnEnd |= std::abs(corners[i].x) >= Yard::kWallEnd && std::abs(corners[i].z) < 1.f;
    }
    EXPECT_TRUE(passesAnEnd) << "one corner rounds an end of the wall, clear of it by the agent's radius";
}

TEST_F(NavMeshQueries, OpenGroundGivesTheStraightLine) {
    std::vector<glm::vec3> corners;
    // Both points are on the negative z side of the wall, so nothing forces a bend and the corners
    // are just start and goal.
    ASSERT_TRUE(mesh->findPath({-5.f, 0.f, -5.f}, {5.f, 0.f, -15.f}, corners));
    EXPECT_EQ(corners.size(), 2u);
}

TEST_F(NavMeshQueries, PathWithAnEndOffTheMeshFailsAndLeavesTheOutputAlone) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
    };
    // One end at a time is out of reach, sideways or in height, while the other stands on the
    // ground. A lookup that ignored height would pass the first two cases and fail the last two.
    const Case cases[] = {
        {"start far outside the ground", {60.f, 0.f, 0.f}, {0.f, 0.f, -5.f}},
        {"end far outside the ground", {0.f, 0.f, -5.f}, {0.f, 0.f, -60.f}},
        {"end high in the air", {0.f, 0.f, -5.f}, {0.f, 30.f, -5.f}},
        {"start far below the ground", {0.f, -10.f, -5.f}, {0.f, 0.f, 5.f}},
    };
    for (const Case& c : cases) {
        // A marker no path here could contain. It must survive, so findPath may not clear or fill
        // the list before it knows that it succeeds.
        std::vector<glm::vec3> corners = {{7.f, 7.f, 7.f}};
        EXPECT_FALSE(mesh->findPath(c.from, c.to, corners)) << c.what;
        ASSERT_EQ(corners.size(), 1u) << c.what;
        EXPECT_EQ(corners[0], glm::vec3(7.f)) << c.what;
    }
}

TEST_F(NavMeshQueries, UnreachableGoalEndsAtTheNearestReachablePoint) {
    // The shed's roof is mesh too, but nothing climbs 3 m.
    std::vector<glm::vec3> corners;
    bool partial = false;
    // findPath returns true although the roof is not reached; the partial flag is what tells a
    // caller the path ends short of the goal.
    ASSERT_TRUE(mesh->findPath({12.f, 0.f, 4.f}, Yard::kShed + glm::vec3(0.f, Yard::kShedHeight, 0.f),
                               corners, NavMesh::kDefaultExtents, &partial));
    EXPECT_TRUE(partial);
    EXPECT_LT(corners.back().y, 0.5f) << "the path stays on the ground";
    // Measured from above, since the goal is on the roof and the path ends on the ground. The mesh
    // keeps the agent's radius away from the shed, so the end lies about half the shed's width
    // plus that radius from its centre.
    const float fromShed =
        glm::length(glm::vec2(corners.back().x - Yard::kShed.x, corners.back().z - Yard::kShed.z));
    EXPECT_NEAR(fromShed, Yard::kShedHalf + NavMeshBuildSettings{}.agentRadius, 0.5f);
}

TEST_F(NavMeshQueries, NearestPointAndOnMesh) {
    const float r = NavMeshBuildSettings{}.agentRadius;
    struct Case {
        const char* what;
        glm::vec3 p;
        bool onMesh;
        bool found;           // within the default extents
        glm::vec3 nearestXZ;  // where the nearest point lies, seen from above
    };
    // The wall case starts nearer to the wall than the mesh reaches, so it is off the mesh yet has
    // a near point, pushed out to -kWallHalfThick - r. The edge case is pulled inward the same
    // way, from kHalf + 1 to kHalf - r.
    const Case cases[] = {
        {"open ground", {3.f, 0.f, -4.f}, true, true, {3.f, 0.f, -4.f}},
        {"a little above the ground", {3.f, 0.3f, -4.f}, true, true, {3.f, 0.f, -4.f}},
        {"hugging the wall", {3.f, 0.f, -0.3f}, false, true, {3.f, 0.f, -Yard::kWallHalfThick - r}},
        {"past the ground's edge", {Yard::kHalf + 1.f, 0.f, 5.f}, false, true, {Yard::kHalf - r, 0.f, 5.f}},
        {"far in the air", {3.f, 10.f, -4.f}, false, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mesh->isOnMesh(c.p), c.onMesh) << c.what;
        // Another marker: when nothing is found, nearestPoint must leave the output as it was.
        glm::vec3 out(-99.f);
        ASSERT_EQ(mesh->nearestPoint(c.p, out), c.found) << c.what;
        if (!c.found) {
            EXPECT_EQ(out, glm::vec3(-99.f)) << c.what;
            continue;
        }
        EXPECT_NEAR(out.x, c.nearestXZ.x, 0.21f) << c.what;
        EXPECT_NEAR(out.z, c.nearestXZ.z, 0.21f) << c.what;
        EXPECT_NEAR(out.y, 0.f, 0.2f) << c.what;
    }
}

TEST_F(NavMeshQueries, RaycastStopsAtTheWallAndRunsFreeElsewhere) {
    NavMeshHit hit;
    // True means the ray was stopped. It starts 6 m from the wall's middle line, so the free
    // distance is 6 less half the wall's thickness and the agent's radius.
    EXPECT_TRUE(mesh->raycast({0.f, 0.f, -6.f}, {0.f, 0.f, 6.f}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, -Yard::kWallHalfThick - NavMeshBuildSettings{}.agentRadius, 0.21f);
    EXPECT_NEAR(hit.distance, 6.f - Yard::kWallHalfThick - NavMeshBuildSettings{}.agentRadius, 0.21f);
    EXPECT_LT(hit.normal.z, -0.9f) << "the wall's edge faces back toward the start";

    // The same hit object is used again, so the values of the first ray must be overwritten: no
    // hit, the full end point and the whole length of 12.
    EXPECT_FALSE(mesh->raycast({-15.f, 0.f, -6.f}, {-15.f, 0.f, 6.f}, hit)) << "past the wall's end";
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.z, 6.f, 1e-3f);
    EXPECT_NEAR(hit.distance, 12.f, 1e-3f);

    EXPECT_TRUE(mesh->raycast({60.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, hit))
        << "a start off the mesh is stopped at once";
    EXPECT_EQ(hit.distance, 0.f);
}

TEST_F(NavMeshQueries, SerialisedMeshAnswersAlike) {
    // Equal counts alone could hide a difference, so both meshes also answer the same path, and
    // the corners are compared exactly, without a tolerance.
    const std::vector<std::uint8_t> bytes = mesh->serialize();
    std::string error;
    auto copy = NavMesh::deserialize(bytes, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->tileCount(), mesh->tileCount());
    EXPECT_EQ(copy->polygonCount(), mesh->polygonCount());
    EXPECT_EQ(copy->settings().hash(), mesh->settings().hash());
    std::vector<glm::vec3> a, b;
    ASSERT_TRUE(mesh->findPath({2.f, 0.f, -6.f}, {-1.f, 0.f, 7.f}, a));
    ASSERT_TRUE(copy->findPath({2.f, 0.f, -6.f}, {-1.f, 0.f, 7.f}, b));
    EXPECT_EQ(a, b);
}

TEST_F(NavMeshQueries, DamagedBlobIsRefused) {
    const std::vector<std::uint8_t> good = mesh->serialize();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    auto flipped = good;
    // Flips one bit in the middle. The length and the first bytes stay right, so neither of them
    // gives the damage away.
    flipped[flipped.size() / 2] ^= 0x40;
    cases.push_back({"a byte changed", flipped});
    auto header = good;
    // XOR with 1 changes the byte whatever its value was.
    header[0] ^= 1;
    cases.push_back({"another format", header});
    for (const Case& c : cases) {
        // A new string per case, so a message left by an earlier case cannot satisfy the check.
        std::string error;
        EXPECT_EQ(NavMesh::deserialize(c.bytes, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(NavMeshBuild, BadGeometryIsRefusedWithAReason) {
    const std::vector<glm::vec3> quad = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    // All four points have x = 0, so both triangles stand upright: well-formed geometry with no
    // ground on it.
    const std::vector<glm::vec3> cliff = {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}};
    struct Case {
        const char* what;
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        // A piece of the expected message. Rewording an error in the builder can break this test.
        const char* says;
    };
    const Case cases[] = {
        {"no triangles", quad, {}, "whole triangles"},
        {"a broken triangle", quad, {0, 1, 2, 0}, "whole triangles"},
        {"an index past the vertices", quad, {0, 1, 7}, "outside"},
        {"a negative index", quad, {0, -1, 2}, "outside"},
        {"only walls", cliff, {0, 1, 2, 0, 2, 3}, "walkable"},
        {"a vertex not a number", {{0, 0, 0}, {0, 0, 10}, {NAN, 0, 10}}, {0, 1, 2}, "finite"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(NavMesh::buildFromTriangles(c.vertices, c.indices, {}, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST(NavMeshBuild, WindingDoesNotMatterAndThreadsDoNotChangeTheMesh) {
    NavMeshGeometry up = Yard::geometry();
    NavMeshGeometry down = up;
    // Swapping the last two indices turns (0, 1, 2) into (0, 2, 1): the triangle faces the other
    // way, while its corners and its place in the list stay.
    for (std::size_t i = 0; i < down.indices.size(); i += 3)
        std::swap(down.indices[i + 1], down.indices[i + 2]);
    NavMeshBuildSettings one;
    one.buildThreads = 1;
    NavMeshBuildSettings many;
    many.buildThreads = 4;
    many.tileSize = one.tileSize = 64;  // several tiles, so the threads share the work
    auto a = NavMesh::buildFromTriangles(up, one);
    auto b = NavMesh::buildFromTriangles(down, many);
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->tileCount(), 1);
    EXPECT_EQ(a->polygonCount(), b->polygonCount());
    // Stricter than equal counts: the order in which threads finish must not show in the tiles'
    // order or content.
    EXPECT_EQ(a->serialize(), b->serialize());
}

TEST(NavMeshBuild, SettingsChangeTheMeshAndItsHash) {
    NavMeshBuildSettings thin, wide;
    wide.agentRadius = 1.f;
    EXPECT_NE(thin.hash(), wide.hash());
    NavMeshBuildSettings moreThreads;
    // The thread count must stay out of the hash, or a cache keyed by it would build the same mesh
    // again for another count.
    moreThreads.buildThreads = 3;
    EXPECT_EQ(thin.hash(), moreThreads.hash()) << "threads change the speed, not the mesh";
    auto mesh = NavMesh::buildFromTriangles(Yard::geometry(), wide);
    ASSERT_NE(mesh, nullptr);
    glm::vec3 out;
    ASSERT_TRUE(mesh->nearestPoint({3.f, 0.f, -0.3f}, out));
    EXPECT_NEAR(out.z, -Yard::kWallHalfThick - wide.agentRadius, 0.21f) << "a wider agent keeps further off";
}

}  // namespace
}  // namespace bc::test
