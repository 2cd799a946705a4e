/*
 * Checks how a mesh's detail level follows from its size on screen. The path runs in two steps:
 * curveRadius turns a mesh and its model matrix into a radius in metres, then pick turns position
 * and radius into pixels and compares them with the thresholds. The fixture supplies a camera in
 * its own world, and the last test checks the thresholds alone, without camera or world.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshDetailPicker.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

glm::mat4 placed(glm::vec3 at, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.f), at), scale);
}

// A 640 × 480 view from the origin along +Z, 60 degrees tall: one metre at depth d is 415.7 / d pixels.
class MeshDetailPickerTest : public ::testing::Test {
  protected:
    World world;
    // The reference points into world, so world has to stay declared above it: members are built
    // in the order they are declared.
    Camera& camera = world.createObject("Eye").addComponent<Camera>();
    static constexpr int kWidth = 640, kHeight = 480;
    const float perMetre = 0.5f * kHeight / std::tan(glm::radians(30.f));
};

}  // namespace

TEST_F(MeshDetailPickerTest, TheRoundPartsSizeOnScreenChoosesTheLevel) {
    struct Case {
        const char* what;
        PrimitiveMesh mesh;
        glm::vec3 at, scale;
        float radius;  // metres
        MeshDetail want;
    };
    // With perMetre at 415.7, the near ball covers 0.5 * 415.7 / 10 = 20.8 pixels, 10.4 at 20 m
    // and 2.1 at 100 m, one for each level. The thin pole's radius is half its 0.2 width, so 4.2
    // pixels, however long it is.
    const Case cases[] = {
        {"a near ball", PrimitiveMesh::Sphere, {0, 0, 10}, {1, 1, 1}, 0.5f, MeshDetail::Full},
        {"the same further off", PrimitiveMesh::Sphere, {0, 0, 20}, {1, 1, 1}, 0.5f, MeshDetail::Medium},
        {"far away", PrimitiveMesh::Sphere, {0, 0, 100}, {1, 1, 1}, 0.5f, MeshDetail::Low},
        {"a big one far away", PrimitiveMesh::Sphere, {0, 0, 100}, {4, 4, 4}, 2.f, MeshDetail::Medium},
        // Depth, not distance: off to the side at the same depth is the same size on screen.
        {"to the side", PrimitiveMesh::Sphere, {15, 0, 20}, {1, 1, 1}, 0.5f, MeshDetail::Medium},
        // A sphere's longest axis counts; a capsule's and cylinder's length does not.
        {"a tall ellipsoid", PrimitiveMesh::Sphere, {0, 0, 10}, {0.2f, 3, 0.2f}, 1.5f, MeshDetail::Full},
        {"a thin pole", PrimitiveMesh::Capsule, {0, 0, 10}, {0.2f, 3, 0.2f}, 0.1f, MeshDetail::Medium},
        {"a wide drum", PrimitiveMesh::Cylinder, {0, 0, 30}, {3, 0.1f, 1}, 1.5f, MeshDetail::Full},
        {"behind the eye: as if on the near plane",
         PrimitiveMesh::Sphere,
         {0, 0, -50},
         {1, 1, 1},
         0.5f,
         MeshDetail::Full},
    };
    const MeshDetailPicker picker(camera, kWidth, kHeight);
    for (const Case& c : cases) {
        const glm::mat4 model = placed(c.at, c.scale);
        const float radius = MeshDetailPicker::curveRadius(c.mesh, model);
        // Checked apart from the level, since a wrong radius could still land in the right level.
        EXPECT_NEAR(radius, c.radius, 1e-5f) << c.what;
        EXPECT_EQ(picker.pick(c.at, radius), c.want)
            << c.what << ": " << picker.pixels(c.at, radius) << " px";
    }
    EXPECT_NEAR(picker.pixels({0, 0, 10}, 0.5f), 0.5f * perMetre / 10.f, 1e-3f);
}

TEST_F(MeshDetailPickerTest, FlatShapesHaveNoLevelsAndOrthographicViewsIgnoreDepth) {
    const MeshDetailPicker perspective(camera, kWidth, kHeight);
    for (PrimitiveMesh flat : {PrimitiveMesh::Box, PrimitiveMesh::Plane}) {
        EXPECT_FALSE(hasDetailLevels(flat));
        const glm::mat4 model = placed({0, 0, 500}, {1, 1, 1});
        // Radius 0 means there is nothing round to simplify, so pick must answer Full even at 500
        // m, although forPixels(0) alone gives Low.
        EXPECT_EQ(MeshDetailPicker::curveRadius(flat, model), 0.f);
        EXPECT_EQ(perspective.pick({0, 0, 500}, 0.f), MeshDetail::Full);
    }
    camera.orthographic = true;
    camera.orthographicSize = 5.f;  // 480 pixels over 10 m: 48 a metre
    // Built after the camera has changed, so the test does not depend on a picker noticing later
    // changes. A radius of 0.5 gives 24 pixels and 0.05 gives 2.4, at each depth.
    const MeshDetailPicker ortho(camera, kWidth, kHeight);
    for (float depth : {1.f, 10.f, 1000.f}) {
        EXPECT_NEAR(ortho.pixels({0, 0, depth}, 0.5f), 24.f, 1e-3f) << depth;
        EXPECT_EQ(ortho.pick({0, 0, depth}, 0.5f), MeshDetail::Full) << depth;
        EXPECT_EQ(ortho.pick({0, 0, depth}, 0.05f), MeshDetail::Low) << depth;
    }
}

TEST(MeshDetailLevels, ThresholdsInPixelsOfRadius) {
    struct Case {
        float pixels;
        MeshDetail want;
    };
    // A size exactly on a threshold belongs to the finer level, and 0.01 pixel less drops to the
    // coarser one.
    for (const Case& c :
         {Case{0.f, MeshDetail::Low}, Case{MeshDetailPicker::kLowBelow - 0.01f, MeshDetail::Low},
          Case{MeshDetailPicker::kLowBelow, MeshDetail::Medium},
          Case{MeshDetailPicker::kMediumBelow - 0.01f, MeshDetail::Medium},
          Case{MeshDetailPicker::kMediumBelow, MeshDetail::Full}, Case{500.f, MeshDetail::Full}})
        EXPECT_EQ(MeshDetailPicker::forPixels(c.pixels), c.want) << c.pixels;
}
