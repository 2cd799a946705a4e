/*
 * Checks that traffic cars switch headlights and lamps by the colour of the sky. One car at a time
 * is made from its template, and the same instance is taken from night to day and back to night,
 * with one frame after each change for the lights to follow.
 */
#include <gtest/gtest.h>

#include "game/enemies/CarLights.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// Each traffic car of the templates under a night sky, then a day one.
TEST(CarLights, HeadlightsAndLampsOnAtNightAndOffByDay) {
    for (const char* car : {"Sedan", "Taxi", "Van"}) {
        GameWorld game;
        // Held by reference, so the colours assigned below change the world's own sky.
        SceneLook& look = *game.world->service<SceneLook>();
        look.skyboxColor = {0.06f, 0.08f, 0.16f, 1};  // level 1's night
        const GameObject* t = game.loader->loadTemplate(std::string("templates/city/") + car + ".json");
        ASSERT_NE(t, nullptr) << car;
        GameObject& o = game.world->instantiate(*t);
        o.setActive(true);
        game.frames(1);
        const CarLights* lights = o.getComponent<CarLights>();
        ASSERT_NE(lights, nullptr) << car;
        ASSERT_EQ(lights->headlights.size(), 2u) << car;
        ASSERT_EQ(lights->lamps.size(), 4u) << car;
        // An ASSERT inside a lambda leaves the lambda and not the test, so after a missing
        // headlight the remaining stages still run.
        auto expectLit = [&](bool on, const char* when) {
            for (const auto& h : lights->headlights) {
                ASSERT_NE(h.get(), nullptr) << car;
                EXPECT_EQ(h->enabled(), on) << car << " " << when;
                EXPECT_EQ(h->lightType, LightType::Spot) << car;
            }
            for (const auto& m : lights->lamps)
                EXPECT_EQ(m->emission > 0.f, on) << car << " " << when << " " << m->gameObject().name();
        };
        expectLit(true, "at night");
        look.skyboxColor = SceneLook::kDefaultSkybox;  // a day sky
        game.frames(1);
        expectLit(false, "by day");
        look.skyboxColor = {0.02f, 0.02f, 0.05f, 1};
        game.frames(1);
        expectLit(true, "dusk again");
    }
}

}  // namespace
}  // namespace bc::test
