/*
 * Draws small scenes through a real GL context and checks the resulting pixels and the renderer's
 * counters. Tests set the shared look, fill the fixture's world and make a Renderer, either
 * directly or through frame(). That renderer draws again on each later world.frame, so scene
 * changes need no new one. readPixels copies the picture into the fixture's pixels, and at() reads
 * from that copy, so it must be called again after each frame or the checks see the previous
 * picture. Rows count upward from the bottom of the picture.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneLook.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"

using namespace bc;

namespace {

using test::sharedContext;

// Adds nothing to its base; it gives the tests their suite name, while the world, look, pixels and
// helpers come from GlRenderTest.
class RendererGl : public test::GlRenderTest {};

TEST_F(RendererGl, ARedBoxInFrontOfTheCameraAgainstTheSky) {
    look.skyboxColor = {0, 1, 0, 1};
    camera();
    box({0, 0, 5}, {1, 0, 0, 1});
    const auto r = frame();
    expectNear(at(kW / 2, kH / 2), {255, 0, 0}, 2, "the box at the centre");
    expectNear(at(1, 1), {0, 255, 0}, 2, "the sky in a corner");
    // A box to the right of the view (+X is right) shows on the right half only.
    world.find("Box")->transform().setPosition({2, 0, 8});
    // The renderer made by frame() is still attached to the world, so this draws the moved box
    // with it. Without the readPixels that follows, the checks would look at the old picture.
    world.frame(1.f / 60.f);
    r->readPixels(pixels);
    expectNear(at(kW / 2 + 10, kH / 2), {255, 0, 0}, 2, "moved right");
    expectNear(at(kW / 2 - 10, kH / 2), {0, 255, 0}, 2, "left of it, sky");
    EXPECT_EQ(r->stats().batches, 1);
}

TEST_F(RendererGl, ASeeThroughBoxBlendsOverWhatIsBehindItWhicheverIsMadeFirst) {
    look.skyboxColor = {0, 0, 0, 1};
    camera();
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "the see-through box made first" : "the solid box made first");
        if (nearFirst) box({0, 0, 4}, {1, 0, 0, 0.5f});
        box({0, 0, 8}, {0, 0, 1, 1});
        if (!nearFirst) box({0, 0, 4}, {1, 0, 0, 0.5f});
        const auto r = frame();
        // Half of 255 from the red box and half of 255 from the blue one: 127.5 in each channel,
        // hence 128 with a tolerance of 3. If the near box hid the far one instead of blending
        // with it, the blue would be missing.
        expectNear(at(kW / 2, kH / 2), {128, 0, 128}, 3, "half red over the blue box");
        EXPECT_EQ(r->stats().batches, 2) << "solid and see-through apart";
        // Both boxes carry the name Box, so the loop finds and removes one at a time until none is
        // left. The removal has to be immediate: an object that could still be found would keep
        // the loop from ending.
        while (GameObject* o = world.find("Box"))
            world.destroyImmediate(*o);
    }
}

TEST_F(RendererGl, SunAndAmbientLightTheStandardMaterial) {
    look.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    camera();
    box({0, 0, 5}, {1, 1, 1, 1}, "Default");
    GameObject& sun = world.createObject("Sun");
    Light& light = sun.addComponent<Light>();
    struct Case {
        const char* what;
        glm::vec3 euler;  // the sun shines along its +Z
        float intensity;
        int expected;  // the face toward the camera, 0-255
    };
    // One renderer serves all three cases, so the sun's new angle and intensity must reach the
    // picture through the frame alone. The camera looks along +Z, as the unturned sun shines. Full
    // sun plus ambient is 1.0 + 0.2, held at 255; a sun turned by 180 degrees misses the visible
    // face and leaves 0.2 × 255 = 51; half intensity gives 0.7 × 255 = 178.5, hence 179.
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    for (const Case& c : {Case{"sun behind the camera, full on the face", {0, 0, 0}, 1.f, 255},
                          Case{"sun behind the box: ambient only", {0, 180, 0}, 1.f, 51},
                          Case{"half intensity from behind the camera", {0, 0, 0}, 0.5f, 179}}) {
        sun.transform().setEulerAngles(c.euler);
        light.intensity = c.intensity;
        world.frame(1.f / 60.f);
        r->readPixels(pixels);
        expectNear(at(kW / 2, kH / 2), {c.expected, c.expected, c.expected}, 3, c.what);
    }
}

TEST_F(RendererGl, FogTakesAFarObjectMoreTowardTheFogColourInEachMode) {
    look.skyboxColor = {0, 0, 0, 1};
    look.fog.enabled = true;
    look.fog.color = {0, 0, 0, 1};
    look.fog.start = 2.f;
    look.fog.end = 30.f;
    look.fog.density = 0.05f;
    camera();
    // A white box in black fog makes the red channel a direct reading of the fog's visibility. By
    // the usual linear rule, 5 m gives (30 − 5) / 28, about 0.89 or 228 of 255, and 20 m gives 10
    // / 28, about 0.36 or 91.
    MeshRenderer& m = box({0, 0, 0}, {1, 1, 1, 1});
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    for (FogMode mode : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
        look.fog.mode = mode;
        int seen[2] = {};
        const float distances[2] = {5.f, 20.f};
        for (int i = 0; i < 2; ++i) {
            // The box's face toward the camera sits `distance` away on the centre ray.
            m.transform().setPosition({0, 0, distances[i] + 0.5f});
            world.frame(1.f / 60.f);
            r->readPixels(pixels);
            seen[i] = at(kW / 2, kH / 2).r;
            EXPECT_NEAR(seen[i], 255.f * look.fog.visibility(distances[i]), 3.f)
                << "mode " << static_cast<int>(mode) << " at " << distances[i] << " m";
        }
        // The check against visibility() would also pass if that function and the picture were
        // wrong in the same way, for instance with no fog at all. This one demands that the far
        // box is at least 21 levels darker than the near one.
        EXPECT_LT(seen[1], seen[0] - 20) << "mode " << static_cast<int>(mode);
    }
}

TEST_F(RendererGl, ACameraCullingMaskLeavesItsLayerOut) {
    load("gl/Layers.json");
    const auto r = frame();
    expectNear(at(kW / 2 - 9, kH / 2), {255, 0, 0}, 2, "the default layer");
    expectNear(at(kW / 2 + 9, kH / 2), {0, 0, 255}, 2, "the minimap layer: sky");
    // Both boxes are in one batch; the camera drew one of them with one call.
    EXPECT_EQ(r->stats().meshObjects, 1);
    EXPECT_EQ(r->stats().drawCalls, 1);
}

TEST_F(RendererGl, DrawCallsGrowWithMeshMaterialPairsNotObjects) {
    camera();
    // Six columns and five rows, x from −3 to 2 and y from −2 to 2, all with the same mesh and
    // material, so the 30 objects share one draw call.
    for (int i = 0; i < 30; ++i)
        box({static_cast<float>(i % 6) - 3.f, static_cast<float>(i / 6) - 2.f, 12}, {1, 0, 0, 1});
    const auto r = frame();
    EXPECT_EQ(r->stats().drawCalls, 1);
    // The spheres all sit on the same spot. That does no harm, because this test reads the
    // counters and no pixels: a new mesh and material pair adds one call for all 30.
    for (int i = 0; i < 30; ++i)
        box({0, 0, 20}, {0, 1, 0, 1}, "Default").mesh = PrimitiveMesh::Sphere;
    world.frame(1.f / 60.f);
    EXPECT_EQ(r->stats().drawCalls, 2);
    EXPECT_EQ(r->stats().meshObjects, 60);
    EXPECT_EQ(r->stats().batches, 2);
}

TEST_F(RendererGl, AMissingMaterialDrawsMagenta) {
    camera();
    box({0, 0, 5}, {1, 0, 0, 1}, "NoSuchMaterial");
    const auto r = frame();
    // The full blue channel shows that the box's own red does not tint the replacement colour;
    // multiplied by red, magenta would come out as plain red.
    expectNear(at(kW / 2, kH / 2), {255, 0, 255}, 2, "the box");
}

TEST_F(RendererGl, OverlayFillsCoverTheirShareOfTheRect) {
    look.skyboxColor = {0, 0, 0, 1};
    camera();
    struct Case {
        const char* what;
        bool radial;
        float fraction;
        // The rect's centre is (32, 24). The straight half ends at x = 8 + 48 × 0.5 = 32, so x =
        // 12 is filled and x = 50 is not. The radial half covers the right side, which swaps the
        // two. The radial quarter covers only the upper right, so (50, 34) is lit and (50, 12)
        // below it stays dark.
        glm::ivec2 filled, empty;  // a pixel inside the filled part, one outside it
    };
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    // Clockwise from the top: the right side fills first.
    for (const Case& c : {Case{"a horizontal half", false, 0.5f, {12, 20}, {50, 20}},
                          Case{"a radial half", true, 0.5f, {50, 20}, {12, 20}},
                          Case{"a radial quarter", true, 0.25f, {50, 34}, {50, 12}}}) {
        // The rect 8..56 × 8..40; a straight fill clips it, a radial one sweeps from the top.
        r->setOverlay([&](OverlayPainter& p, int, int) {
            // The overlay refers to the loop's current case, so it may run only while that case is
            // alive. Each pass sets a new overlay before its frame. The start angle of 90 degrees
            // is the top, and the last argument asks for clockwise.
            if (c.radial)
                p.pie({8, 8}, {56, 40}, {1, 1, 1, 1}, c.fraction, 90.f, true);
            else
                p.rect({8, 8}, {8 + 48 * c.fraction, 40}, {1, 1, 1, 1});
        });
        world.frame(1.f / 60.f);
        r->readPixels(pixels);
        int lit = 0;
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 56; ++x)
                lit += at(x, y).r > 127;
        // The rect holds 48 × 32 = 1536 pixels, so a half is 768 and a quarter 384. The tolerance
        // of 2 % of the whole rect, about 30 pixels, leaves room for the slanted edges of a pie.
        EXPECT_NEAR(lit, c.fraction * 48 * 32, 48 * 32 * 0.02) << c.what;
        EXPECT_GT(at(c.filled.x, c.filled.y).r, 127) << c.what;
        EXPECT_LT(at(c.empty.x, c.empty.y).r, 128) << c.what;
    }
}

TEST_F(RendererGl, AScreenshotAtScaleThreeIsThreeTimesTheSize) {
    camera();
    box({0, 0, 5}, {1, 0, 0, 1});
    const auto r = frame();
    const auto path = std::filesystem::temp_directory_path() / "bc-renderer-shot.png";
    for (int scale : {1, 3}) {
        // Both scales write to the same path, so the second shot must replace the first; otherwise
        // the size read back would still be that of scale 1.
        ASSERT_TRUE(r->screenshot(path, scale));
        std::ifstream in(path, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        ASSERT_EQ(in.gcount(), 24);
        // A PNG starts with an 8-byte signature, whose second byte is 'P', then the first chunk's
        // length and type at 4 bytes each. The width therefore starts at byte 16 and the height at
        // byte 20, both with the highest byte first.
        auto be32 = [&](int o) {
            return (header[o] << 24) | (header[o + 1] << 16) | (header[o + 2] << 8) | header[o + 3];
        };
        EXPECT_EQ(header[1], 'P');
        EXPECT_EQ(be32(16), kW * scale);
        EXPECT_EQ(be32(20), kH * scale);
    }
    std::filesystem::remove(path);
    // The frame is still the window's size afterwards, and an unwritable path is only an error.
    r->readPixels(pixels);
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(kW * kH * 4));
    // The failure comes back as false, and the frame drawn next checks that neither this nor the
    // scaled shots left the renderer in a state that spoils ordinary drawing.
    EXPECT_FALSE(r->screenshot("/nonexistent-dir/shot.png", 2));
    world.frame(1.f / 60.f);
    r->readPixels(pixels);
    expectNear(at(kW / 2, kH / 2), {255, 0, 0}, 2, "the next frame");
}

TEST_F(RendererGl, ClearFlagsChooseWhatIsUnderTheDrawing) {
    look.skyboxColor = {0, 0, 1, 1};
    Camera& c = camera();
    c.clearColor = {1, 1, 0, 1};
    struct Case {
        CameraClearFlags flags;
        Rgb corner;
    };
    // The order of the cases matters: Depth comes right after the yellow SolidColor frame, so a
    // blue corner shows that nothing of the previous frame survives into the next.
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    for (const Case& k :
         {Case{CameraClearFlags::Skybox, {0, 0, 255}}, Case{CameraClearFlags::SolidColor, {255, 255, 0}},
          // Depth only: what was there before the camera, the sky the frame starts with.
          Case{CameraClearFlags::Depth, {0, 0, 255}}}) {
        c.clearFlags = k.flags;
        world.frame(1.f / 60.f);
        r->readPixels(pixels);
        expectNear(at(2, 2), k.corner, 2, "corner");
    }
}

TEST_F(RendererGl, ACameraWithATargetTextureDrawsThereAndTheOverlayShowsIt) {
    look.skyboxColor = {0, 0, 0, 1};
    camera();
    GameObject& above = world.createObject("Minimap Camera");
    // This camera is not turned downward and has no object to see, so its texture holds the clear
    // colour alone. Green in the overlay's rect then proves that the texture was shown, and black
    // at (10, 10) that the clear stayed inside it.
    above.transform().setPosition({0, 50, 0});
    Camera& map = above.addComponent<Camera>();
    map.clearFlags = CameraClearFlags::SolidColor;
    map.clearColor = {0, 1, 0, 1};
    map.targetTexture = "MinimapTexture";
    map.depth = -1;
    int before = 0, after = 0;
    // The hooks count into locals, so frames may run only while this test body does. One frame
    // must call each hook exactly once.
    map.beforeRender().add([&](Camera&) { ++before; });
    map.afterRender().add([&](Camera&) { ++after; });
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    r->setOverlay([](OverlayPainter& p, int, int) {
        p.texture("MinimapTexture", {40, 24}, {64, 48}, {1, 1, 1, 1});
    });
    world.frame(1.f / 60.f);
    r->readPixels(pixels);
    // The texture was never created by hand: naming it as a camera's target is enough once a frame
    // has run. Zero, which GL never hands out as a texture name, stands for an unknown one.
    EXPECT_NE(r->targetTexture("MinimapTexture"), 0u);
    EXPECT_EQ(r->targetTexture("NoSuchTexture"), 0u);
    expectNear(at(50, 36), {0, 255, 0}, 2, "the map in the top right");
    expectNear(at(10, 10), {0, 0, 0}, 2, "the main view, not cleared green");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(RendererGl, RadarBlipsShowOnTheMinimapOnlyAndInvisibleObjectsNowhere) {
    // The minimap's way of working: blips on "Radar" drawn only by the map camera into its texture, the
    // real bodies on the default layer drawn only by the main camera, "Invisible" drawn by neither.
    look.skyboxColor = {0, 0, 0, 1};
    const int radar = world.layerId("Radar");
    const int invisible = world.layerId("Invisible");
    // Checked before the shifts below, because shifting by a negative number is undefined; the
    // ASSERT form leaves the test at once.
    ASSERT_GE(radar, 0);
    ASSERT_GE(invisible, 0);
    Camera& eye = camera();
    // A mask has one bit per layer. The main camera keeps every bit but these two, while the map
    // camera further down keeps the Radar bit alone.
    eye.cullingMask = ~((1 << radar) | (1 << invisible));
    GameObject& above = world.createObject("Minimap Camera");
    above.transform().setPosition({0, 30, 6});
    above.transform().setEulerAngles({90, 0, 0});
    Camera& map = above.addComponent<Camera>();
    map.clearFlags = CameraClearFlags::SolidColor;
    map.clearColor = {0, 0, 0, 1};
    map.targetTexture = "MinimapTexture";
    map.cullingMask = 1 << radar;
    map.depth = -1;
    map.orthographic = true;
    map.orthographicSize = 6.f;
    box({0, 0, 6}, {1, 0, 0, 1}).gameObject().transform().setLocalScale({3, 1, 3});  // the enemy's body
    GameObject& blip = box({0, 3, 6}, {0, 1, 0, 1}).gameObject();                    // its blip, over it
    blip.setLayer(radar);
    blip.transform().setLocalScale(
        {1.5f, 1, 1.5f});  // smaller: a map that drew bodies would show red round it
    box({0, 0, 3}, {0, 0, 1, 1}).gameObject().setLayer(invisible);  // hidden from both
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    r->setOverlay([](OverlayPainter& p, int, int) {
        p.texture("MinimapTexture", {40, 24}, {64, 48}, {1, 1, 1, 1});
    });
    world.frame(1.f / 60.f);
    r->readPixels(pixels);
    // The blue box at z = 3 stands between the eye and the body at z = 6, so red here means the
    // main camera skipped it.
    expectNear(at(kW / 2, kH / 2), {255, 0, 0}, 2, "the body, not hidden behind the invisible box");
    int green = 0, red = 0, blue = 0;
    // Scans the part of the picture where the overlay shows the map. The blue box lies beside the
    // body when seen from above, so it would be counted here if the map camera drew it.
    for (int y = 24; y < kH; ++y)
        for (int x = 40; x < kW; ++x) {
            const Rgb c = at(x, y);
            green += c.g > 200 && c.r < 50;
            red += c.r > 200 && c.g < 50;
            blue += c.b > 200 && c.r < 50;
        }
    EXPECT_GT(green, 0) << "the blip on the map";
    EXPECT_EQ(red, 0) << "no bodies on the map";
    EXPECT_EQ(blue, 0) << "nothing invisible on the map";
}

TEST_F(RendererGl, LinesParticlesAndTextShowTheirColours) {
    look.skyboxColor = {0, 0, 0, 1};
    camera();
    LineRenderer& line = world.createObject("Line").addComponent<LineRenderer>();
    line.positions = {{-10, 0, 10}, {10, 0, 10}};
    line.color = {1, 0, 0, 1};
    GameObject& fx = world.createObject("Puff");
    fx.transform().setPosition({0, 2, 10});
    ParticleSystem& ps = fx.addComponent<ParticleSystem>();
    // With no speed, gravity, emission or spawn radius, the one particle emitted by hand stays
    // where the object is, and its long lifetime keeps it alive for the frame. Its pixel can then
    // be worked out exactly.
    ps.startSpeed = 0.f;
    ps.startSize = 2.f;
    ps.startColor = {0, 1, 0, 1};
    ps.startLifetime = 100.f;
    ps.emissionRate = 0.f;
    ps.gravityModifier = 0.f;
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.shape.radius = 0.f;
    ps.emit(1);
    const auto r = std::make_unique<Renderer>(world, *sharedContext(), kW, kH);
    r->setOverlay([](OverlayPainter& p, int w, int h) {
        p.text("Hi", 20, {0, 0}, {static_cast<float>(w), static_cast<float>(h)}, {0, 0}, {1, 1, 1, 1});
    });
    world.frame(1.f / 60.f);
    r->readPixels(pixels);
    // The line runs on the seam between the two middle rows: one of them takes it.
    EXPECT_GT(std::max(at(kW / 2, kH / 2).r, at(kW / 2, kH / 2 - 1).r), 200) << "the line across the middle";
    // The particle, a 2 m square seen from 10 m, sits 2 m above the middle.
    const int y = kH / 2 + static_cast<int>(2.f / (2.f * 10.f * std::tan(glm::radians(30.f))) * kH);
    // With a 60 degree vertical field of view, 10 m away the picture is 2 × 10 × tan 30°, about
    // 11.5 m high. Two metres are then about 0.17 of the picture's height above the middle row.
    // The square reaches from 1 m to 3 m up, clear of the line at height 0.
    expectNear(at(kW / 2, y), {0, 255, 0}, 2, "the particle");
    int white = 0;
    // Both red and green must be high, so neither the red line nor the green particle can be
    // counted as text.
    for (int yy = 0; yy < 20; ++yy)
        for (int x = 0; x < 30; ++x)
            white += at(x, yy).g > 200 && at(x, yy).r > 200;
    EXPECT_GT(white, 20) << "the text's glyphs in the lower left";
    EXPECT_EQ(r->stats().drawCalls, 3);  // the line, the particles, the text
}

TEST_F(RendererGl, FiguresPartsJoinTheMeshBatchesWithoutDrawCallsOfTheirOwn) {
    camera();
    // One mesh renderer of each shape a figure is made of, in the figures' material.
    for (PrimitiveMesh m : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule})
        box({0, 0, 30}, {1, 1, 1, 1}, "Default").mesh = m;
    auto figure = [&](glm::vec3 at, const char* material, int layer) -> CharacterFigure& {
        GameObject& o = world.createObject("Figure");
        o.transform().setPosition(at);
        o.setLayer(layer);
        CharacterFigure& f = o.addComponent<CharacterFigure>();
        f.material = material;
        return f;
    };
    for (int i = 0; i < 20; ++i)
        figure({static_cast<float>(i % 5) - 2.f, -1.f, 10.f + static_cast<float>(i / 5)}, "Default", 0);
    // Culled from the picture but still counted: the figures counter below expects 21, while the
    // parts counter expects those of 20 figures only.
    figure({0, -1, 8}, "Default", 9);  // a layer the camera does not see
    world.find("Eye")->getComponent<Camera>()->cullingMask = ~(1 << 9);
    const auto r = frame();
    EXPECT_EQ(r->stats().drawCalls, 3);
    EXPECT_EQ(r->stats().batches, 3);
    // Only the three mesh renderers count as mesh objects. The figures' parts are drawn in the
    // same three batches but have their own counter.
    EXPECT_EQ(r->stats().meshObjects, 3);
    EXPECT_EQ(r->stats().figures, 21);
    EXPECT_EQ(r->stats().figureParts, 20 * static_cast<int>(kFigurePartCount));
    // Another material adds its three shapes once, however many figures wear it.
    for (int i = 0; i < 5; ++i)
        figure({static_cast<float>(i) - 2.f, -1.f, 15.f}, "Unlit", 0);
    world.frame(1.f / 60.f);
    EXPECT_EQ(r->stats().drawCalls, 6);
    EXPECT_EQ(r->stats().batches, 6);
    EXPECT_EQ(r->stats().figureParts, 25 * static_cast<int>(kFigurePartCount));
}

TEST_F(RendererGl, ALyingFigureAndAStandingOneDifferInThePicture) {
    look.skyboxColor = {0, 1, 0, 1};
    // The eye is 0.9 m up and looks level, so whatever is higher than 0.9 m lands above the middle
    // row at any distance.
    camera({0, 0.9f, -2.5f});
    AnimatorGraphLibrary graphs(world, registry, BC_ASSETS);
    // Puts the graph in memory under the path that the lying figure's Animator names. That
    // Animator is the only difference between the two figures, so its Lie state has to bring about
    // the lower pose.
    graphs.put("animators/Down.json",
               R"({"layers": [{"name": "Base", "states": [{"name": "Lie", "length": 1}]}]})");
    auto figure = [&](const char* name) -> GameObject& {
        GameObject& o = world.createObject(name);
        // Each figure starts inactive, so the lying one has its graph path before it first becomes
        // active, and only one figure at a time is in the picture.
        o.setActive(false);
        CharacterFigure& f = o.addComponent<CharacterFigure>();
        f.material = "Unlit";
        f.color = {1, 0, 0, 1};
        f.limbShade = 1.f;
        return o;
    };
    GameObject& standing = figure("Standing");
    GameObject& lying = figure("Lying");
    lying.addComponent<Animator>().graph.path = "animators/Down.json";
    // Red pixels above and below the eye's height (the middle rows).
    auto red = [&](bool above) {
        int n = 0;
        // The two rows around the middle are left out on both sides, so an edge right at eye
        // height cannot tip either count. The sky is green, so only figure pixels pass the colour
        // check.
        for (int y = above ? kH / 2 + 1 : 0; y < (above ? kH : kH / 2 - 1); ++y)
            for (int x = 0; x < kW; ++x)
                n += at(x, y).r > 200 && at(x, y).g < 50;
        return n;
    };
    standing.setActive(true);
    const auto r = frame();
    const int standingAbove = red(true), standingBelow = red(false);
    standing.setActive(false);
    lying.setActive(true);
    world.frame(1.f / 60.f);
    r->readPixels(pixels);
    const int lyingAbove = red(true), lyingBelow = red(false);
    EXPECT_GT(standingAbove, 40) << "the standing figure's chest and head rise above the eye";
    EXPECT_GT(standingBelow, 40);
    EXPECT_EQ(lyingAbove, 0) << "nothing of the lying one reaches the eye's height";
    EXPECT_GT(lyingBelow, 10) << "but it is drawn";
}

}  // namespace
