#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Bomb.h"
#include "game/enemies/TankAI.h"
#include "platform/data/SceneFaults.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

TEST(HazardFaults, AreReportedAndDoNothingAtRunTime) {
    GameWorld g;
    ASSERT_TRUE(g.load(GameWorld::fixture("HazardFaults.json")));
    const std::vector<std::string> faults = SceneFaults::in(*g.world);
    const char* expected[] = {
        "BareTank: TankAI: no tank_Bullets",
        "StrayDetector: TankDetect: a detection volume with no TankAI",
        "Bodiless: Missile: a rocket with no Rigidbody",
        "Dud: GenericExplosion: no trigger SphereCollider",
        "Site: Bomb: no trigger collider on the bomb site",
    };
    ASSERT_EQ(faults.size(), std::size(expected));
    for (std::size_t i = 0; i < faults.size(); ++i)
        EXPECT_NE(faults[i].find(expected[i]), std::string::npos) << faults[i];

    // The player stands in the bare tank's volume: it has a target and nothing to fire or turn.
    Bomb::isTriggered = true;  // a held bomb button with no HUD and no bar
    g.seconds(3.0);
    Bomb::isTriggered = false;
    TankAI& tank = g.component<TankAI>("BareTank");
    EXPECT_TRUE(tank.isInRange);
    EXPECT_TRUE(tank.Target);
    EXPECT_EQ(g.world->find("Dud"), nullptr) << "the dud went off and went, hurting nobody";
    tank.onDamage();
    g.seconds(2.0);
    EXPECT_TRUE(tank.isDead);
    EXPECT_NE(g.world->find("Bodiless"), nullptr);
}

}  // namespace
}  // namespace bc::test
