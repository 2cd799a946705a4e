/*
 * Checks how Clay_Shader fills its material, keeps its clock and lets go of its camera, then
 * compares real pixels with and without the shader. The fixture's tests set fields on the
 * component, step frames and call runBeforeRender by hand, which writes the values into
 * SCMaterial, where they are read back. Stepping a frame there does not advance the component's
 * clock; the render callback does. The picture test instead builds its own worlds and draws them
 * with an offscreen renderer.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../../platform/render/gl/TestedGlApi.h"
#include "game/effects/Clay_Shader.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

class Clay : public ::testing::Test {
  protected:
    Clay() {
        GameObject& o = game.world->createObject("Eye");
        camera = &o.addComponent<Camera>();
        clay = &o.addComponent<Clay_Shader>();
        game.frames(1);
    }
    // Reads back what the component wrote. The fallback of -1 shows a value that was not set, as
    // none of the expected values is negative.
    float value(const char* name) const {
        const Material& m = *clay->SCMaterial;
        return m.getFloat(m.propertyId(name), -1.f);
    }
    GameWorld game;
    Camera* camera = nullptr;
    Clay_Shader* clay = nullptr;
};

TEST_F(Clay, TheBackdropTileIsTheRoundedBackgroundsHalvesToEven) {
    ASSERT_TRUE(clay->hasShader());
    struct Case {
        float background, rounded, x, y;
    };
    // Ties go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, and -0.5 becomes zero, which
    // has the same tile as 0. Rounding halves up would turn 2.5 into 3.
    for (const Case& c : {Case{2.5f, 2, 0.25f, 0.25f}, Case{9, 9, 0, 0}, Case{0, 0, 0.75f, 0.5f},
                          Case{3.5f, 4, 0.75f, 0.25f}, Case{8.4f, 8, 0.75f, 0}, Case{-0.5f, 0, 0.75f, 0.5f}}) {
        clay->Background = c.background;
        game.frames(1);
        camera->runBeforeRender();
        EXPECT_EQ(clay->Background, c.rounded) << c.background;
        ASSERT_NE(clay->SCMaterial, nullptr);
        EXPECT_EQ(value("_BackGroundX"), c.x) << c.background;
        EXPECT_EQ(value("_BackGroundY"), c.y) << c.background;
    }
    EXPECT_EQ(camera->imageEffect.material, clay->SCMaterial->name());
    EXPECT_EQ(clay->SCMaterial->getTexture(clay->SCMaterial->propertyId("_MainTex2")), "textures/ClayShader.png");
}

TEST_F(Clay, TheSharedValuesDriveEveryClayCameraAndInverseRounds) {
    GameObject& other = game.world->createObject("Other");
    auto& second = other.addComponent<Clay_Shader>();
    // Both values are static, so one assignment reaches the components of both cameras, which copy
    // them into their own fields in the next frame.
    Clay_Shader::ChangeThreshold = 0.6f;
    Clay_Shader::ChangeDotSize = 2.f;
    // A tie again: 0.5 goes to the even 0, not to 1.
    clay->Inverse = 0.5f;
    game.frames(1);
    EXPECT_EQ(clay->Threshold, 0.6f);
    EXPECT_EQ(second.DotSize, 2.f);
    EXPECT_EQ(clay->Inverse, 0.f);
    camera->runBeforeRender();
    EXPECT_FLOAT_EQ(value("_Distortion"), 0.6f);
    EXPECT_FLOAT_EQ(value("_DotSize"), 2.f);
}

TEST_F(Clay, TheClockRunsFromOneAndWrapsToZeroPastAHundred) {
    // The clock moves in runBeforeRender by the last frame's time, so the frame run by the fixture
    // has left it at 1.
    EXPECT_EQ(clay->TimeX, 1.f);
    game.frames(1);
    camera->runBeforeRender();
    EXPECT_FLOAT_EQ(clay->TimeX, 1.f + 1.f / 60.f);
    clay->TimeX = 99.99f;
    camera->runBeforeRender();
    EXPECT_EQ(clay->TimeX, 0.f) << "99.99 + 1/60 is past 100";
    EXPECT_EQ(value("_TimeX"), 0.f);
    clay->TimeX = 99.98f;
    // At half speed the step is 0.5 / 60 = 0.0083, so 99.98 becomes 99.9883 and no wrap is due.
    // The clock follows scaled game time.
    game.world->time().setTimeScale(0.5f);
    game.frames(1);
    camera->runBeforeRender();
    EXPECT_NEAR(clay->TimeX, 99.98f + 0.5f / 60.f, 1e-4f) << "not past 100: kept";
}

TEST_F(Clay, SwitchedOffItDestroysItsMaterialAndGivesTheCameraBack) {
    camera->runBeforeRender();
    ASSERT_NE(clay->SCMaterial, nullptr);
    // Copied now, because the component drops the material when switched off and the name is still
    // needed to search the library.
    const std::string name = clay->SCMaterial->name();
    clay->setEnabled(false);
    EXPECT_EQ(clay->SCMaterial, nullptr);
    EXPECT_EQ(game.world->service<MaterialLibrary>()->tryFind(name), nullptr);
    EXPECT_FALSE(camera->imageEffect.active());
    // A further render shows that the callback itself is off the camera; one left behind could
    // switch the effect on again.
    camera->runBeforeRender();
    EXPECT_FALSE(camera->imageEffect.active()) << "no callback left";
}

// Pixels of one offscreen frame of a box in front of a camera, with or without a clay component, in a
// world whose library has the clay shader or not.
std::vector<std::uint8_t> picture(GlContext& context, bool withShader, bool withClay, int* passes) {
    World world;
    SceneLook look(world);
    MaterialLibrary library(world);
    if (withShader) {
        EXPECT_TRUE(library.load(BC_ASSETS).empty());
    }
    GameObject& eye = world.createObject("Eye");
    eye.addComponent<Camera>();
    if (withClay) eye.addComponent<Clay_Shader>();
    GameObject& box = world.createObject("Box");
    box.transform().setPosition({0, 0, 4});
    auto& mr = box.addComponent<MeshRenderer>();
    mr.overrideColor = true;
    mr.color = {0.9f, 0.3f, 0.2f, 1};
    Renderer renderer(world, context, 64, 48);
    world.frame(1.f / 60.f);
    std::vector<std::uint8_t> pixels;
    renderer.readPixels(pixels);
    *passes = renderer.stats().effectPasses;
    return pixels;
}

TEST(ClayPicture, AMissingClayShaderCopiesThePictureUnchanged) {
    // Made once and kept for the process. On a machine that cannot give a context the test is
    // skipped, not failed.
    static std::unique_ptr<GlContext> context = GlContext::createOffscreen(test::testedApi());
    if (!context) {
        GTEST_SKIP() << "no " << describe(test::testedApi()) << " context: nothing to draw with";
    }
    int passes = 0;
    const auto plain = picture(*context, false, false, &passes);
    const auto missing = picture(*context, false, true, &passes);
    // The count is overwritten by each call, so this one belongs to the picture with the component
    // but no shader.
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(missing, plain);
    const auto clay = picture(*context, true, true, &passes);
    EXPECT_EQ(passes, 1);
    EXPECT_NE(clay, plain) << "with its shader the look changes the picture";
}

}  // namespace
}  // namespace bc::test
