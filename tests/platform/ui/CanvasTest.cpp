/*
 * Checks how a canvas gets its screen size, its scale factor and its size in canvas units. In
 * screen space the scale comes from comparing the screen with a reference of 1280 x 720, and the
 * size is the screen divided by that scale. In world space the canvas takes its size from its own
 * rect and its place from its object's transform.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

// The screen is in pixels, and scale is the factor expected from it. A 1920 x 720 screen has
// ratios 1.5 and 1, so a match of 0 gives 1.5, a match of 1 gives 1, and 0.5 gives the square root
// of 1.5.
struct ScaleCase {
    glm::vec2 screen;
    float match;
    CanvasScaleMode mode;
    float scale;
};

// The width ratio w and the height ratio h blend as w^(1 - match) * h^match.
const ScaleCase kScaleCases[] = {
    {{1280, 720}, 0.5f, CanvasScaleMode::ScaleWithScreenSize, 1.f},
    {{2560, 1440}, 0.f, CanvasScaleMode::ScaleWithScreenSize, 2.f},
    {{2560, 1440}, 0.5f, CanvasScaleMode::ScaleWithScreenSize, 2.f},
    {{2560, 1440}, 1.f, CanvasScaleMode::ScaleWithScreenSize, 2.f},
    {{1920, 720}, 0.f, CanvasScaleMode::ScaleWithScreenSize, 1.5f},
    {{1920, 720}, 1.f, CanvasScaleMode::ScaleWithScreenSize, 1.f},
    {{1920, 720}, 0.5f, CanvasScaleMode::ScaleWithScreenSize, std::sqrt(1.5f)},
    {{640, 1440}, 0.5f, CanvasScaleMode::ScaleWithScreenSize, 1.f},  // half as wide, twice as tall
    {{640, 720}, 0.25f, CanvasScaleMode::ScaleWithScreenSize, std::pow(0.5f, 0.75f)},
    {{640, 720}, 7.f, CanvasScaleMode::ScaleWithScreenSize, 1.f},  // the match is held to 0-1
    {{2560, 1440}, 0.5f, CanvasScaleMode::ConstantPixelSize, 1.f},
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FactorAndSizeForTheScreen) {
    const ScaleCase& c = GetParam();
    input.setScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas& cv = *canvas().getComponent<Canvas>();
    cv.matchWidthOrHeight = c.match;
    cv.scaleMode = c.mode;
    EXPECT_NEAR(cv.scaleFactor(), c.scale, 1e-5f);
    // At a scale of 1.5, a 1920 x 720 screen leaves a canvas of 1280 x 480 units.
    EXPECT_NEAR(cv.size().x, c.screen.x / c.scale, 1e-2f);
    EXPECT_NEAR(cv.size().y, c.screen.y / c.scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale, ::testing::ValuesIn(kScaleCases));

TEST_F(UiTest, ScreenSizeComesFromTheCanvasThenTheServiceThenTheInput) {
    Canvas& cv = *canvas().getComponent<Canvas>();
    // The sources are set from the weakest to the strongest, so each later one has to override
    // those before it.
    input.setScreenSize(2560, 1440);
    EXPECT_EQ(cv.screenSize(), glm::vec2(2560, 1440));
    ui.setScreenSize({1920, 1080});
    EXPECT_EQ(cv.screenSize(), glm::vec2(1920, 1080));
    EXPECT_FLOAT_EQ(cv.scaleFactor(), 1.5f);
    cv.setScreenSize({640, 360});
    EXPECT_EQ(cv.screenSize(), glm::vec2(640, 360));
    EXPECT_FLOAT_EQ(cv.scaleFactor(), 0.5f);
    // A zero size withdraws the canvas's own setting, and the service's size applies again.
    cv.setScreenSize({0, 0});
    EXPECT_EQ(cv.screenSize(), glm::vec2(1920, 1080));
}

TEST(CanvasAlone, WithoutServicesTheReferenceResolutionIsTheScreen) {
    // This world has neither input nor UI service, so nothing supplies a screen size and the scale
    // comes out as 1.
    World world;
    Canvas& cv = world.createObject("Canvas").addComponent<Canvas>();
    EXPECT_EQ(cv.screenSize(), glm::vec2(1280, 720));
    EXPECT_FLOAT_EQ(cv.scaleFactor(), 1.f);
}

TEST_F(UiTest, WorldSpaceCanvasIsItsOwnRectInItsObjectsUnits) {
    GameObject& o = canvas("Health");
    Canvas& cv = *o.getComponent<Canvas>();
    cv.renderMode = CanvasRenderMode::WorldSpace;
    auto& own = *o.getComponent<RectTransform>();
    own.setOffsets({-50, -5}, {50, 5});  // 100 x 10 units about the centre
    o.transform().setPosition({0, 2, 5});
    o.transform().setLocalScale(glm::vec3(0.01f));
    EXPECT_FLOAT_EQ(cv.scaleFactor(), 1.f);
    EXPECT_EQ(cv.size(), glm::vec2(100, 10));
    // Canvas points count from the lower left corner. That corner is 50 units left of and 5 below
    // the centre, which at 0.01 per unit gives x = -0.5 and y = 2 - 0.05 = 1.95.
    const glm::vec3 lowerLeft = cv.canvasToWorld({0, 0});
    const glm::vec3 upperRight = cv.canvasToWorld({100, 10});
    EXPECT_NEAR(lowerLeft.x, -0.5f, 1e-5f);
    EXPECT_NEAR(lowerLeft.y, 1.95f, 1e-5f);
    EXPECT_NEAR(upperRight.x, 0.5f, 1e-5f);
    EXPECT_NEAR(upperRight.y, 2.05f, 1e-5f);
    EXPECT_NEAR(upperRight.z, 5.f, 1e-5f);
}

}  // namespace
