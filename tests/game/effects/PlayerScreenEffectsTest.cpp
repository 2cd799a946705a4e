/*
 * Checks the warnings laid over the player's view: a red pulse for low health and a blur while
 * smoke blinds the player. The fixture tests set health, smoke or the camera's state, run frames,
 * and then read the effect component together with the two view cameras under the player's camera.
 * The picture test sends a half black, half white scene through the same component and compares
 * pixels, which shows where on the screen the effects land. It is skipped when no offscreen
 * graphics context can be made.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../../platform/render/gl/TestedGlApi.h"
#include "game/effects/BlindingSmoke.h"
#include "game/effects/PlayerScreenEffects.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneLook.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// The player camera with its warnings, and a player whose health the test sets.
class ScreenWarnings : public ::testing::Test {
  protected:
    // DamageView and BlurView are not created here. They are looked up by path after one frame has
    // run, once the effects component has had its chance to put them under the camera, so the
    // lookups must stay below that frame.
    ScreenWarnings() {
        GameObject& p = game.world->createObject("Player");
        p.setTag("Player");
        player = &p.addComponent<ThirdPersonController>();
        GameObject& eye = game.world->createObject("PlayerCamera");
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
        effects = &eye.addComponent<PlayerScreenEffects>();
        effects->player = Handle<ThirdPersonController>(player);
        game.frames(1);
        damageView = game.object("PlayerCamera/DamageView").getComponent<Camera>();
        blurView = game.object("PlayerCamera/BlurView").getComponent<Camera>();
    }
    GameWorld game;
    ThirdPersonController* player = nullptr;
    PlayerScreenEffects* effects = nullptr;
    Camera* damageView = nullptr;
    Camera* blurView = nullptr;
};

TEST_F(ScreenWarnings, TheEdgesPulseRedOnlyWhileHealthIsLowDeeperTheLower) {
    ASSERT_NE(damageView, nullptr);
    EXPECT_EQ(damageView->imageEffect.material, "Damage");
    struct Case {
        float health;
        bool pulses;
        float deepest;  // the pulse's peak
    };
    // The pair 31 and 30 pins the threshold: 30 itself already pulses. Zero health is the
    // exception at the low end, where the pulse stops instead of reaching its deepest.
    for (const Case& c : {Case{100, false, 0}, Case{31, false, 0}, Case{30, true, 0.55f}, Case{10, true, 0.85f},
                          Case{0, false, 0}}) {
        player->currentHealth = c.health;
        // Both start outside the range of the expected intensities, so the first frame replaces
        // them.
        float lo = 2.f, hi = -1.f;
        for (int i = 0; i < 60; ++i) {  // a second: more than one beat
            game.frames(1);
            lo = std::min(lo, effects->damageIntensity());
            hi = std::max(hi, effects->damageIntensity());
            EXPECT_EQ(damageView->enabled(), c.pulses) << c.health;
        }
        if (!c.pulses) {
            EXPECT_EQ(hi, 0.f) << c.health;
            continue;
        }
        EXPECT_NEAR(hi, c.deepest, 0.02f) << c.health;
        // The trough is a fixed share of the peak: about 0.19 at health 30 (0.35 * 0.55) and about
        // 0.30 at health 10 (0.35 * 0.85).
        EXPECT_NEAR(lo, 0.35f * c.deepest, 0.03f) << c.health << ": it never leaves between beats";
        // The parameter is found by name and compared exactly, so the value handed to the image
        // effect has to be the one the component reports, from the same frame.
        const int place = damageView->imageEffect.parameterIndex("intensity");
        EXPECT_EQ(damageView->imageEffect.parameter(place), effects->damageIntensity());
    }
}

TEST_F(ScreenWarnings, SmokeAroundThePlayerBlursThePictureUntilTheyLeaveIt) {
    const GameObject* t = game.loader->loadTemplate("templates/effects/SmokeCloud.json");
    ASSERT_NE(t, nullptr);
    GameObject& cloud = game.world->instantiate(*t, {3, 0, 0}, glm::quat(1.f, 0.f, 0.f, 0.f));
    cloud.setActive(true);
    ASSERT_NE(cloud.getComponent<BlindingSmoke>(), nullptr);
    game.frames(1);
    EXPECT_TRUE(effects->blinded()) << "3 m from the cloud";
    game.seconds(0.3);
    EXPECT_EQ(effects->blurAmount(), 1.f);
    EXPECT_TRUE(blurView->enabled());
    EXPECT_EQ(blurView->imageEffect.parameter(blurView->imageEffect.parameterIndex("amount")), 1.f);
    // With the cloud at x = 3, this puts the player 9 m from it instead of 3 m.
    player->transform().setPosition({12, 0, 0});
    // The blur is full within 0.3 s but fades more slowly: some is left after 0.5 s outside, and
    // none after 1.3 s.
    game.seconds(0.5);
    EXPECT_FALSE(effects->blinded());
    EXPECT_GT(effects->blurAmount(), 0.f) << "clearing slowly";
    game.seconds(0.8);
    EXPECT_EQ(effects->blurAmount(), 0.f);
    EXPECT_FALSE(blurView->enabled());
}

TEST_F(ScreenWarnings, NothingShowsOverACameraThatIsOff) {
    // Low health and blindness would each switch a view on, so both views staying off has to come
    // from the disabled main camera.
    player->currentHealth = 5;
    effects->blind(5.f);
    game.object("PlayerCamera").getComponent<Camera>()->setEnabled(false);
    game.frames(10);
    EXPECT_FALSE(damageView->enabled());
    EXPECT_FALSE(blurView->enabled());
}

// One offscreen frame of a wall, black on the left and white on the right, through the warnings.
struct Picture {
    std::vector<std::uint8_t> px;
    // These sizes must match the ones given to the renderer in draw(), because at() computes its
    // offsets from them.
    int w = 64, h = 48;
    std::array<int, 3> at(int x, int y) const {
        // Rows lie one after another with four bytes a pixel, and the fourth is dropped. Pixel
        // (48, 24) starts at (24 * 64 + 48) * 4 = 6336. The index is not range-checked, so x must
        // stay below w and y below h.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

Picture draw(GlContext& context, float health, bool blinded) {
    GameWorld game;
    game.world->service<SceneLook>()->skyboxColor = {0, 0, 0, 1};
    GameObject& p = game.world->createObject("Player");
    auto& tpc = p.addComponent<ThirdPersonController>();
    tpc.currentHealth = health;
    GameObject& eye = game.world->createObject("Eye");
    eye.addComponent<Camera>();
    auto& fx = eye.addComponent<PlayerScreenEffects>();
    fx.player = Handle<ThirdPersonController>(&tpc);
    GameObject& wall = game.world->createObject("Wall");
    // Centred at x = 4 and 8 wide, the wall begins at x = 0, straight ahead of the camera, which
    // leaves the black sky in the left half of the picture.
    wall.transform().setPosition({4, 0, 3});
    wall.transform().setLocalScale({8, 8, 0.1f});
    auto& mr = wall.addComponent<MeshRenderer>();
    mr.setMaterial("Unlit");
    // There is no explicit draw call: the renderer has to exist before the frames run, and the
    // pixels are read after them.
    Renderer renderer(*game.world, context, 64, 48);
    if (blinded) fx.blind(10.f);
    game.seconds(0.5);
    Picture pic;
    renderer.readPixels(pic.px);
    return pic;
}

TEST(ScreenWarningsPicture, TheRedReachesTheEdgesNotTheCentreAndTheBlurSoftensAnEdge) {
    static std::unique_ptr<GlContext> context = GlContext::createOffscreen(test::testedApi());
    if (!context) {
        GTEST_SKIP() << "no " << describe(test::testedApi()) << " context: nothing to draw with";
    }
    const Picture plain = draw(*context, 100, false);
    const Picture hurt = draw(*context, 5, false);
    EXPECT_EQ(hurt.at(48, 24), plain.at(48, 24)) << "the centre right is left white";
    EXPECT_EQ(plain.at(63, 47)[1], 255);
    EXPECT_LT(hurt.at(63, 47)[1], 200) << "the corner loses its green to the red";
    EXPECT_GT(hurt.at(63, 47)[0], hurt.at(63, 47)[1] + 40);
    // The wall's edge runs down the middle: plain, sharp; blinded, the pixels beside it are grey.
    int plainEdge = 0, blurEdge = 0;
    const Picture blurred = draw(*context, 100, true);
    // The strip reaches 12 pixels to either side of the middle column, 32. A pixel counts as grey
    // when its red value lies from 21 to 234, and each true comparison adds one.
    for (int x = 20; x < 44; ++x) {
        plainEdge += plain.at(x, 24)[0] > 20 && plain.at(x, 24)[0] < 235;
        blurEdge += blurred.at(x, 24)[0] > 20 && blurred.at(x, 24)[0] < 235;
    }
    EXPECT_LE(plainEdge, 1);
    EXPECT_GE(blurEdge, 4);
}

}  // namespace
}  // namespace bc::test
