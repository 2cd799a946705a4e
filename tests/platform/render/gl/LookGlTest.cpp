#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "GlFixture.h"
#include "platform/device/Log.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderQuality.h"

using namespace bc;

namespace {

// The finished look (a RenderQuality service): the sky dome, shadows, textured materials.
class LookGl : public test::GlRenderTest {
  protected:
    static constexpr int kBigW = 320, kBigH = 180;
    void SetUp() override {
        GlRenderTest::SetUp();
        world.setService(&quality);
    }
    void TearDown() override { world.setService<RenderQuality>(nullptr); }
    std::unique_ptr<Renderer> bigFrame() {
        auto r = std::make_unique<Renderer>(world, *test::sharedContext(), kBigW, kBigH);
        world.frame(1.f / 60.f);
        r->readPixels(pixels);
        return r;
    }
    static int luma(Rgb c) { return (c.r * 54 + c.g * 183 + c.b * 19) / 256; }
    Light& sun(glm::vec3 euler, LightShadows shadows = LightShadows::Soft) {
        GameObject& o = world.createObject("Sun");
        o.transform().setEulerAngles(euler);
        Light& l = o.addComponent<Light>();
        l.shadows = shadows;
        return l;
    }
    // Pixels far brighter than the sky 4 px to either side: stars.
    int brightSpecks() const {
        int n = 0;
        for (int y = 0; y < kBigH; ++y)
            for (int x = 4; x < kBigW - 4; ++x)
                if (luma(at(x, y, kBigW)) > std::max(luma(at(x - 4, y, kBigW)), luma(at(x + 4, y, kBigW))) + 40) ++n;
        return n;
    }
    RenderQuality quality;
};

TEST_F(LookGl, TheDaySkyRunsFromAPaleHorizonToItsColourOverheadWithTheSunAndNoStars) {
    look.skyboxColor = {0.35f, 0.55f, 0.9f, 1};
    camera().transform().setEulerAngles({-30, 0, 0});  // looking up, the horizon at the bottom edge
    sun({40, 180, 0});                                   // shining toward -Z: behind the camera
    const auto r = bigFrame();
    const Rgb low = at(kBigW / 2, 2, kBigW), high = at(kBigW / 2, kBigH - 3, kBigW);
    EXPECT_GT(luma(low), luma(high) + 15) << "paler toward the horizon";
    EXPECT_GT(high.b, high.r + 40) << "blue overhead";
    EXPECT_EQ(brightSpecks(), 0) << "no stars by day";
    // Turned to face where the sunlight comes from: the disc in the middle.
    world.objects().front()->transform().setEulerAngles({-40, 0, 0});
    next(*r);
    const Rgb disc = at(kBigW / 2, kBigH / 2, kBigW);
    EXPECT_GT(std::min({disc.r, disc.g, disc.b}), 225) << "the sun's disc";
}

TEST_F(LookGl, TheNightSkyIsDarkWithStarsAndAMoon) {
    look.skyboxColor = {0.03f, 0.04f, 0.1f, 1};
    camera().transform().setEulerAngles({-50, 30, 0});
    sun({40, 180, 0});
    const auto r = bigFrame();
    EXPECT_LT(luma(at(kBigW / 2, kBigH - 3, kBigW)), 30) << "dark overhead";
    EXPECT_GT(brightSpecks(), 3) << "stars";
    world.objects().front()->transform().setEulerAngles({-40, 0, 0});
    next(*r);
    EXPECT_GT(luma(at(kBigW / 2, kBigH / 2, kBigW)), 200) << "the moon where the light comes from";
}

TEST_F(LookGl, FogBlendsTheHorizonIntoItsColour) {
    look.skyboxColor = {0.35f, 0.55f, 0.9f, 1};
    look.fog.enabled = true;
    look.fog.mode = FogMode::Exponential;
    look.fog.color = {0.9f, 0.2f, 0.1f, 1};
    look.fog.density = 0.05f;
    camera().transform().setEulerAngles({-28, 0, 0});  // the horizon near the bottom edge
    const auto r = bigFrame();
    const Rgb horizon = at(kBigW / 2, 2, kBigW), high = at(kBigW / 2, kBigH - 3, kBigW);
    EXPECT_GT(horizon.r, horizon.b + 60) << "fog's red at the horizon";
    EXPECT_GT(high.b, high.r) << "the sky's blue above it";
    // Without the finished look the sky is one flat colour, as before.
    world.setService<RenderQuality>(nullptr);
    next(*r);
    expectNear(at(kBigW / 2, 2, kBigW), {89, 140, 230}, 2, "flat");
    expectNear(at(kBigW / 2, kBigH - 3, kBigW), {89, 140, 230}, 2, "flat");
}

TEST_F(LookGl, ABoxShadowsTheGroundUnderTheSunOnTheHighLevelOnly) {
    look.skyboxColor = {0, 0, 0, 1};
    look.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    Camera& cam = camera({0, 6, -6});
    cam.transform().setEulerAngles({45, 0, 0});
    sun({90, 0, 0});  // straight down
    MeshRenderer& ground = box({0, 0, 0}, {1, 1, 1, 1}, "Default");
    ground.transform().setLocalScale({30, 0.1f, 30});
    box({0, 2, 0}, {1, 1, 1, 1}, "Default").transform().setLocalScale({2, 0.2f, 2});  // a slab over the middle
    for (const bool shadows : {true, false}) {
        quality.shadows = shadows;
        const auto r = bigFrame();
        ASSERT_EQ(r->shadowMaps().count > 0, shadows);
        // The ground straight under the slab (seen past its edge) and 4 m to the side.
        const glm::vec3 under = cam.worldToScreenPoint({0, 0.05f, -0.8f}, kBigW, kBigH);
        const glm::vec3 open = cam.worldToScreenPoint({4, 0.05f, -0.8f}, kBigW, kBigH);
        const int shaded = luma(at(static_cast<int>(under.x), static_cast<int>(under.y), kBigW));
        const int lit = luma(at(static_cast<int>(open.x), static_cast<int>(open.y), kBigW));
        if (shadows)
            EXPECT_LT(shaded, lit - 60) << "in the slab's shadow";
        else
            EXPECT_NEAR(shaded, lit, 6) << "no shadows on the low level";
    }
}

// Every object drawing the same model with the same material is one instanced draw: three crates cost
// what one does.
TEST_F(LookGl, ObjectsSharingAModelAreDrawnTogether) {
    ModelLibrary models{world, test::kRenderAssets};
    camera({0, 1.5f, -6});
    int calls[2] = {};
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < (round == 0 ? 1 : 2); ++i) {
            GameObject& o = world.createObject("Crate");
            o.transform().setLocalPosition({-1.5f + 1.5f * static_cast<float>(world.objects().size() % 3), 0, 0});
            o.addComponent<MeshRenderer>().model = "models/Crate.gltf";
        }
        calls[round] = bigFrame()->stats().drawCalls;
    }
    EXPECT_GE(calls[0], 1);
    EXPECT_EQ(calls[1], calls[0]) << "one crate, then three";
}

// A mesh renderer's model casts its shadow too, unless it is told not to. The test crate hangs 1.5 m to
// 2.5 m over the ground, a 1 m box.
TEST_F(LookGl, AModelShadowsTheGroundUnlessItCastsNone) {
    look.skyboxColor = {0, 0, 0, 1};
    look.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    ModelLibrary models{world, test::kRenderAssets};
    Camera& cam = camera({0, 6, -6});
    cam.transform().setEulerAngles({45, 0, 0});
    sun({90, 0, 0});
    box({0, 0, 0}, {1, 1, 1, 1}, "Default").transform().setLocalScale({30, 0.1f, 30});
    MeshRenderer& crate = world.createObject("Crate").addComponent<MeshRenderer>();
    crate.model = "models/Crate.gltf";
    for (const bool casts : {true, false}) {
        crate.castShadows = casts;
        bigFrame();
        const glm::vec3 under = cam.worldToScreenPoint({0, 0.05f, -0.4f}, kBigW, kBigH);
        const glm::vec3 open = cam.worldToScreenPoint({4, 0.05f, -0.4f}, kBigW, kBigH);
        const int shaded = luma(at(static_cast<int>(under.x), static_cast<int>(under.y), kBigW));
        const int lit = luma(at(static_cast<int>(open.x), static_cast<int>(open.y), kBigW));
        if (casts)
            EXPECT_LT(shaded, lit - 60) << "in the crate's shadow";
        else
            EXPECT_NEAR(shaded, lit, 6) << "no shadow";
    }
}

// A texture folder written for the test: a black and white checker, a picture of the wrong size, a file
// that is no picture.
class TexturedLookGl : public LookGl {
  protected:
    void SetUp() override {
        LookGl::SetUp();
        dir = std::filesystem::path(::testing::TempDir()) / "look-textures";
        std::filesystem::create_directories(dir);
        std::vector<std::uint8_t> checker(64 * 64 * 3);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 3; ++c)
                    checker[static_cast<std::size_t>((y * 64 + x) * 3 + c)] = ((x / 32) ^ (y / 32)) ? 255 : 0;
        stbi_write_png((dir / "checker.png").string().c_str(), 64, 64, 3, checker.data(), 64 * 3);
        const std::vector<std::uint8_t> odd(3 * 5 * 3, 128);
        stbi_write_png((dir / "odd.png").string().c_str(), 3, 5, 3, odd.data(), 3 * 3);
        std::ofstream(dir / "notes.png") << "not a picture";
        const std::string json = R"({"materials": [
            {"name": "Checker1", "shader": "Unlit", "textures": {"albedoMap": "checker.png"}, "floats": {"tiling": 1}},
            {"name": "Checker2", "shader": "Unlit", "textures": {"albedoMap": "checker.png"}, "floats": {"tiling": 2}},
            {"name": "Odd", "textures": {"albedoMap": "odd.png"}},
            {"name": "Notes", "textures": {"albedoMap": "notes.png"}}]})";
        ASSERT_TRUE(materials.loadText(json, "look.json", dir).empty());
        look.skyboxColor = {0, 0, 0, 1};
        look.ambientColor = {1, 1, 1, 1};
    }
    std::filesystem::path dir;
};

TEST_F(TexturedLookGl, ATextureRepeatsAsItsTilingSays) {
    // A wall 4 m wide, 8 m ahead; triplanar on its face: one checker period (two squares) per metre
    // over the tiling.
    Camera& cam = camera({0.01f, 0.01f, -8});
    MeshRenderer& wall = box({0, 0, 0}, {1, 1, 1, 1}, "Checker1");
    wall.transform().setLocalScale({4, 4, 0.1f});
    struct Case {
        const char* material;
        float square;  // metres of one square
    };
    for (const Case& c : {Case{"Checker1", 0.5f}, Case{"Checker2", 0.25f}}) {
        wall.setMaterial(c.material);
        const auto r = bigFrame();
        // Along a row through the middle of a square's height: squares alternate every `square` metres.
        for (int k = -3; k <= 2; ++k) {
            const float x = (static_cast<float>(k) + 0.5f) * c.square;
            const glm::vec3 p = cam.worldToScreenPoint({x, 0.5f * c.square, -0.05f}, kBigW, kBigH);
            const int v = luma(at(static_cast<int>(p.x), static_cast<int>(p.y), kBigW));
            // The square from x = 0 upward at y in (0, square) is white when (x / square) is odd.
            const bool white = ((k % 2) + 2) % 2 == 1;
            if (white)
                EXPECT_GT(v, 200) << c.material << " square " << k;
            else
                EXPECT_LT(v, 50) << c.material << " square " << k;
        }
    }
}

TEST_F(TexturedLookGl, ATextureOfTheWrongSizeOrFormatIsDrawnMagentaAndLoggedOnce) {
    Log::init(spdlog::level::info);
    camera({0, 0, -5});
    MeshRenderer& wall = box({0, 0, 0}, {1, 1, 1, 1}, "Odd");
    wall.transform().setLocalScale({4, 4, 0.1f});
    for (const char* material : {"Odd", "Notes"}) {
        Log::clearCaptured();
        wall.setMaterial(material);
        const auto r = bigFrame();
        next(*r);
        const Rgb c = at(kBigW / 2, kBigH / 2, kBigW);
        EXPECT_GT(c.r, 150) << material;
        EXPECT_GT(c.b, 150) << material;
        EXPECT_LT(c.g, 30) << material;
        const auto lines = Log::lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("drawn magenta") != l.npos; }),
                  1)
            << material;
    }
}

TEST_F(LookGl, AFigureWithAModelIsDrawnAsItsSkinnedMeshAndWithoutOneAsGreyboxParts) {
    look.skyboxColor = {0, 0, 0, 1};
    look.ambientColor = {1, 1, 1, 1};
    ModelLibrary models{world, test::kRenderAssets};
    Camera& cam = camera({0, 1.5f, -6});
    CharacterFigure& f = world.createObject("Figure").addComponent<CharacterFigure>();
    f.material = "Unlit";
    f.color = {1, 0.5f, 0, 1};
    f.limbShade = 1.f;
    // The test arm is a strip from 1 m to 3 m up, drawn 1.8 m tall from 0.9 m: above the greybox's head.
    const glm::vec3 high = cam.worldToScreenPoint({0, 2.4f, 0}, kBigW, kBigH);
    const glm::vec3 shin = cam.worldToScreenPoint({0.12f, 0.3f, 0}, kBigW, kBigH);
    struct Case {
        const char* model;
        bool high, shin;
    };
    for (const Case& c : {Case{"models/SkinnedArm.gltf", true, false}, Case{"models/NoSuchModel.gltf", false, true}}) {
        f.model = c.model;
        f.setEnabled(false);
        f.setEnabled(true);
        const auto r = bigFrame();
        EXPECT_EQ(at(static_cast<int>(high.x), static_cast<int>(high.y), kBigW).r > 200, c.high) << c.model;
        EXPECT_EQ(at(static_cast<int>(shin.x), static_cast<int>(shin.y), kBigW).r > 200, c.shin) << c.model;
        EXPECT_EQ(r->stats().figures, 1) << c.model;
    }
}

// A mesh renderer's model keeps its own size (the object's scale is the greybox shape's) and its material's
// colour; a model that cannot be read leaves the shape. The test crate is a unit box 1.5 m to 2.5 m up.
TEST_F(LookGl, AMeshRendererDrawsItsModelAtItsOwnSizeAndTheShapeWithoutIt) {
    look.skyboxColor = {0, 0, 0, 1};
    ModelLibrary models{world, test::kRenderAssets};
    Camera& cam = camera({0, 1.5f, -6});
    for (const auto& [name, x] : {std::pair{"models/Crate.gltf", -1.f}, std::pair{"models/NoSuchModel.gltf", 1.f}}) {
        GameObject& o = world.createObject(name);
        o.transform().setLocalPosition({x, 0, 0});
        o.transform().setLocalScale({0.3f, 0.3f, 0.3f});
        MeshRenderer& mr = o.addComponent<MeshRenderer>();
        mr.material = "Unlit";
        mr.model = name;
    }
    bigFrame();
    const auto pixel = [&](glm::vec3 p) {
        const glm::vec3 s = cam.worldToScreenPoint(p, kBigW, kBigH);
        return at(static_cast<int>(s.x), static_cast<int>(s.y), kBigW);
    };
    const Rgb crate = pixel({-1.3f, 2.2f, 0}), crateShape = pixel({-1, 0, 0});
    const Rgb missing = pixel({0.7f, 2.2f, 0}), missingShape = pixel({1, 0, 0});
    EXPECT_GT(crate.r, 60);
    EXPECT_GT(crate.r, 2 * crate.b) << "the crate's brown, not the shape's white";
    EXPECT_LT(crateShape.g, 30) << "no greybox box under the model";
    EXPECT_LT(missing.r, 30) << "no model where it cannot be read";
    EXPECT_GT(missingShape.g, 80) << "the greybox box in its place";
}

// A model held on a joint follows the figure that wears it, whether the figure is on the holder's own line of
// parents or on a part beside one of them (an enemy's figure is on its "Body", beside the arm holding the gun).
// Without a posed figure the greybox shape stands where the holder is.
TEST_F(LookGl, AHeldModelFindsTheFigureOnAPartBesideItsArm) {
    look.skyboxColor = {0, 0, 0, 1};
    look.ambientColor = {1, 1, 1, 1};
    ModelLibrary models{world, test::kRenderAssets};
    Camera& cam = camera({0, 1.5f, -6});
    GameObject& enemy = world.createObject("Enemy");
    GameObject& body = world.createObject("Body");
    body.transform().setParent(&enemy.transform(), false);
    CharacterFigure& figure = body.addComponent<CharacterFigure>();
    figure.model = "models/SkinnedArm.gltf";
    figure.material = "Unlit";
    GameObject& arm = world.createObject("Forearm");
    arm.transform().setParent(&enemy.transform(), false);
    GameObject& gun = world.createObject("Gun");
    gun.transform().setParent(&arm.transform(), false);
    gun.transform().setLocalPosition({2.5f, 0.5f, 0});
    MeshRenderer& mr = gun.addComponent<MeshRenderer>();
    mr.material = "Unlit";
    mr.model = "models/Crate.gltf";
    mr.joint = "Elbow";
    const glm::vec3 where = cam.worldToScreenPoint({2.5f, 0.5f, 0}, kBigW, kBigH);
    for (const bool worn : {true, false}) {
        figure.setEnabled(worn);
        bigFrame();
        const Rgb c = at(static_cast<int>(where.x), static_cast<int>(where.y), kBigW);
        if (worn)
            EXPECT_LT(c.g, 30) << "the gun is in the figure's hand, no box where the holder is";
        else
            EXPECT_GT(c.g, 80) << "no figure: the greybox box where the holder is";
    }
}

TEST_F(LookGl, AFigureWithAModelCastsItsPosedShadow) {
    look.skyboxColor = {0, 0, 0, 1};
    look.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    ModelLibrary models{world, test::kRenderAssets};
    const Light& light = sun({45, 0, 0}, LightShadows::Hard);
    MeshRenderer& ground = box({0, 0, 0}, {1, 1, 1, 1}, "Default");
    ground.transform().setLocalScale({30, 0.1f, 30});
    CharacterFigure& f = world.createObject("Figure").addComponent<CharacterFigure>();
    f.model = "models/SkinnedArm.gltf";  // a strip up to 2.7 m: above the greybox figure's head
    // Where the sun lays the strip's point 2.4 m up on the ground, seen from straight above.
    const glm::vec3 d = glm::normalize(light.direction());
    const glm::vec3 shade = glm::vec3(0, 2.4f, 0) + d * ((2.4f - 0.05f) / -d.y);
    Camera& cam = camera({shade.x, 6, shade.z});
    cam.transform().setEulerAngles({90, 0, 0});
    for (const bool shadows : {true, false}) {
        quality.shadows = shadows;
        const auto r = bigFrame();
        const glm::vec3 under = cam.worldToScreenPoint(shade, kBigW, kBigH);
        const glm::vec3 open = cam.worldToScreenPoint(shade + glm::vec3(1.5f, 0, 0), kBigW, kBigH);
        const int shaded = luma(at(static_cast<int>(under.x), static_cast<int>(under.y), kBigW));
        const int lit = luma(at(static_cast<int>(open.x), static_cast<int>(open.y), kBigW));
        if (shadows)
            EXPECT_LT(shaded, lit - 40) << "in the strip's shadow";
        else
            EXPECT_NEAR(shaded, lit, 6) << "no shadows";
    }
}

TEST_F(LookGl, AmbientOcclusionDarkensWhereSurfacesMeetAndNothingInTheOpen) {
    look.skyboxColor = {0, 0, 0, 1};
    look.ambientColor = {0.8f, 0.8f, 0.8f, 1};
    Camera& cam = camera({0, 2.5f, -5});
    cam.transform().setEulerAngles({20, 0, 0});
    box({0, -0.05f, 0}, {0.8f, 0.8f, 0.8f, 1}, "Default").transform().setLocalScale({30, 0.1f, 30});  // floor
    box({0, 2, 2}, {0.8f, 0.8f, 0.8f, 1}, "Default").transform().setLocalScale({30, 4, 0.4f});      // a wall
    box({-1, 0.4f, -1}, {0.8f, 0.8f, 0.8f, 1}, "Default").transform().setLocalScale({0.8f, 0.8f, 0.8f});  // a crate
    struct Case {
        const char* where;
        glm::vec3 point;
        bool darker;
    };
    const Case cases[] = {
        {"the floor at the wall's foot", {1.5f, 0.f, 1.72f}, true},
        {"the wall just above the floor", {1.5f, 0.08f, 1.8f}, true},
        {"the floor beside the crate", {-0.5f, 0.f, -1.f}, true},
        {"the open floor", {2.f, 0.f, -1.f}, false},
        {"the open wall", {1.5f, 1.6f, 1.8f}, false},
    };
    std::vector<int> plain, occluded;
    for (const bool ao : {false, true}) {
        quality.ambientOcclusion = ao;
        bigFrame();
        for (const Case& c : cases) {
            const glm::vec3 s = cam.worldToScreenPoint(c.point, kBigW, kBigH);
            (ao ? occluded : plain).push_back(luma(at(static_cast<int>(s.x), static_cast<int>(s.y), kBigW)));
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].darker)
            EXPECT_LT(occluded[i], plain[i] - 12) << cases[i].where;
        else
            EXPECT_NEAR(occluded[i], plain[i], 3) << cases[i].where;
    }
}


// The occlusion's own change between neighbouring pixels (beyond the shading's) stays small over a ball on
// the floor close to the camera and over a long wall seen almost edge-on: no grain, no stripes.
TEST_F(LookGl, AmbientOcclusionIsSmoothOnARoundFigureCloseByAndAWallSeenEdgeOn) {
    look.skyboxColor = {0, 0, 0, 1};
    look.ambientColor = {0.8f, 0.8f, 0.8f, 1};
    Camera& cam = camera({0, 1.2f, -1});
    cam.transform().setEulerAngles({15, 0, 0});
    box({0, -0.05f, 10}, {0.8f, 0.8f, 0.8f, 1}, "Default").transform().setLocalScale({40, 0.1f, 40});  // floor
    box({2.5f, 3, 20}, {0.8f, 0.8f, 0.8f, 1}, "Default").transform().setLocalScale({0.4f, 6, 40});   // a wall
    MeshRenderer& ball = box({-0.4f, 0.5f, 1.5f}, {0.8f, 0.8f, 0.8f, 1}, "Default");
    ball.mesh = PrimitiveMesh::Sphere;
    struct Patch {
        const char* what;
        glm::vec3 from, to;  // world corners of the patch, turned into a screen rectangle
        int darkest;         // luma the occlusion takes off somewhere in it, at least
        int worstStep;       // at most, how far a pixel's darkening stands out of its neighbours'
    };
    const Patch patches[] = {
        {"the ball and the floor at its foot", {-1.0f, 0.f, 1.2f}, {0.2f, 0.9f, 1.2f}, 40, 16},
        {"the wall seen edge-on", {2.3f, 0.4f, 8.f}, {2.3f, 2.5f, 30.f}, 3, 4},
    };
    std::vector<int> plain, occluded;
    for (const bool ao : {false, true}) {
        quality.ambientOcclusion = ao;
        bigFrame();
        std::vector<int>& out = ao ? occluded : plain;
        out.resize(static_cast<std::size_t>(kBigW * kBigH));
        for (int y = 0; y < kBigH; ++y)
            for (int x = 0; x < kBigW; ++x) out[static_cast<std::size_t>(y * kBigW + x)] = luma(at(x, y, kBigW));
    }
    const auto lumaOf = [](const std::vector<int>& v, int x, int y) { return v[static_cast<std::size_t>(y * kBigW + x)]; };
    for (const Patch& p : patches) {
        const glm::vec3 a = cam.worldToScreenPoint(p.from, kBigW, kBigH), b = cam.worldToScreenPoint(p.to, kBigW, kBigH);
        const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 1, kBigW - 2);
        const int x1 = std::clamp(static_cast<int>(std::max(a.x, b.x)), 1, kBigW - 2);
        const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 1, kBigH - 2);
        const int y1 = std::clamp(static_cast<int>(std::max(a.y, b.y)), 1, kBigH - 2);
        ASSERT_GT((x1 - x0) * (y1 - y0), 40) << p.what << ": the patch is on screen";
        int worst = 0, darkest = 0, grainy = 0, counted = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                darkest = std::max(darkest, lumaOf(plain, x, y) - lumaOf(occluded, x, y));
                // Only where the picture itself is smooth: the shapes' own edges are not the occlusion's.
                const int shade = std::abs(lumaOf(plain, x + 1, y) - lumaOf(plain, x - 1, y)) +
                                  std::abs(lumaOf(plain, x, y + 1) - lumaOf(plain, x, y - 1));
                if (shade > 8) continue;
                // How far the darkening here stands out of its neighbours' on either side.
                const auto dark = [&](int u, int v) { return lumaOf(plain, u, v) - lumaOf(occluded, u, v); };
                const int across = 2 * dark(x, y) - dark(x - 1, y) - dark(x + 1, y);
                const int down = 2 * dark(x, y) - dark(x, y - 1) - dark(x, y + 1);
                grainy += std::max(std::abs(across), std::abs(down)) > 4 ? 1 : 0;
                ++counted;
                worst = std::max({worst, std::abs(across), std::abs(down)});
            }
        ASSERT_GT(counted, 200) << p.what;
        EXPECT_GT(darkest, p.darkest) << p.what << ": the occlusion is drawn there";
        EXPECT_LE(worst, p.worstStep) << p.what;
        EXPECT_LT(grainy * 20, counted) << p.what << ": " << grainy << " of " << counted << " pixels stand out";
    }
}
}  // namespace
