/*
 * Checks a camera's conversions between world points, viewport, pixels and clip space. Most tests
 * run once per entry of a pose table and compare the camera's answers with hand-written
 * directions, or feed one conversion into another and expect the starting value back. The
 * remaining tests use a single camera for screen orientation, unusable settings and layer masks.
 * Pixel coordinates start at the bottom left throughout.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

constexpr float kW = 1280.f, kH = 720.f;

void expectNear(const glm::vec3& got, const glm::vec3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The forward vector is written out by hand rather than asked of the transform, so an error in the
// rotation code cannot hide itself.
struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
    glm::vec3 forward;  // where the house conventions say this pose looks
};

// No rotation looks along +Z, positive pitch looks down and positive yaw turns towards +X. For
// pitch 30 and yaw 225, y is -sin 30 = -0.5, and x and z are both cos 30 times -0.7071 = -0.61237.
// The roll of 10 leaves forward unchanged.
const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1}},
    {"looking down", {0, 20, 0}, {90, 0, 0}, false, {0, -1, 0}},
    {"looking up", {3, 1, -2}, {-90, 0, 0}, false, {0, 1, 0}},
    {"yaw right", {5, 2, 5}, {0, 90, 0}, false, {1, 0, 0}},
    {"yaw back", {0, 0, 0}, {0, 180, 0}, false, {0, 0, -1}},
    {"tilted and turned", {-4, 8, 12}, {30, 225, 10}, false, {-0.61237f, -0.5f, -0.61237f}},
    {"orthographic map", {10, 50, -10}, {90, 0, 0}, true, {0, -1, 0}},
};

// GoogleTest finds this by argument lookup and prints the pose's name in failures instead of its
// raw bytes.
void PrintTo(const Pose& p, std::ostream* os) {
    *os << p.name;
}

class CameraPose : public ::testing::TestWithParam<Pose> {
  protected:
    // Must be declared before the camera, because members are initialised in order and the
    // camera's initialiser creates its object in this world.
    World world;
    Camera& camera = [this]() -> Camera& {
        GameObject& o = world.createObject("Camera");
        o.transform().setPosition(GetParam().position);
        o.transform().setEulerAngles(GetParam().euler);
        Camera& c = o.addComponent<Camera>();
        c.orthographic = GetParam().orthographic;
        c.orthographicSize = 30.f;
        return c;
    }();
};

}  // namespace

TEST_P(CameraPose, ScreenCentreRayIsTheCameraForward) {
    const Ray ray = camera.screenPointToRay(kW / 2, kH / 2, kW, kH);
    expectNear(ray.direction, GetParam().forward, 1e-4f, "direction");
    // Rays start on the near plane, not at the camera's position.
    expectNear(ray.origin, GetParam().position + GetParam().forward * camera.nearClipPlane, 1e-4f, "origin");
}

TEST_P(CameraPose, RaysThroughPixelsProjectBackOntoThosePixels) {
    const glm::vec2 pixels[] = {{0, 0}, {kW, kH}, {100, 650}, {1000, 20}, {kW / 2, 10}};
    for (const glm::vec2 px : pixels) {
        const Ray ray = camera.screenPointToRay(px.x, px.y, kW, kH);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // Any point along the ray should land on the same pixel. The depth checked below is
        // generally not 7.5: the ray starts at the near plane, and away from the centre of a
        // perspective view it runs at an angle to forward.
        const float along = 7.5f;
        const glm::vec3 s = camera.worldToScreenPoint(ray.point(along), kW, kH);
        const std::string at = "pixel " + std::to_string(px.x) + "," + std::to_string(px.y);
        EXPECT_NEAR(s.x, px.x, 0.05f) << at;
        EXPECT_NEAR(s.y, px.y, 0.05f) << at;
        // z is the distance in front of the camera along its forward
        EXPECT_NEAR(s.z, glm::dot(ray.point(along) - GetParam().position, GetParam().forward), 1e-3f) << at;
    }
}

TEST_P(CameraPose, InFrontProjectsInsideTheScreenAndBehindDoesNot) {
    const glm::vec3 p = GetParam().position, f = GetParam().forward;
    struct Case {
        const char* what;
        glm::vec3 point;
        bool inView;
        bool behind;
    };
    // A forward that is nearly vertical is crossed with X instead of Y, because crossing parallel
    // vectors gives zero, which cannot be normalised. Looking straight down, (0, -1, 0) crossed
    // with (1, 0, 0) gives (0, 0, 1).
    const glm::vec3 side =
        glm::normalize(glm::cross(f, std::abs(f.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
    // Distances 0.1 and 1500 lie outside the camera's default clip range and 10 lies within it, so
    // the table depends on those defaults.
    const Case cases[] = {
        {"ahead", p + f * 10.f, true, false},
        {"ahead, a little aside", p + f * 10.f + side * 1.f, true, false},
        {"behind", p - f * 10.f, false, true},
        {"behind, a little aside", p - f * 10.f + side * 1.f, false, true},
        {"closer than the near plane", p + f * 0.1f, false, false},
        {"beyond the far plane", p + f * 1500.f, false, false},
        {"far off to the side", p + f * 10.f + side * 500.f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera.isInView(c.point, kW / kH), c.inView) << c.what;
        const glm::vec3 s = camera.worldToScreenPoint(c.point, kW, kH);
        const bool onScreen = s.z > 0.f && s.x >= 0.f && s.x <= kW && s.y >= 0.f && s.y <= kH;
        // Checked in one direction only: a point closer than the near plane can still project to
        // the middle of the screen with a positive z, though it is not in view.
        if (c.inView) {
            EXPECT_TRUE(onScreen) << c.what;
        }
        EXPECT_EQ(s.z < 0.f, c.behind) << c.what;
    }
}

TEST_P(CameraPose, MatricesGiveOpenGlClipSpace) {
    const float aspect = kW / kH;
    const glm::mat4 vp = camera.viewProjection(aspect);
    const glm::vec3 p = GetParam().position, f = GetParam().forward;
    // The eye looks down -Z in OpenGL's eye space.
    const glm::vec4 eye = camera.view() * glm::vec4(p + f * 4.f, 1.f);
    expectNear(glm::vec3(eye), {0.f, 0.f, -4.f}, 1e-4f, "eye space");
    // Depth runs from -1 at the near plane to +1 at the far one.
    const auto ndc = [&](const glm::vec3& w) {
        // Dividing by w turns clip coordinates into normalised ones. In perspective w grows with
        // depth, so the division cannot be left out.
        const glm::vec4 c = vp * glm::vec4(w, 1.f);
        return glm::vec3(c) / c.w;
    };
    EXPECT_NEAR(ndc(p + f * camera.nearClipPlane).z, -1.f, 1e-3f);
    EXPECT_NEAR(ndc(p + f * camera.farClipPlane).z, 1.f, 1e-3f);
    // x and y agree with the viewport mapping, which bottom-left is (0, 0).
    for (const glm::vec2 px : {glm::vec2(200, 100), glm::vec2(1100, 600)}) {
        const glm::vec3 w = camera.screenPointToRay(px.x, px.y, kW, kH).point(25.f);
        const glm::vec3 v = camera.worldToViewportPoint(w, aspect);
        const glm::vec3 n = ndc(w);
        // Maps the range -1 to 1 onto 0 to 1. Pixel 200 of 1280 is 0.15625 across the viewport,
        // which is -0.6875 in normalised coordinates and comes back as 0.15625.
        EXPECT_NEAR(n.x * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(n.y * 0.5f + 0.5f, v.y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraPose, ::testing::ValuesIn(kPoses), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may not hold spaces, so "looking down" becomes "looking_down".
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(Camera, ScreenRightAndUpAreTheCameraRightAndUp) {
    World world;
    GameObject& o = world.createObject("Camera");
    o.transform().setEulerAngles({0, 90, 0});  // looking along +X: right is -Z, up is +Y
    const Camera& c = o.addComponent<Camera>();
    // The rays go through the middle of the right edge and the middle of the top edge, so each
    // leans from forward towards one axis only. The signs then show that neither axis is mirrored.
    const glm::vec3 right = c.screenPointToRay(kW, kH / 2, kW, kH).direction;
    const glm::vec3 up = c.screenPointToRay(kW / 2, kH, kW, kH).direction;
    EXPECT_LT(right.z, -0.1f);
    EXPECT_GT(up.y, 0.1f);
    // The vertical field of view spans the screen's height.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(up, o.transform().forward()))), c.fieldOfView / 2, 1e-3f);
}

TEST(Camera, UnusableValuesStillGiveFiniteResults) {
    World world;
    Camera& c = world.createObject("Camera").addComponent<Camera>();
    struct Case {
        const char* what;
        float fov, nearPlane, farPlane, w, h;
    };
    // Each row brings a value that plain projection formulas would divide by or turn inside out.
    // The zero screen also makes the aspect ratio passed to projection() 0/0, which is NaN.
    const Case cases[] = {
        {"zero screen", 60, 0.3f, 1000, 0, 0},
        {"negative screen", 60, 0.3f, 1000, -5, 10},
        {"zero field of view", 0, 0.3f, 1000, kW, kH},
        {"far before near", 60, 10, 1, kW, kH},
        {"zero near", 60, 0, 1000, kW, kH},
    };
    for (const Case& k : cases) {
        c.fieldOfView = k.fov;
        c.nearClipPlane = k.nearPlane;
        c.farClipPlane = k.farPlane;
        const Ray r = c.screenPointToRay(k.w / 2, k.h / 2, k.w, k.h);
        // In perspective this point has a clip w of 0, so an unguarded division would give
        // infinity or NaN.
        const glm::vec3 s = c.worldToScreenPoint({0, 0, 0}, k.w, k.h);  // the camera's own position
        const glm::mat4 m = c.projection(k.w / k.h);
        // Adding the components needs just one test per vector, since an infinity or NaN in any of
        // them makes the sum non-finite too.
        bool finite =
            std::isfinite(r.direction.x + r.direction.y + r.direction.z) && std::isfinite(s.x + s.y + s.z);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                finite = finite && std::isfinite(m[i][j]);
        EXPECT_TRUE(finite) << k.what;
    }
}

TEST(Camera, DrawsLayersOfItsCullingMask) {
    World world;
    Camera& c = world.createObject("Camera").addComponent<Camera>();
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_TRUE(c.drawsLayer(layer)) << "every layer by default: " << layer;
    // One bit per layer: bits 0 and 14 give 16385. The loops run up to layer 31, which is the sign
    // bit of a 32-bit int.
    c.cullingMask = (1 << 0) | (1 << 14);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(c.drawsLayer(layer), layer == 0 || layer == 14) << layer;
}
