#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/render/ShadowFit.h"

using namespace bc;

namespace {

struct Placement {
    const char* what;
    glm::vec3 eye;
    float yawDegrees, pitchDegrees;  // pitch down is positive
    glm::vec3 lightDir;
    float shadowDistance;
};

ShadowFit::View viewFor(const Placement& p) {
    const glm::quat q = glm::angleAxis(glm::radians(p.yawDegrees), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(p.pitchDegrees), glm::vec3(1, 0, 0));
    ShadowFit::View v;
    v.cameraToWorld = glm::translate(glm::mat4(1.f), p.eye) * glm::mat4_cast(q);
    v.verticalFov = 60.f;
    v.aspect = 16.f / 9.f;
    v.nearPlane = 0.3f;
    v.shadowDistance = p.shadowDistance;
    return v;
}

// Casters on a grid over the ground round the eye, tall and short, and whether each is in view.
std::vector<ShadowFit::Sphere> grid(const glm::vec3& eye) {
    std::vector<ShadowFit::Sphere> out;
    for (int x = -60; x <= 60; x += 4)
        for (int z = -60; z <= 60; z += 4)
            out.push_back({eye * glm::vec3(1, 0, 1) + glm::vec3(x, (x + z) % 8 == 0 ? 6.f : 0.5f, z),
                           (x + z) % 8 == 0 ? 6.f : 0.7f});
    return out;
}

// Where along the view a point lies, and whether it is inside the camera's frustum.
bool inView(const ShadowFit::View& v, const glm::vec3& p, float& depth) {
    const glm::vec3 local = glm::vec3(glm::inverse(v.cameraToWorld) * glm::vec4(p, 1.f));
    depth = local.z;
    const float tanY = std::tan(glm::radians(v.verticalFov) * 0.5f);
    return local.z > v.nearPlane && local.z < v.shadowDistance && std::abs(local.y) < local.z * tanY &&
           std::abs(local.x) < local.z * tanY * v.aspect;
}

class ShadowFitPlacements : public ::testing::TestWithParam<Placement> {};

TEST_P(ShadowFitPlacements, EveryCasterInViewLiesInsideTheCascadeThatCoversIt) {
    const Placement& p = GetParam();
    const ShadowFit::View v = viewFor(p);
    const auto casters = grid(p.eye);
    std::array<ShadowFit::Cascade, ShadowFit::kMaxCascades> cascades;
    const int n = ShadowFit::fit(v, p.lightDir, casters, 2048, cascades);
    ASSERT_GE(n, 1);
    EXPECT_FLOAT_EQ(cascades[static_cast<std::size_t>(n - 1)].farDistance, p.shadowDistance);
    int checked = 0;
    for (const ShadowFit::Sphere& s : casters) {
        float depth = 0.f;
        if (!inView(v, s.center, depth)) continue;
        int c = 0;
        while (c < n - 1 && depth >= cascades[static_cast<std::size_t>(c)].farDistance) ++c;
        const glm::mat4& m = cascades[static_cast<std::size_t>(c)].viewProj;
        // The centre lies in the box, and so does the whole sphere along the light (its top and bottom
        // as the light sees them), so nothing of the caster is cut off by the map's depth range.
        const glm::vec3 dir = glm::normalize(p.lightDir);
        for (const glm::vec3& q : {s.center, s.center - dir * s.radius, s.center + dir * s.radius}) {
            const glm::vec4 clip = m * glm::vec4(q, 1.f);
            EXPECT_LE(std::abs(clip.x), 1.f + 1e-4f) << p.what << ": caster at depth " << depth;
            EXPECT_LE(std::abs(clip.y), 1.f + 1e-4f) << p.what << ": caster at depth " << depth;
            EXPECT_LE(std::abs(clip.z), 1.f + 1e-4f) << p.what << ": caster at depth " << depth;
        }
        ++checked;
    }
    EXPECT_GT(checked, 10) << p.what << ": the grid puts casters in view";
}

INSTANTIATE_TEST_SUITE_P(
    Views, ShadowFitPlacements,
    ::testing::Values(Placement{"street level, low sun", {0, 1.7f, 0}, 0, 10, {0.6f, -0.4f, 0.5f}, 60},
                      Placement{"third person, high sun", {3, 4, -2}, 135, 25, {0.1f, -1, 0.2f}, 60},
                      Placement{"looking down steeply", {0, 15, 0}, 45, 70, {-0.5f, -0.7f, 0}, 40},
                      Placement{"short view, one cascade", {5, 2, 5}, -90, 5, {0, -1, 0}, 18},
                      Placement{"sun straight along the view", {0, 2, 0}, 0, 5, {0, -0.3f, 1}, 60},
                      Placement{"a long view, three cascades", {0, 3, 0}, 20, 8, {0.4f, -0.8f, 0.3f}, 100}));

TEST(ShadowFit, ALongViewGetsMoreCascadesWithTheNearOnesShort) {
    EXPECT_EQ(ShadowFit::cascadeCount(15.f), 1);
    EXPECT_EQ(ShadowFit::cascadeCount(40.f), 2);
    EXPECT_EQ(ShadowFit::cascadeCount(60.f), 2);
    EXPECT_EQ(ShadowFit::cascadeCount(120.f), 3);
    const auto s = ShadowFit::splits(0.3f, 60.f, 3);
    EXPECT_LT(s[0], 20.f) << "the first cascade is shorter than an even third";
    EXPECT_LT(s[0], s[1]);
    EXPECT_FLOAT_EQ(s[2], 60.f);
}

TEST(ShadowFit, ATallCasterBehindTheViewTowardTheLightStillFallsInsideTheDepthRange) {
    // The sun low in the east; a tower 30 m east of a view looking north throws its shadow into it.
    const Placement p{"tower", {0, 1.7f, 0}, 0, 5, {-1, -0.3f, 0}, 20};
    const ShadowFit::View v = viewFor(p);
    const std::vector<ShadowFit::Sphere> casters{{{30, 10, 10}, 10}};
    const glm::mat4 m = ShadowFit::fitSlice(v, 0.3f, 20.f, p.lightDir, casters, 1024);
    const glm::vec4 clip = m * glm::vec4(30, 10, 10, 1);
    EXPECT_LE(std::abs(clip.z), 1.f) << "the tower is inside the map's depth range";
    // Without it in the list, the box stays round the view and the tower falls outside.
    const glm::mat4 bare = ShadowFit::fitSlice(v, 0.3f, 20.f, p.lightDir, {}, 1024);
    EXPECT_GT(std::abs((bare * glm::vec4(30, 10, 10, 1)).z), 1.f);
}

TEST(ShadowFit, TurningTheCameraInPlaceKeepsTheBoxSize) {
    Placement p{"turn", {0, 1.7f, 0}, 0, 10, {0.3f, -1, 0.2f}, 30};
    const glm::mat4 a = ShadowFit::fitSlice(viewFor(p), 0.3f, 30.f, p.lightDir, {}, 1024);
    p.yawDegrees = 77.f;
    const glm::mat4 b = ShadowFit::fitSlice(viewFor(p), 0.3f, 30.f, p.lightDir, {}, 1024);
    EXPECT_NEAR(a[0][0], b[0][0], 1e-6f);
    EXPECT_NEAR(a[1][1], b[1][1], 1e-6f);
}

}  // namespace

TEST(ShadowFit, ACasterReachesACascadeOnlyWhenSomeOfItLiesInsideTheBoxAcrossTheLight) {
    const Placement p{"third person", {3, 4, -2}, 135, 25, {0.1f, -1, 0.2f}, 60};
    std::array<ShadowFit::Cascade, ShadowFit::kMaxCascades> cascades;
    ASSERT_EQ(ShadowFit::fit(viewFor(p), p.lightDir, grid(p.eye), 1024, cascades), 2);
    const ShadowFit::Cascade& near = cascades[0];
    const glm::mat4 toWorld = glm::inverse(near.viewProj);
    const auto world = [&](glm::vec3 clip) { return glm::vec3(toWorld * glm::vec4(clip, 1.f)); };
    // One clip unit across the box, in metres: the box's half-width.
    const float half = glm::length(world({1, 0, 0}) - world({0, 0, 0}));
    struct Case {
        const char* what;
        glm::vec3 clip;  // the sphere's centre in the cascade's clip space
        float radius;    // metres
        bool reaches;
    };
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, 0.5f, true},
        {"far along the light, over the middle", {0, 0, -3}, 0.5f, true},
        {"centre outside, its side over the edge", {1.f + 0.9f / half, 0, 0}, 1.f, true},
        {"just clear of the right edge", {1.f + 1.1f / half, 0, 0}, 1.f, false},
        {"just clear of the top edge", {0, 1.f + 1.1f / half, 0}, 1.f, false},
        {"beyond a corner", {-1.5f, -1.5f, 0}, 0.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadowFit::reaches(near, {world(c.clip), c.radius}), c.reaches) << c.what;
    // The second cascade's box is wider: what the near one leaves out, it may still need.
    EXPECT_TRUE(ShadowFit::reaches(cascades[1], {world({1.f + 1.1f / half, 0, 0}), 1.f}));
}
