#include <gtest/gtest.h>

#include "game/effects/FogDensity.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneLook.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// A camera with its own fog over a scene whose fog is thin blue linear.
class CameraFog : public ::testing::Test {
  protected:
    CameraFog() {
        Fog& f = look().fog;
        f.enabled = true;
        f.color = {0.1f, 0.2f, 0.6f, 1};
        f.mode = FogMode::Linear;
        f.density = 0.02f;
        f.start = 10.f;
        f.end = 80.f;
        GameObject& o = game.world->createObject("Eye");
        camera = &o.addComponent<Camera>();
        fog = &o.addComponent<FogDensity>();
        fog->fogColor = {0.8f, 0.8f, 0.7f, 1};
        fog->fogDensity = 0.09f;
        fog->fogMode = FogDensity::FogModes::ExponentialSquared;
        sceneFog = look().fog;
        // What the camera's drawing saw: the fog in the middle of its render.
        camera->beforeRender().add([this](Camera&) { seen = look().fog; });
    }
    SceneLook& look() { return *game.world->service<SceneLook>(); }
    GameWorld game;
    Camera* camera = nullptr;
    FogDensity* fog = nullptr;
    Fog sceneFog, seen;
};

TEST_F(CameraFog, ItsFogWhileItRendersAndTheScenesAfter) {
    fog->fog = true;
    camera->runBeforeRender();
    EXPECT_TRUE(seen.enabled);
    EXPECT_EQ(seen.color, fog->fogColor);
    EXPECT_EQ(seen.density, 0.09f);
    EXPECT_EQ(seen.mode, FogMode::ExponentialSquared);
    EXPECT_EQ(fog->previousFogMode, FogDensity::FogModes::Linear);
    camera->runAfterRender();
    EXPECT_EQ(look().fog, sceneFog);
}

TEST_F(CameraFog, WithFogOffTheCameraRendersWithTheScenesFogAndItIsUnchangedAfter) {
    fog->fog = false;
    camera->runBeforeRender();
    EXPECT_EQ(seen, sceneFog);
    camera->runAfterRender();
    EXPECT_EQ(look().fog, sceneFog);
    // A scene without fog stays without, through a camera with its own.
    look().fog.enabled = false;
    fog->fog = true;
    camera->runBeforeRender();
    EXPECT_TRUE(seen.enabled);
    camera->runAfterRender();
    EXPECT_FALSE(look().fog.enabled);
}

TEST_F(CameraFog, SwitchedOffItNoLongerTouchesTheFog) {
    fog->fog = true;
    fog->setEnabled(false);
    camera->runBeforeRender();
    EXPECT_EQ(seen, sceneFog);
}

}  // namespace
}  // namespace bc::test
