/*
 * Checks the health bar above an enemy: its width follows the share of health left, it is removed
 * once health runs out, and it faces the main camera. The bar changes on physics steps, while its
 * removal takes effect at the end of a frame, so the tests advance both.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "tests/game/enemies/PerceptionRig.h"

namespace bc::test {
namespace {

struct BarCase {
    const char* enemy;
    int damage;         // dealt after start-up; 0: none
    float width;        // of the bar at the next physics step
    bool removedAfter;  // gone one physics step later
};

TEST(HealthTest, TheBarFollowsHealthAndGoesOneStepAfterItRunsOut) {
    // A loss of 25 from 100 leaves a width of 0.75. A loss of 100 first shows an empty bar for one
    // step and removes it on the next.
    for (const BarCase& c : {BarCase{"Thug", 25, 0.75f, false}, BarCase{"Thug", 100, 0.f, true}}) {
        SCOPED_TRACE(c.damage);
        PerceptionRig r("PerceptionRange.json");
        // The handle turns false once the object is gone, so it can be tested after removal.
        const Handle<GameObject> bar = &r.g.object(std::string(c.enemy) + "/HealthBar/Bar");
        r.steps(1);
        ASSERT_EQ(bar->transform().localScale().x, 1.f);
        r.enemy(c.enemy).GetHit(c.damage, false);
        r.steps(1);
        ASSERT_TRUE(bar);
        EXPECT_FLOAT_EQ(bar->transform().localScale().x, c.width);
        r.steps(1);
        r.g.frames(1);  // removal at the end of the frame
        EXPECT_EQ(!bar, c.removedAfter);
    }
}

TEST(HealthTest, ACharacterWhoseHealthStartsAtZeroLosesItsBarAtItsFirstStep) {
    PerceptionRig r("PerceptionRange.json");
    EXPECT_EQ(r.g.component<HealthManager>("Frail").maxHealth, 0);
    const Handle<GameObject> bar = &r.g.object("Frail/HealthBar/Bar");
    r.steps(1);
    r.g.frames(1);
    EXPECT_FALSE(bar);
    // Another character's bar remains, so only the empty one was removed.
    EXPECT_TRUE(r.g.world->find("Thug/HealthBar/Bar"));
}

TEST(HealthTest, TheBarFacesTheMainCamera) {
    PerceptionRig r("PerceptionRange.json");
    r.steps(1);
    const Transform& bar = r.g.object("Thug/HealthBar/Bar").transform();
    const glm::vec3 toCamera =
        glm::normalize(r.g.object("MainCamera").transform().position() - bar.position());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(bar.forward(), toCamera, 1e-4f)));
}

}  // namespace
}  // namespace bc::test
