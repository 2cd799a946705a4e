/*
 * Tests the look of a scene: ambient and sky colours, fog, the choice of sun, and the cameras.
 * Loading a scene brings settings and lights into the world, and the SceneLook attached to that
 * world takes them up; tests then change lights or fields and read the look again. One test makes
 * the look after the scene and removes it before the world, to cover the other order of creation.
 * Fog visibility is checked as plain arithmetic, without a world.
 */
#include <cmath>
#include <memory>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SceneSettings.h"

using namespace bc;
using bc::test::RenderFixture;

namespace {

class SceneLookTest : public RenderFixture {
  protected:
    // Built after the fixture's world and destroyed before it, since members of a derived class go
    // first.
    SceneLook look{world};
};

}  // namespace

TEST_F(SceneLookTest, SceneFileSetsAmbientFogSkyAndSun) {
    EXPECT_FALSE(look.fog.enabled) << "no fog before a scene says so";
    load("scenes/Foggy.json");
    EXPECT_EQ(look.ambientColor, (Color{0.1f, 0.2f, 0.3f, 1.f}));
    EXPECT_EQ(look.skyboxColor, (Color{0.9f, 0.5f, 0.2f, 1.f}));
    // Density keeps its default here, so the comparison also shows that loading leaves it alone in
    // this linear fog.
    const Fog want{true, Color{0.6f, 0.6f, 0.7f, 1.f}, FogMode::Linear, Fog{}.density, 20.f, 120.f};
    EXPECT_EQ(look.fog, want);
    // Sun is directional too and would be chosen without a named one, so this result proves that
    // the scene's setting wins.
    EXPECT_EQ(look.sun(), component<Light>("Moon")) << "the scene names its sun";
    EXPECT_EQ(look.lights().size(), 3u);
    const Light* sun = component<Light>("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->shadows, LightShadows::Soft);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    EXPECT_EQ(component<Light>("Lamp")->lightType, LightType::Point);
}

TEST_F(SceneLookTest, SunIsTheFirstDirectionalLightUnlessSet) {
    load("scenes/Foggy.json");
    // Null clears the sun named by the scene and returns to the automatic choice. From here each
    // step removes one candidate: Sun is disabled, then Moon stops being directional.
    look.setSun(nullptr);
    EXPECT_EQ(look.sun(), component<Light>("Sun"));
    component<Light>("Sun")->setEnabled(false);
    EXPECT_EQ(look.sun(), component<Light>("Moon"));
    component<Light>("Moon")->lightType = LightType::Spot;
    EXPECT_EQ(look.sun(), nullptr) << "a point light and a spot light are no sun";
    // An explicit choice wins even for a light that is not directional.
    look.setSun(component<Light>("Lamp"));
    EXPECT_EQ(look.sun(), component<Light>("Lamp"));
    // No enabled directional light is left at this point, so the fallback gives null.
    world.destroyImmediate(*world.find("Lamp"));
    EXPECT_EQ(look.sun(), nullptr) << "a sun that is gone falls back to the first directional light";
}

TEST_F(SceneLookTest, NextSceneWithoutSettingsStartsFromTheDefaults) {
    load("scenes/Foggy.json");
    ASSERT_TRUE(look.fog.enabled);
    load("scenes/Plain.json");
    EXPECT_FALSE(look.fog.enabled);
    EXPECT_EQ(look.ambientColor, SceneLook::kDefaultAmbient);
    EXPECT_EQ(look.skyboxColor, SceneLook::kDefaultSkybox);
    EXPECT_EQ(look.sun(), component<Light>("Sun"));
    // Counts the new scene's light alone: the three from the scene before must have left the look.
    EXPECT_EQ(look.lights().size(), 1u);
}

TEST_F(SceneLookTest, GameCodeChangesTheLookAndSettingsCanPutItBack) {
    load("scenes/Foggy.json");
    // These are plain fields that can be overwritten at run time. Invoking Apply then copies the
    // scene's values over them again.
    look.fog.mode = FogMode::Exponential;
    look.fog.density = 0.05f;
    look.ambientColor = Color{1, 0, 0, 1};
    EXPECT_EQ(look.fog.mode, FogMode::Exponential);
    SceneSettings* settings = component<SceneSettings>("Look");
    const Operation* apply = SceneSettings::staticType().findOperation("Apply");
    ASSERT_NE(apply, nullptr);
    apply->invoke(*settings, *apply, Argument::none());
    EXPECT_EQ(look.fog.mode, FogMode::Linear);
    EXPECT_EQ(look.ambientColor, (Color{0.1f, 0.2f, 0.3f, 1.f}));
}

TEST_F(RenderFixture, LookMadeAfterTheSceneFindsItsLightsAndSettings) {
    load("scenes/Foggy.json");
    // The scene is already loaded, so the look has to find existing lights and settings itself and
    // cannot wait for them to appear.
    auto look = std::make_unique<SceneLook>(world);
    EXPECT_TRUE(look->fog.enabled);
    EXPECT_EQ(look->lights().size(), 3u);
    EXPECT_EQ(look->sun(), component<Light>("Moon"));
    // Gone before the world: lights and settings that change or go afterwards do nothing.
    look.reset();
    EXPECT_EQ(world.service<SceneLook>(), nullptr);
    // The light and the settings object outlive the look here, so changing or destroying them must
    // cope with the service being gone.
    component<Light>("Sun")->setEnabled(false);
    world.destroyImmediate(*world.find("Look"));
}

TEST_F(RenderFixture, CameraValuesFromASceneFile) {
    load("scenes/Foggy.json");
    const Camera* main = Camera::main(world);
    const Camera* minimap = component<Camera>("Minimap Camera");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(main->gameObject().name(), "Main Camera");
    EXPECT_FLOAT_EQ(main->fieldOfView, 50.f);
    EXPECT_EQ(main->clearFlags, CameraClearFlags::SolidColor);
    const int minimapLayer = world.layerId("Minimap");
    EXPECT_FALSE(main->drawsLayer(minimapLayer));
    EXPECT_TRUE(main->drawsLayer(0));
    EXPECT_TRUE(minimap->drawsLayer(minimapLayer));
    EXPECT_FALSE(minimap->drawsLayer(0));
    EXPECT_TRUE(minimap->rendersToTexture());
    EXPECT_EQ(minimap->targetTexture, "MinimapTexture");
    EXPECT_TRUE(minimap->orthographic);
    EXPECT_EQ(main->imageEffect.material, "Blur");
    // Image effect parameters are read by index, so the name is first turned into one.
    EXPECT_FLOAT_EQ(main->imageEffect.parameter(main->imageEffect.parameterIndex("radius")), 2.f);
    const auto cams = Camera::allCameras(world);
    ASSERT_EQ(cams.size(), 2u);
    // The list is ordered by rising depth, and a camera further back in it draws later.
    EXPECT_EQ(cams.front(), minimap) << "the minimap draws first: lower depth";
}

TEST(Fog, VisibilityByModeAndDistance) {
    struct Case {
        const char* what;
        Fog fog;
        float distance;
        float visibility;
    };
    // Fills the fields by name, so the table below gives mode, density, start, end and, for the
    // first row, the switch.
    const auto fog = [](FogMode mode, float density, float start, float end, bool on = true) {
        Fog f;
        f.enabled = on;
        f.mode = mode;
        f.density = density;
        f.start = start;
        f.end = end;
        return f;
    };
    // Linear fog at 15 between 10 and 20 leaves (20 - 15) / 10 = 0.5. At density 0.1 and distance
    // 10 both exponential modes give exp(-1), so the row at distance 2 is the one that tells them
    // apart: exp(-0.04) is the squared form. With end before start, the plain linear formula would
    // give 2 at distance 30, yet 0 is expected, so that case needs its own handling.
    const Case cases[] = {
        {"off", fog(FogMode::Linear, 0, 10, 20, false), 500, 1.f},
        {"linear, before the start", fog(FogMode::Linear, 0, 10, 20), 5, 1.f},
        {"linear, half way", fog(FogMode::Linear, 0, 10, 20), 15, 0.5f},
        {"linear, past the end", fog(FogMode::Linear, 0, 10, 20), 40, 0.f},
        {"linear, end before start", fog(FogMode::Linear, 0, 20, 10), 30, 0.f},
        {"exponential", fog(FogMode::Exponential, 0.1f, 0, 0), 10, std::exp(-1.f)},
        {"exponential squared", fog(FogMode::ExponentialSquared, 0.1f, 0, 0), 10, std::exp(-1.f)},
        {"exponential squared, near", fog(FogMode::ExponentialSquared, 0.1f, 0, 0), 2, std::exp(-0.04f)},
        {"negative distance reads as the eye", fog(FogMode::Exponential, 0.1f, 0, 0), -5, 1.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.fog.visibility(c.distance), c.visibility, 1e-5f) << c.what;
}
