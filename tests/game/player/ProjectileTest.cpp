/*
 * Tests the shots that fly: the pistol creates a bullet that travels for some time and acts on
 * what it meets. The fixture draws the pistol, and each test sets up a thug, target or wall, fires
 * one shot and then lets enough time pass for it to land. Results are read from the health that
 * was lost and from the number of live bullets, which tells whether a shot has ended or flown on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/ProjectilePrefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/game/player/RangedLevel.h"

namespace bc::test {
namespace {

// Stands in for the training level's target: known to projectiles by its `hitobj`, `damage` and
// `Customhealth` alone.
class TrainingStandIn : public Behaviour {
    BC_COMPONENT(TrainingStandIn, Behaviour)
  public:
    bool hitobj = true;
    int damage = 10;
    int health = 300;
    int hits = 0;
    void Customhealth() {
        ++hits;
        health -= damage;
    }
};

class Projectile : public ::testing::Test {
  protected:
    Projectile() {
        // Registered by name, because these strings are how a projectile reaches the two fields
        // and the method. The health and hits are left out, as only the tests read them.
        level.registry.add<TrainingStandIn>()
            .field<&TrainingStandIn::hitobj>("hitobj")
            .field<&TrainingStandIn::damage>("damage")
            .op<&TrainingStandIn::Customhealth>("Customhealth");
        level.select(RangedLevel::kPistol);
    }
    // A solid post tagged "Target" carrying the stand-in, straight ahead at `z`.
    TrainingStandIn& target(const std::string& name, float z, bool hitobj) {
        GameObject& o = level.world->createObject(name);
        o.setTag("Target");
        o.transform().setPosition({0.f, 0.f, z});
        BoxCollider& box = o.addComponent<BoxCollider>();
        // Centred on the ground point, the 3 m box reaches 1.5 m up.
        box.size = {0.6f, 3.f, 0.4f};
        TrainingStandIn& t = o.addComponent<TrainingStandIn>();
        t.hitobj = hitobj;
        return t;
    }
    // One aimed shot of the pistol at `at`, as the shooting animation's event fires it.
    void shootAt(GameObject& at) { level.weapon(RangedLevel::kPistol).ShootProjectile(at.transform()); }
    // Copies that are already being destroyed are not counted, so a bullet that has hit drops out
    // at once.
    std::size_t bullets() const { return level.copiesOf("Bullet").size(); }

    RangedLevel level;
};

TEST_F(Projectile, AnEnemyTakesTheDamageOfTheWeaponInTheHandsWhenTheShotLands) {
    struct Case {
        const char* name;
        RangedLevel::Slot heldAtTheHit;
    };
    const Case cases[] = {{"the pistol still drawn", RangedLevel::kPistol},
                          {"the katana drawn while the shot flies", RangedLevel::kKatana}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thugs stand 4 m apart, the first at x 0 and the second at x 4, so the one left from
        // the first case is not in the way of the next shot.
        EnemyAI_Alternate& thug = level.thug("Thug" + std::to_string(n), {4.f * n, 0.f, 9.f}, 100);
        ++n;
        level.frames(1);
        shootAt(thug.gameObject());
        ASSERT_EQ(bullets(), 1u);
        // Written directly and not through select, which would let 2.5 s pass, by which time the
        // shot would have landed. The damage therefore has to be looked up at the hit and not at
        // the firing.
        level.player().CurrentEquippedWeapon = c.heldAtTheHit;
        level.seconds(1.0);
        EXPECT_EQ(RangedLevel::health(thug), 100 - level.weapon(c.heldAtTheHit).W_DamageAmount);
        EXPECT_EQ(bullets(), 0u) << "a hit ends the projectile";
        level.player().CurrentEquippedWeapon = RangedLevel::kPistol;
    }
    // With equal damages the two cases could not be told apart, so the difference is checked as
    // well.
    EXPECT_NE(level.weapon(RangedLevel::kPistol).W_DamageAmount,
              level.weapon(RangedLevel::kKatana).W_DamageAmount);
}

TEST_F(Projectile, ATrainingTargetStillStandingTakes105AndTheShotFliesOnThroughIt) {
    TrainingStandIn& standing = target("Dummy", 4.f, true);
    EnemyAI_Alternate& behind = level.thug("Thug", {0.f, 0.f, 9.f}, 100);
    level.frames(1);
    shootAt(behind.gameObject());
    level.seconds(1.0);
    // The shot overwrites the target's own damage of 10 with 105 before it calls Customhealth,
    // which then takes 300 down to 195. One hit is counted although the bullet passes right
    // through.
    EXPECT_EQ(standing.damage, ProjectilePrefab::kTargetDamage);
    EXPECT_EQ(standing.hits, 1);
    EXPECT_EQ(standing.health, 300 - 105);
    EXPECT_EQ(RangedLevel::health(behind), 100 - level.weapon(RangedLevel::kPistol).W_DamageAmount)
        << "through the target and on into the enemy";

    // Stands between the first dummy and the thug, in the path of the second shot. Its damage must
    // still be 10 afterwards, so the shot does not even write to it.
    TrainingStandIn& down = target("Fallen Dummy", 6.f, false);
    shootAt(behind.gameObject());
    level.seconds(1.0);
    EXPECT_EQ(down.hits, 0) << "a defeated target is not hit again";
    EXPECT_EQ(down.damage, 10);
}

TEST_F(Projectile, Layer14StopsItAndItsLifetimeEndsAShotThatMeetsNothing) {
    GameObject& wall = level.world->createObject("Stop Wall");
    wall.setLayer(ProjectilePrefab::kStopLayer);
    // At 5 m, between the player and the thug at 9 m, so the thug can only keep its health if the
    // shot ends here.
    wall.transform().setPosition({0.f, 1.f, 5.f});
    wall.addComponent<BoxCollider>().size = {4.f, 4.f, 0.3f};
    EnemyAI_Alternate& behind = level.thug("Thug", {0.f, 0.f, 9.f}, 100);
    level.frames(1);
    shootAt(behind.gameObject());
    level.seconds(1.0);
    EXPECT_EQ(bullets(), 0u);
    EXPECT_EQ(RangedLevel::health(behind), 100) << "the wall took it";

    // Straight ahead, away from everything, across the empty ground.
    level.player().transform().setEulerAngles({0.f, 180.f, 0.f});
    level.frames(1);
    level.weapon(RangedLevel::kPistol).ShootProjectile();
    // Read from the bullet in flight. The count is then taken 0.1 s before its lifetime is over
    // and 0.1 s after.
    const float life = level.copiesOf("Bullet").front()->getComponent<ProjectilePrefab>()->DestroyTime;
    level.seconds(life - 0.1);
    EXPECT_EQ(bullets(), 1u);
    level.seconds(0.2);
    EXPECT_EQ(bullets(), 0u);
}

TEST_F(Projectile, OneShotHurtsOneEnemyEvenWhenTwoStandInOnePlace) {
    // Out of the player's sight, so neither wakes and pushes the other away.
    EnemyAI_Alternate& a = level.thug("ThugA", {0.f, 0.f, 30.f}, 100);
    EnemyAI_Alternate& b = level.thug("ThugB", {0.f, 0.f, 30.f}, 100);
    level.frames(1);
    shootAt(a.gameObject());
    level.seconds(2.0);
    // Either of the two may be the one that is hit, so the losses are added up: the sum must be
    // the damage of one hit.
    const int lost = (100 - RangedLevel::health(a)) + (100 - RangedLevel::health(b));
    EXPECT_EQ(lost, level.weapon(RangedLevel::kPistol).W_DamageAmount);
}

}  // namespace
}  // namespace bc::test
