/*
 * Fills a small world with lamps and checks which of them the picker hands to an object, and in
 * what order. Tests add lamps through light(), call beginFrame with the scene's look and the eye
 * position to gather the frame's list, then ask pick for an object's centre, radius and budget.
 * beginFrame must come after the lamps are made, since pick's answers are indices into the list it
 * gathered.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Light.h"
#include "platform/render/LightPicker.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SceneSettings.h"

using namespace bc;

namespace {

class LightPickerTest : public test::RenderFixture {
  protected:
    SceneLook look{world};
    LightPicker picker;

    Light& light(glm::vec3 at, float intensity = 1.f, float range = 10.f, LightType type = LightType::Point) {
        GameObject& o = world.createObject("Lamp");
        o.transform().setPosition(at);
        Light& l = o.addComponent<Light>();
        l.lightType = type;
        l.intensity = intensity;
        l.range = range;
        return l;
    }
    // The positions' x of the picked lights, in pick order.
    std::vector<float> pickedX(glm::vec3 center, float radius, int budget) {
        std::vector<float> xs;
        // pick gives its answers as floats, and a negative one stands for an empty slot, so it
        // must be skipped before the cast to an unsigned index.
        for (float i : picker.pick(center, radius, budget))
            if (i >= 0) xs.push_back(picker.lights()[static_cast<std::size_t>(i)].position.x);
        return xs;
    }
};

TEST_F(LightPickerTest, TheBudgetTakesTheNearestLightsNearestFirst) {
    for (float x : {4.f, 1.f, 5.f, 2.f, 3.f})
        light({x, 0, 0});
    light({0, 0, 0}, 1.f, 10.f, LightType::Directional);  // the sun is no light of the list
    picker.beginFrame(look, {});
    ASSERT_EQ(picker.lights().size(), 5u);
    struct Case {
        int budget;
        std::vector<float> expected;
    };
    // With equal intensity and range, distance alone decides the order. Budget 9 exceeds the five
    // lamps and returns just those five; budget 0 returns none.
    for (const Case& c : {Case{2, {1, 2}}, Case{4, {1, 2, 3, 4}}, Case{0, {}}, Case{9, {1, 2, 3, 4, 5}}})
        EXPECT_EQ(pickedX({0, 0, 0}, 0.5f, c.budget), c.expected) << "budget " << c.budget;
}

TEST_F(LightPickerTest, AStrongerLightWinsOverANearerWeakOneAndOutOfReachOnesNever) {
    light({1, 0, 0}, 0.2f);
    light({3, 0, 0}, 4.f);
    light({30, 0, 0}, 50.f, 10.f);  // bright but its reach ends 20 m short
    picker.beginFrame(look, {});
    EXPECT_EQ(pickedX({0, 0, 0}, 0.5f, 1), std::vector<float>{3});
    // By falloff alone the lamp at 3 m gives 4 × 0.83 ≈ 3.3 and the one at 1 m gives 0.2 × 0.98 ≈
    // 0.2. The third stays out although the budget has room.
    EXPECT_EQ(pickedX({0, 0, 0}, 0.5f, 4), (std::vector<float>{3, 1}));
    // A big object reaches the far light with its own size.
    EXPECT_EQ(pickedX({0, 0, 0}, 25.f, 4).size(), 3u);
}

TEST_F(LightPickerTest, MoreLightsThanTheShadersTakeKeepsThoseNearestTheEye) {
    for (int i = 0; i < LightPicker::kMaxFrameLights + 8; ++i)
        light({static_cast<float>(i) * 20.f, 0, 0}, 1.f, 5.f);
    picker.beginFrame(look, {1000.f, 0, 0});  // at the far end of the row
    ASSERT_EQ(picker.lights().size(), static_cast<std::size_t>(LightPicker::kMaxFrameLights));
    for (const auto& l : picker.lights())
        EXPECT_GE(l.position.x, 8 * 20.f) << "the first eight are the farthest from the eye";
}

TEST_F(LightPickerTest, FalloffRunsFromWholeAtTheLightToNoneAtItsRange) {
    EXPECT_FLOAT_EQ(LightPicker::falloff(0.f, 10.f), 1.f);
    // Fits (1 - (d / range)²)²: 5 of 10 gives (1 - 0.25)² = 0.5625.
    EXPECT_FLOAT_EQ(LightPicker::falloff(5.f, 10.f), 0.5625f);
    EXPECT_FLOAT_EQ(LightPicker::falloff(10.f, 10.f), 0.f);
    EXPECT_FLOAT_EQ(LightPicker::falloff(1.f, 0.f), 0.f);
}

TEST_F(LightPickerTest, TheSceneSettingsChooseTheBudget) {
    GameObject& o = world.createObject("Settings");
    auto& settings = o.addComponent<SceneSettings>();
    settings.lightsPerObject = 2;
    settings.apply();
    EXPECT_EQ(look.lightsPerObject, 2);
    // Removing the settings must put the default back, or the budget of 2 would outlive the object
    // that asked for it.
    world.destroyImmediate(o);
    EXPECT_EQ(look.lightsPerObject, SceneLook::kDefaultLightsPerObject);
}

}  // namespace
