#include <memory>

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/Renderer.h"

using namespace bc;

namespace {

// A white wall 5 m ahead in the dark (ambient 0.1, no sun), and a lamp between it and the camera.
class LightsGl : public test::GlRenderTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        look.ambientColor = {0.1f, 0.1f, 0.1f, 1};
        camera();
        wall = &box({0, 0, 5}, {1, 1, 1, 1}, "Default");
        wall->transform().setLocalScale({8, 8, 0.2f});
        GameObject& o = world.createObject("Lamp");
        o.transform().setPosition({0, 0, 3});
        lamp = &o.addComponent<Light>();
        lamp->lightType = LightType::Point;
        lamp->range = 6.f;
    }
    int centre() const { return at(kW / 2, kH / 2).r; }
    MeshRenderer* wall = nullptr;
    Light* lamp = nullptr;
};

TEST_F(LightsGl, APointLightBrightensTheWallNearItAndNotOutOfItsReach) {
    const auto r = frame();
    const int lit = centre();
    EXPECT_GT(lit, 200) << "1.9 m from a lamp of 6 m reach";
    // The wall's edge is farther from the lamp: lit less.
    EXPECT_LT(at(2, kH / 2).r, lit - 40);
    lamp->setEnabled(false);
    next(*r);
    EXPECT_NEAR(centre(), 26, 3) << "ambient alone";
    lamp->setEnabled(true);
    lamp->range = 1.5f;  // ends short of the wall
    next(*r);
    EXPECT_NEAR(centre(), 26, 3);
}

TEST_F(LightsGl, ASpotLightsOnlyWhatIsInItsCone) {
    lamp->lightType = LightType::Spot;
    lamp->spotAngle = 40.f;
    const auto r = frame();  // pointing along +Z at the wall
    EXPECT_GT(centre(), 200);
    EXPECT_NEAR(at(3, kH / 2).r, 26, 3) << "outside the cone";
    lamp->transform().setEulerAngles({0, 180, 0});  // back at the camera
    next(*r);
    EXPECT_NEAR(centre(), 26, 3);
}

TEST_F(LightsGl, TheSceneBudgetOfNoLightsLeavesTheWallDarkAndEmissionGlows) {
    look.lightsPerObject = 0;
    const auto r = frame();
    EXPECT_NEAR(centre(), 26, 3);
    wall->emission = 1.f;
    next(*r);
    EXPECT_GT(centre(), 250) << "its own colour, whatever the light";
}

}  // namespace
