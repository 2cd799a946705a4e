/*
 * Presses and releases the flame weapon through the player's own entry point and follows the
 * results: after a delay the volume's collider comes on, tagged enemies inside it are listed and
 * each runs a burn routine, and the release undoes all of this at once. The particles run on a
 * separate path, lit by an event of the use animation and left to fade after the release. Enemies
 * are placed before the press, and level time has to pass before the collider, the burns or the
 * flames can be read.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/RW_SpecialAttackManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/player/RangedLevel.h"

namespace bc::test {
namespace {

// Taken from the component, so the waits below follow its delay instead of repeating the number.
constexpr float kBurnDelay = RW_SpecialAttackManager::kFireDelay;

// The player with the flame weapon drawn and its shooting gate open.
struct Flamer {
    // The weapon has to be selected before the volume or the flames are used. The gate is tested
    // with EXPECT because ASSERT returns a value-less result, which a constructor does not allow;
    // a closed gate is therefore reported and the test goes on.
    Flamer() {
        level.select(RangedLevel::kFlamer);
        EXPECT_TRUE(level.player().CanShoot);
    }
    PlayerWeaponObject& weapon() { return level.weapon(RangedLevel::kFlamer); }
    RW_SpecialAttackManager& volume() { return *weapon().RW_SAM; }
    Collider& volumeCollider() { return *volume().gameObject().getComponent<Collider>(); }
    ParticleSystem& flames() { return *level.player().flamthrow; }
    // The fire button, as the level manager's relay passes it on.
    void press(bool down) { level.player().W_UseRangedWeapon(down); }
    bool listed(const EnemyAI_Alternate& e) {
        const auto& in = volume().EnemiesInRange;
        return std::any_of(in.begin(), in.end(), [&](const auto& h) { return h.get() == &e; });
    }
    static bool burning(const EnemyAI_Alternate& e) { return e.runningRoutines("ContinuousNRD") > 0; }
    // A thug inside the flames' reach, `z` metres ahead of the nozzle's line.
    EnemyAI_Alternate& thugInReach(const std::string& name, float z, int health = 5000) {
        return level.thug(name, {0.3f, 0.f, z}, health);
    }

    RangedLevel level;
};

TEST(Flame, TheShippedWeaponKnowsItsVolumeAndTheVolumeItsWeapon) {
    Flamer f;
    EXPECT_EQ(f.volume().PWO.get(), &f.weapon());
    EXPECT_FALSE(f.volumeCollider().enabled()) << "cold until the button is held";
    // The player and the volume reach the particles by different references; both must end at the
    // same system, or stopping one would leave the other burning.
    EXPECT_EQ(f.flames().gameObject().getComponent<ParticleSystem>(), f.volume().SpecialFx.get());
}

TEST(Flame, ReleasingTheWeaponWithThreeEnemiesBurningPutsOutEveryOneAndEmptiesTheList) {
    Flamer f;
    // Three enemies matter for the emptying. A loop that removed entries while stepping by index
    // would take out A, let B slide into place 0 and go on to C, leaving B alight.
    EnemyAI_Alternate* thugs[] = {&f.thugInReach("A", 1.5f), &f.thugInReach("B", 2.3f),
                                  &f.thugInReach("C", 3.1f)};
    f.press(true);
    f.level.seconds(kBurnDelay + 0.3);
    ASSERT_EQ(f.volume().EnemiesInRange.size(), 3u);
    for (EnemyAI_Alternate* t : thugs) {
        EXPECT_TRUE(f.listed(*t));
        EXPECT_TRUE(t->fire);
        EXPECT_TRUE(Flamer::burning(*t));
        EXPECT_LT(RangedLevel::health(*t), 5000);
    }

    f.press(false);
    // No time runs between the release and these checks, so the list, the collider and the burns
    // must all be settled within the call itself.
    EXPECT_TRUE(f.volume().EnemiesInRange.empty());
    EXPECT_FALSE(f.volumeCollider().enabled());
    std::vector<int> atRelease;
    for (EnemyAI_Alternate* t : thugs) {
        EXPECT_FALSE(Flamer::burning(*t));
        // Taken after the release, so a last hit that comes with it is already in the number; two
        // seconds later the health must be the same.
        atRelease.push_back(RangedLevel::health(*t));
    }
    f.level.seconds(2.0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(RangedLevel::health(*thugs[i]), atRelease[i])
            << "the after-burn's one hit came with the release";
}

TEST(Flame, TheVolumeCatchesFireHalfASecondAfterThePressAndBurnsListedEnemiesWhileInside) {
    Flamer f;
    EnemyAI_Alternate& enemy = f.thugInReach("Enemy", 2.f);
    EnemyAI_Alternate& walker = f.thugInReach("Walker", 3.f);
    walker.gameObject().setTag("Pedestrian");  // not among the volume's tags
    f.press(true);
    // The two waits bracket the delay: 0.1 s short of it nothing is lit, and 0.2 s more ends 0.1 s
    // past it.
    f.level.seconds(kBurnDelay - 0.1);
    EXPECT_FALSE(f.volumeCollider().enabled());
    EXPECT_FALSE(Flamer::burning(enemy));
    f.level.seconds(0.2);
    EXPECT_TRUE(f.volumeCollider().enabled());
    EXPECT_TRUE(Flamer::burning(enemy));
    EXPECT_FALSE(f.listed(walker));
    EXPECT_FALSE(Flamer::burning(walker));

    // Out of the flames, the burn stops; back in, it starts again, listed once.
    const glm::vec3 away{20.f, 0.f, -20.f};
    enemy.transform().setPosition(away);
    // The body is sent to the same place as the transform, so that physics and scene agree on
    // where the enemy is. The same pair brings it back.
    enemy.gameObject().getComponent<Rigidbody>()->movePosition(away);
    f.level.seconds(0.2);
    EXPECT_FALSE(f.listed(enemy));
    EXPECT_FALSE(Flamer::burning(enemy));
    const glm::vec3 back{0.3f, 0.f, 2.f};
    enemy.transform().setPosition(back);
    enemy.gameObject().getComponent<Rigidbody>()->movePosition(back);
    f.level.seconds(0.2);
    EXPECT_TRUE(Flamer::burning(enemy));
    EXPECT_EQ(std::count_if(f.volume().EnemiesInRange.begin(), f.volume().EnemiesInRange.end(),
                            [&](const auto& h) { return h.get() == &enemy; }),
              1);
}

TEST(Flame, ATapShorterThanTheDelayLightsNoVolume) {
    Flamer f;
    EnemyAI_Alternate& enemy = f.thugInReach("Enemy", 2.f);
    f.press(true);
    f.level.seconds(kBurnDelay / 2);
    f.press(false);
    // The wait runs well past the moment at which the volume would have been lit, so a delayed
    // start left pending by the release would show up here.
    f.level.seconds(1.0);
    EXPECT_FALSE(f.volumeCollider().enabled());
    EXPECT_EQ(RangedLevel::health(enemy), 5000);
}

TEST(Flame, FlamesFollowTheNozzleWhileHeldAndAreLeftToDieOutWhenLetGo) {
    Flamer f;
    f.press(true);
    // The flag reads the other way round from its name: false while the button is held, true once
    // it is let go.
    EXPECT_FALSE(f.level.player().isflamthrowing);
    // In local space the particles move along with the nozzle. The release changes to world space,
    // where those already in the air stay on their own course.
    EXPECT_EQ(f.volume().SpecialFx->simulationSpace, ParticleSimulationSpace::Local);
    f.level.seconds(0.5);
    EXPECT_TRUE(f.level.animator().currentState(f.level.animator().layerIndex("Flame")).isName("FlameThrow"));
    EXPECT_TRUE(f.flames().gameObject().activeInHierarchy());
    EXPECT_TRUE(f.flames().isEmitting()) << "the use animation's event lit them";
    ASSERT_GT(f.flames().particleCount(), 0);

    f.press(false);
    EXPECT_TRUE(f.level.player().isflamthrowing);
    EXPECT_EQ(f.volume().SpecialFx->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_FALSE(f.flames().isEmitting());
    EXPECT_GT(f.flames().particleCount(), 0) << "what was breathed dies out by itself";
    f.level.seconds(1.0);
    EXPECT_EQ(f.flames().particleCount(), 0);
    EXPECT_FALSE(
        f.level.animator().currentState(f.level.animator().layerIndex("Flame")).isName("FlameThrow"));
}

TEST(Flame, TheStartEventShowsTheFlamesButLightsThemOnlyWhileTheWeaponIsOn) {
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "weapon let go" : "weapon held");
        Flamer f;
        PlayerScript& player = f.level.player();
        // Hidden beforehand, so that their being shown can be put down to the event. Whether they
        // also emit depends on the flag, where true means let go.
        f.flames().gameObject().setActive(false);
        player.isflamthrowing = off;
        player.FlamThrowStart();
        EXPECT_TRUE(f.flames().gameObject().activeInHierarchy());
        EXPECT_EQ(f.flames().isEmitting(), !off);
    }
}

}  // namespace
}  // namespace bc::test
