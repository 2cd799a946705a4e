/*
 * Checks how the renderer chooses a mesh's detail level from its size on screen, and what that
 * choice does to the picture and to the draw calls. The tests place shapes at distances worked out
 * from the camera's projection, draw a frame, then read the instance count per level from the
 * statistics or count pixels. Forcing a level replaces the renderer's own choice until it is given
 * std::nullopt again.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/FigureRig.h"
#include "platform/render/MeshDetailPicker.h"

using namespace bc;

namespace {

using test::sharedContext;

class MeshDetailGl : public test::GlRenderTest {
  protected:
    // Builds on box() and swaps the mesh, so the sphere keeps the Unlit material and a flat red
    // that redPixels() can count.
    MeshRenderer& sphere(glm::vec3 at, float scale = 1.f) {
        MeshRenderer& m = box(at, {1, 0, 0, 1});
        m.mesh = PrimitiveMesh::Sphere;
        m.transform().setLocalScale(glm::vec3(scale));
        return m;
    }
    // Counts pixels that are more than half red and less than half green. The sky has to fail that
    // test, which is why the caller paints it black.
    int redPixels() const {
        int n = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            n += pixels[i] > 127 && pixels[i + 1] < 128;
        return n;
    }
    // The enum's value is the index into the statistics, which describe the last frame drawn.
    int level(const Renderer& r, MeshDetail d) const {
        return r.stats().detailInstances[static_cast<int>(d)];
    }
};

TEST_F(MeshDetailGl, AFarSphereCoversAboutAsManyPixelsAsAtFullDetail) {
    look.skyboxColor = {0, 0, 0, 1};
    camera();
    constexpr int kSize = 256;  // 221.7 pixels a metre at a depth of 1 m
    const float perMetre = 0.5f * kSize / std::tan(glm::radians(30.f));
    MeshRenderer& ball = sphere({0, 0, 10});
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kSize, kSize);
    struct Case {
        MeshDetail level;
        float pixelsOfRadius;  // between the level's thresholds
    };
    for (const Case& c : {Case{MeshDetail::Low, 3.5f}, Case{MeshDetail::Medium, 12.f}}) {
        // A 2 m ball at the depth that makes its radius that many pixels.
        const float depth = 1.f * perMetre / c.pixelsOfRadius;
        // With a radius of 1 m, 3.5 pixels need a depth of 63.3 m and 12 pixels 18.5 m. The small
        // sideways shift takes the ball off the exact centre of the pixel grid.
        ball.transform().setPosition({0.3f, 0.2f, depth});
        ball.transform().setLocalScale(glm::vec3(2.f));
        // The case before this one left Full forced, so the choice has to go back to the renderer
        // first.
        r->forceMeshDetail(std::nullopt);
        next(*r);
        ASSERT_EQ(level(*r, c.level), 1) << static_cast<int>(c.level);
        const int coarse = redPixels();
        r->forceMeshDetail(MeshDetail::Full);
        next(*r);
        ASSERT_EQ(level(*r, MeshDetail::Full), 1);
        const int fine = redPixels();
        const float circle = 3.14159f * c.pixelsOfRadius * c.pixelsOfRadius;
        // For 3.5 pixels the circle is 38.5 pixels in area, give or take 5.8; for 12 it is 452,
        // give or take 68.
        EXPECT_NEAR(fine, circle, circle * 0.15f) << "the full-detail ball is the size the threshold assumes";
        EXPECT_NEAR(coarse, fine, fine * 0.1f) << "level " << static_cast<int>(c.level);
    }
}

TEST_F(MeshDetailGl, DrawCallsFollowMeshLevelAndMaterialNotObjects) {
    camera();
    for (int i = 0; i < 10; ++i) {
        // At a depth of 4 m the view reaches only 2.3 m to each side, so some of these spheres lie
        // outside it; the counts below include them all the same.
        sphere({static_cast<float>(i) - 5.f, 0, 4});   // near: 28 pixels of radius, full detail
        sphere({static_cast<float>(i) - 5.f, 0, 90});  // far: one pixel, low
        box({static_cast<float>(i) - 5.f, 2, 90}, {0, 1, 0, 1});
    }
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), 256, 256);
    next(*r);
    // A batch is one mesh with one material. The detail level splits it further into calls, so the
    // sphere batch takes two and the box batch one.
    EXPECT_EQ(r->stats().batches, 2) << "sphere and box of one material";
    EXPECT_EQ(r->stats().drawCalls, 3) << "near spheres, far spheres, boxes";
    EXPECT_EQ(level(*r, MeshDetail::Full), 20) << "the near spheres and every box";
    EXPECT_EQ(level(*r, MeshDetail::Medium), 0);
    EXPECT_EQ(level(*r, MeshDetail::Low), 10);
    r->forceMeshDetail(MeshDetail::Full);
    next(*r);
    EXPECT_EQ(r->stats().drawCalls, 2);
    EXPECT_EQ(level(*r, MeshDetail::Full), 30);
}

TEST_F(MeshDetailGl, AFiguresLimbsAreCoarseAtTheDemosDistance) {
    // The demo's view: 1280 × 720, figures 11 m from the eye.
    camera({0, 1, -10});
    GameObject& o = world.createObject("Figure");
    o.transform().setPosition({0, 0, 1});
    o.addComponent<CharacterFigure>();
    // A capsule mesh of a limb's girth at the same place, for comparison: it counts at its full width.
    MeshRenderer& pole = box({0.5f, 1, 1}, {1, 1, 1, 1});
    // Its radius is 0.08 m, about 4.5 pixels at 11 m, which falls in the Medium level.
    pole.mesh = PrimitiveMesh::Capsule;
    pole.transform().setLocalScale({0.16f, 0.3f, 0.16f});
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), 1280, 720);
    // world.frame() is enough here: the renderer draws during it, and no pixels are read.
    world.frame(1.f / 60.f);
    int limbs = 0;
    for (std::size_t i = 0; i < kFigurePartCount; ++i)
        limbs += FigureRig::isLimb(static_cast<FigurePart>(i));
    EXPECT_EQ(level(*r, MeshDetail::Low), limbs) << "the eight limbs, nothing else";
    EXPECT_EQ(level(*r, MeshDetail::Medium), 2) << "the head, and the pole of a limb's width";
}

}  // namespace
