/*
 * Draws a coloured box against a green sky, lets a camera's image effect rework the picture, and
 * compares pixels with values worked out on the CPU. Most tests keep one renderer and change the
 * effect, its parameters, the material or the quality setting between frames, so they also show
 * that such changes reach the next frame. The renderer's stats tell whether the full-screen pass
 * ran, and the captured log tells why it did not.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderQuality.h"
#include "platform/scene/ComponentType.h"

using namespace bc;

namespace {

using test::sharedContext;

// Captured lines holding `text` (and `also`, when given).
std::size_t linesWith(const std::string& text, const std::string& also = {}) {
    // An empty `also` is found at position 0 of any line, so leaving it out filters by `text`
    // alone.
    const auto lines = Log::lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != l.npos && l.find(also) != l.npos;
    }));
}

// The game's own effect shaders (assets/) and the test ones (tests/fixtures/render/effects.json).
class ImageEffectGl : public test::GlRenderTest {
  protected:
    // What the grayscale effect makes of a colour, 0-255.
    static int luma(Rgb c) {
        // The added 0.5 turns the cast's truncation into rounding: pure red gives 54.2 and becomes
        // 54, green 182, blue 18.
        return static_cast<int>(0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) +
                                0.0722f * static_cast<float>(c.b) + 0.5f);
    }
    void SetUp() override {
        test::GlRenderTest::SetUp();
        // A skip in the base SetUp does not stop this one, so it has to leave here itself.
        if (IsSkipped()) return;
        auto errors = materials.load(BC_ASSETS);
        ASSERT_TRUE(errors.empty()) << describe(errors);
        // Loaded into the same library on top of the game's materials, so a test can name effects
        // from either set.
        errors = materials.load(test::kRenderAssets, "effects.json");
        ASSERT_TRUE(errors.empty()) << describe(errors);
        look.skyboxColor = {0, 1, 0, 1};
    }
    // A camera at the origin with an effect, looking at a box of `c` 5 m ahead.
    Camera& effectCamera(const char* material, Color c = {1, 0, 0, 1}) {
        // The box covers the middle of the frame and leaves the corner at (2, 2) to the sky, so
        // the two pixels show the effect on different colours.
        Camera& cam = camera();
        cam.imageEffect.material = material;
        box({0, 0, 5}, c);
        return cam;
    }
};

TEST_F(ImageEffectGl, GrayscaleDrainsTheColourByItsAmount) {
    Camera& cam = effectCamera("Grayscale");
    // The returned index is what setParameter takes to change the value later.
    const int amount = cam.imageEffect.addParameter("amount", 1.f);
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    const Rgb red{255, 0, 0}, sky{0, 255, 0};
    struct Case {
        float amount;
        const char* what;
    };
    // One renderer through every case: the parameter is read each frame, its place looked up once.
    for (const Case& c :
         {Case{1.f, "all grey"}, Case{0.f, "as it is"}, Case{0.5f, "half way"}, Case{1.f, "grey again"}}) {
        cam.imageEffect.setParameter(amount, c.amount);
        next(*r);
        for (const auto& [pixel, source] : {std::pair{at(kW / 2, kH / 2), red}, std::pair{at(2, 2), sky}}) {
            const float grey = static_cast<float>(luma(source));
            // Each channel moves from its source toward the grey by the amount. Red at 0.5 goes
            // from 255 half way to 54, which rounds to 155, while its green and blue rise from 0
            // to 27.
            expectNear(pixel,
                       {static_cast<int>(std::lround(source.r + (grey - source.r) * c.amount)),
                        static_cast<int>(std::lround(source.g + (grey - source.g) * c.amount)),
                        static_cast<int>(std::lround(source.b + (grey - source.b) * c.amount))},
                       2, c.what);
        }
    }
    // The stats describe the last frame alone: four frames with an effect have been drawn, yet one
    // pass is counted.
    EXPECT_EQ(r->stats().effectPasses, 1);
    EXPECT_EQ(r->stats().drawCalls, 2) << "the box's batch and the one full-screen pass";
    // An empty name switches the effect off, which must also save the extra pass and its draw
    // call.
    cam.setImageEffect("");
    next(*r);
    expectNear(at(kW / 2, kH / 2), red, 2, "no effect");
    EXPECT_EQ(r->stats().effectPasses, 0);
    EXPECT_EQ(r->stats().drawCalls, 1);
}

TEST_F(ImageEffectGl, TheQualitySettingTurnsEveryEffectOffAndOnAgain) {
    Camera& cam = effectCamera("Grayscale");
    cam.imageEffect.addParameter("amount", 1.f);
    RenderQuality quality;
    // The world is given the address of a local, so the service has to be taken out again before
    // this test returns.
    world.setService(&quality);
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    // Off, on and off again with one renderer: the setting has to be looked at in each frame, not
    // just when the renderer is made.
    for (bool effects : {false, true, false}) {
        quality.imageEffects = effects;
        next(*r);
        EXPECT_EQ(r->stats().effectPasses, effects ? 1 : 0);
        const Rgb red{255, 0, 0};
        const int grey = luma(red);
        expectNear(at(kW / 2, kH / 2), effects ? Rgb{grey, grey, grey} : red, 2, effects ? "grey" : "as it is");
    }
    world.setService<RenderQuality>(nullptr);
}

TEST_F(ImageEffectGl, AnEffectThatCannotRunPassesThePictureThroughAndLogsOnce) {
    Log::init(spdlog::level::info);
    Camera& cam = effectCamera("");
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    struct Case {
        const char* material;
        const char* why;
    };
    // Three different ways to fail: the name is unknown, the material exists but carries no
    // fragment code, or its code is rejected by the compiler.
    for (const Case& c : {Case{"NoSuchEffect", "no such material"}, Case{"Default", "has no fragment code"},
                          Case{"Broken", "does not compile"}}) {
        Log::clearCaptured();
        cam.setImageEffect(c.material);
        // Several frames, so that a message written per frame would show up as three lines instead
        // of one.
        for (int i = 0; i < 3; ++i)
            next(*r);
        expectNear(at(kW / 2, kH / 2), {255, 0, 0}, 2, c.material);
        expectNear(at(2, 2), {0, 255, 0}, 2, c.material);
        // No pass and a single draw call mean the picture reached the screen directly, without a
        // full-screen copy.
        EXPECT_EQ(r->stats().effectPasses, 0) << c.material;
        EXPECT_EQ(r->stats().drawCalls, 1) << c.material;
        const std::string line = "image effect \"" + std::string(c.material) + "\"";
        EXPECT_EQ(linesWith(line), 1u) << c.material;
        // Together with the count above, this proves that the one line logged for the material is
        // also the one that gives the reason.
        EXPECT_EQ(linesWith(line, c.why), 1u) << c.material;
    }
    // A material added later under the missing name is picked up: the library's revision moved.
    cam.setImageEffect("NoSuchEffect");
    // A frame with the name still missing comes first, so the failed lookup has already happened
    // when the material arrives.
    next(*r);
    // Built on the library's own property names, so the id looked up for "amount" means the same
    // property once the material is in the library.
    Material late("NoSuchEffect", "ImageEffects/Grayscale", materials.propertyNames());
    late.setFloat(late.propertyId("amount"), 1.f);
    materials.add(std::move(late));
    next(*r);
    expectNear(at(kW / 2, kH / 2), {luma({255, 0, 0}), luma({255, 0, 0}), luma({255, 0, 0})}, 2,
               "added later");
    EXPECT_EQ(r->stats().effectPasses, 1);
}

TEST_F(ImageEffectGl, TheMaterialsFloatsAndColourReachTheShaderAndTheCamerasValuesWin) {
    Camera& cam = effectCamera("Tint", {1, 1, 1, 1});
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    // Copied, because the shared material's colour is changed at the end of the test.
    const Color tint = materials.find("Tint")->color();
    struct Case {
        bool cameraGain;
        float gain;  // what the shader should be given
    };
    const int gainId = materials.propertyId("gain");
    // The material's own gain has to be tested first: a parameter added to the camera stays there
    // and hides it from then on.
    for (const Case& c : {Case{false, materials.find("Tint")->getFloat(gainId)}, Case{true, 0.5f}}) {
        if (c.cameraGain) cam.imageEffect.addParameter("gain", c.gain);
        next(*r);
        // The box is white, so the pixel is simply tint × gain, scaled to 255.
        expectNear(at(kW / 2, kH / 2),
                   {static_cast<int>(std::lround(255.f * tint.r * c.gain)),
                    static_cast<int>(std::lround(255.f * tint.g * c.gain)),
                    static_cast<int>(std::lround(255.f * tint.b * c.gain))},
                   2, c.cameraGain ? "the camera's gain" : "the material's gain");
    }
    // A change to the shared material shows at once.
    materials.find("Tint")->setColor({1, 1, 1, 1});
    next(*r);
    // White tint times the camera's gain of 0.5, which still wins: 127.5 rounds to 128.
    expectNear(at(kW / 2, kH / 2), {128, 128, 128}, 2, "the material's new colour");
}

TEST_F(ImageEffectGl, ClayBandsTheBrightnessKeepsTheHueAndLeansToItsTint) {
    Camera& cam = effectCamera("Clay");
    const int strength = cam.imageEffect.addParameter("strength"),
              levels = cam.imageEffect.addParameter("levels"), tint = cam.imageEffect.addParameter("tint");
    // The box made by effectCamera; recolouring it gives each case its source colour without
    // building a new scene.
    MeshRenderer& source = *world.find("Box")->getComponent<MeshRenderer>();
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    const Color clay = materials.find("Clay")->color();
    // Weights differ from those of luma() above, so expectations for this effect must use this
    // function. The brick comes to 0.179 + 0.176 + 0.017 ≈ 0.37.
    auto light = [](Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
    // One factor for the three channels changes the brightness and keeps their proportions. The
    // brick needs 0.5 / 0.373 ≈ 1.34, which gives about (0.81, 0.40, 0.20).
    auto scaled = [](Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, 1}; };
    const Color grey{0.35f, 0.35f, 0.35f, 1}, brick{0.6f, 0.3f, 0.15f, 1};
    struct Case {
        const char* what;
        Color source;
        float strength, levels, tint;
        // Worked out by hand or from the helpers above. With strength 0.5 the grey goes half way
        // to its band: 0.35 + (0.5 - 0.35) × 0.5 = 0.425.
        Color want;
    };
    // Three levels: bands at 0, 0.5 and 1. A grey of 0.35 rounds up to the middle band, 0.15 down to black;
    // the brick's brightness (0.37) goes to the middle band with its channels in the same proportions.
    const Case cases[] = {
        {"up to the middle band", grey, 1, 3, 0, {0.5f, 0.5f, 0.5f, 1}},
        {"down to the lowest", {0.15f, 0.15f, 0.15f, 1}, 1, 3, 0, {0, 0, 0, 1}},
        {"half the look", grey, 0.5f, 3, 0, {0.425f, 0.425f, 0.425f, 1}},
        {"strength 0: unchanged", brick, 0, 3, 1, brick},
        {"a colour keeps its hue", brick, 1, 3, 0, scaled(brick, 0.5f / light(brick))},
        {"fully tinted, as bright", grey, 1, 3, 1, scaled(clay, 0.5f / light(clay))},
    };
    for (const Case& c : cases) {
        source.color = c.source;
        cam.imageEffect.setParameter(strength, c.strength);
        cam.imageEffect.setParameter(levels, c.levels);
        cam.imageEffect.setParameter(tint, c.tint);
        next(*r);
        expectNear(
            at(kW / 2, kH / 2),
            {static_cast<int>(std::lround(255.f * c.want.r)), static_cast<int>(std::lround(255.f * c.want.g)),
             static_cast<int>(std::lround(255.f * c.want.b))},
            3, c.what);
    }
}

TEST_F(ImageEffectGl, AnEventListSwitchesTheEffectOnAndOff) {
    Camera& cam = effectCamera("");
    cam.imageEffect.addParameter("amount", 1.f);
    // Looked up by name and invoked with a string argument instead of a direct call, so the test
    // covers the reflected operation too.
    const Operation* op = Camera::staticType().findOperation("SetImageEffect");
    ASSERT_NE(op, nullptr);
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    struct Case {
        const char* material;
        Rgb centre;
    };
    // Red's grey is 54. The second case uses the same operation with an empty name to bring the
    // plain red back.
    for (const Case& c : {Case{"Grayscale", {54, 54, 54}}, Case{"", {255, 0, 0}}}) {
        op->invoke(cam, *op, Argument::of(std::string(c.material)));
        next(*r);
        expectNear(at(kW / 2, kH / 2), c.centre, 2, c.material);
    }
}

TEST_F(ImageEffectGl, DepthOnlyCamerasGradeWhatIsUnderThemAndTargetsAreKeptPerSize) {
    camera();  // draws the red box, no effect
    box({0, 0, 5}, {1, 0, 0, 1});
    // Clearing depth alone leaves the picture of the cameras below in place, which is what the
    // effect then turns grey.
    auto overlayCamera = [&](float depth) -> Camera& {
        Camera& c = camera();
        c.depth = depth;
        c.clearFlags = CameraClearFlags::Depth;
        c.cullingMask = 0;  // draws nothing of its own
        c.imageEffect.material = "Grayscale";
        c.imageEffect.addParameter("amount", 1.f);
        return c;
    };
    overlayCamera(1);
    Camera& map = overlayCamera(-1);
    // The map camera clears to blue and draws no objects, so its whole texture is one colour and
    // the expected grey is simply blue's, 18.
    map.clearFlags = CameraClearFlags::SolidColor;
    map.clearColor = {0, 0, 1, 1};
    map.targetTexture = "MinimapTexture";
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    r->setOverlay([](OverlayPainter& p, int, int) {
        p.texture("MinimapTexture", {48, 36}, {64, 48}, {1, 1, 1, 1});
    });
    next(*r);
    expectNear(at(kW / 2, kH / 2), {54, 54, 54}, 2, "the box under the depth-only camera, greyed");
    const int blueGrey = luma({0, 0, 255});
    // (60, 44) lies in the corner that the overlay paints from (48, 36) on, so it shows the map's
    // texture and not the scene.
    expectNear(at(60, 44), {blueGrey, blueGrey, blueGrey}, 2, "the map's texture, greyed, under the overlay");
    // One pass for the depth-only camera and one for the map; the first camera has no effect and
    // adds none.
    EXPECT_EQ(r->stats().effectPasses, 2);
    EXPECT_EQ(r->effectTargetCount(), 2u) << "the screen's size and the texture's";
    overlayCamera(2);  // a third effect at the screen's size shares its picture
    for (int i = 0; i < 3; ++i)
        next(*r);
    EXPECT_EQ(r->stats().effectPasses, 3);
    EXPECT_EQ(r->effectTargetCount(), 2u);
    // The new screen size needs a picture of its own beside the texture's. Had the old one been
    // kept, the count would rise to 3.
    r->setSize(kW / 2, kH / 2);
    next(*r);
    EXPECT_EQ(r->effectTargetCount(), 2u) << "the old screen size's picture went with it";
}

}  // namespace
