#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc::test {

// The yard the tests walk in: 40 × 40 m of ground centred on the origin, split at z = 0 by a wall from
// x = -10 to 10 (0.5 m thick, 2 m high: too high to climb, too thin to stand on), and a closed 4 × 4 m
// shed at (12, 0, 12), 3 m high.
struct Yard {
    static constexpr float kHalf = 20.f;
    static constexpr float kWallEnd = 10.f;
    static constexpr float kWallHalfThick = 0.25f;
    static constexpr glm::vec3 kShed{12.f, 0.f, 12.f};
    static constexpr float kShedHalf = 2.f;
    static constexpr float kShedHeight = 3.f;

    static NavMeshGeometry geometry() {
        NavMeshGeometry g;
        g.addQuad({-kHalf, -kHalf}, {kHalf, kHalf}, 0.f);
        g.addBox({0.f, 1.f, 0.f}, {2.f * kWallEnd, 2.f, 2.f * kWallHalfThick});
        g.addBox(kShed + glm::vec3(0.f, kShedHeight / 2.f, 0.f),
                 {2.f * kShedHalf, kShedHeight, 2.f * kShedHalf});
        return g;
    }
    // Whether the segment a-b passes through the wall, seen from above.
    static bool crossesWall(const glm::vec3& a, const glm::vec3& b) {
        if ((a.z < -kWallHalfThick && b.z < -kWallHalfThick) ||
            (a.z > kWallHalfThick && b.z > kWallHalfThick))
            return false;
        if (a.z == b.z) return std::abs(a.x) < kWallEnd;
        const float t = (0.f - a.z) / (b.z - a.z);
        return std::abs(a.x + (b.x - a.x) * t) < kWallEnd;
    }
};

// A world with a navigation service on the yard's mesh.
class NavWorldTest : public ::testing::Test {
  protected:
    NavWorldTest() {
        EXPECT_TRUE(nav.build("", [](NavMeshGeometry& g) { g = Yard::geometry(); })) << nav.lastError();
    }

    NavMeshAgent& agentAt(const glm::vec3& p, const std::string& name = "Walker") {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(p);
        return o.addComponent<NavMeshAgent>();
    }
    static glm::vec3 positionOf(const NavMeshAgent& a) { return a.transform().position(); }
    static float flatDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    World world;
    NavigationService nav{world};
};

}  // namespace bc::test
