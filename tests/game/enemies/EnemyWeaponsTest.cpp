#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HitCheck.h"
#include "game/enemies/MeleeWeapons.h"
#include "game/enemies/RangedWeapons.h"
#include "game/enemies/WeaponScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/enemies/PerceptionRig.h"

namespace bc::test {
namespace {

// The range: a gunman at the origin aiming along +Z (its pistol's flash is the object "Flash"), a thug at
// x = 20 and a knife fighter at x = 40, all watching, none hunting; the player starts far off.
struct Range : PerceptionRig {
    Range() : PerceptionRig("PerceptionRange.json") {}
    float health() { return g.component<ThirdPersonController>("Player").currentHealth; }
};

// In the gunman's line of fire, or well beside it.
const glm::vec3 kInLine{0.3f, 0.f, 8.f};
const glm::vec3 kAside{4.f, 0.f, 8.f};

struct Shots {
    std::vector<double> at;  // game time of each shot
    double longestGap() const {
        double gap = 0.0;
        for (std::size_t i = 1; i < at.size(); ++i)
            gap = std::max(gap, at[i] - at[i - 1]);
        return gap;
    }
};

// Fires one sequence and watches it for `seconds`: before shot k the player stands in line when
// pattern[k] is 'h', aside otherwise (past the pattern's end: aside).
Shots watch(Range& r, const std::string& pattern, double seconds) {
    GameObject& flash = r.g.object("Flash");
    auto stand = [&](std::size_t k) {
        r.place("Player", k < pattern.size() && pattern[k] == 'h' ? kInLine : kAside);
    };
    Shots shots;
    stand(0);
    r.steps(2);
    r.g.component<RangedWeapons>("Gunman").isFiring = true;
    r.g.component<RangedWeapons>("Gunman").Fire();
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        if (flash.activeSelf()) {
            shots.at.push_back(r.g.world->time().time());
            flash.setActive(false);
            stand(shots.at.size());
        }
        r.g.frames(1);
    }
    return shots;
}

TEST(EnemyWeaponsTest, AGunmanWhoseShotsAllMissKeepsShootingAndNeverRests) {
    Range r;
    const Shots shots = watch(r, "", 8.0);
    EXPECT_GE(shots.at.size(), 12u);
    EXPECT_LT(shots.longestGap(), 0.7);  // every fireRate (0.6 s), no 3 s rest
    EXPECT_EQ(r.health(), 100.f);
    EXPECT_TRUE(r.g.component<RangedWeapons>("Gunman").isFiring);
    EXPECT_EQ(r.g.component<RangedWeapons>("Gunman").runningRoutines("FireWeapon"), 1u);
}

TEST(EnemyWeaponsTest, AGunmanRestsAfterItsThirdHitWhateverTheMissesBetween) {
    for (const std::string pattern : {"hhh", "hmmhmh", "mhhmmmh"}) {
        SCOPED_TRACE(pattern);
        Range r;
        // Watched until half a second before the rest after the last shot ends.
        const Shots shots = watch(r, pattern, 0.6 * static_cast<double>(pattern.size() - 1) + 2.5);
        ASSERT_EQ(shots.at.size(), pattern.size());  // nothing after the third hit while it rests
        EXPECT_EQ(r.health(), 85.f);                 // three hits of 5
        const RangedWeapons& gunman = r.g.component<RangedWeapons>("Gunman");
        EXPECT_TRUE(gunman.isFiring);
        r.g.seconds(1.0);
        // Rested: ready for the next sequence, with a full burst.
        EXPECT_FALSE(gunman.isFiring);
        EXPECT_EQ(gunman.runningRoutines("FireWeapon"), 0u);
        EXPECT_EQ(r.g.component<WeaponScript>("Gunman/RightForearm/Pistol").remainingBurst, 3);
    }
}

// Where the player stands by an enemy to touch one of its volumes: its left fist, or the knife on its right.
const glm::vec3 kLeftFist{-0.3f, 0.f, 0.65f};
const glm::vec3 kKnifeSide{0.3f, 0.f, 0.65f};

TEST(EnemyWeaponsTest, FistsHurtOnlyAFighterWithoutAWeaponAndOnlyOnEntering) {
    struct Case {
        const char* enemy;
        glm::vec3 spot;
        float blow;  // damage taken on entering; 0: none
    };
    for (const Case& c :
         {Case{"Thug", kLeftFist, 8.f}, Case{"Fighter", kLeftFist, 0.f}, Case{"Fighter", kKnifeSide, 15.f}}) {
        SCOPED_TRACE(std::string(c.enemy) + (c.spot.x < 0.f ? " left fist" : " knife side"));
        Range r;
        EnemyAI_Alternate& enemy = r.enemy(c.enemy);
        const glm::vec3 at = r.g.object(c.enemy).transform().position();
        enemy.SetMeleeHittingTrue();
        r.place("Player", at + c.spot);
        r.steps(3);
        EXPECT_EQ(r.health(), 100.f - c.blow);
        EXPECT_EQ(enemy.hitting, c.blow == 0.f);  // a blow closes the window

        // Staying in the volume with the window open again hurts no more.
        enemy.SetMeleeHittingTrue();
        r.steps(5);
        EXPECT_EQ(r.health(), 100.f - c.blow);
        // Straight out ahead (so that it keeps facing the same way) and back in: a new entry.
        r.place("Player", at + glm::vec3(0.f, 0.f, 3.f));
        r.steps(3);
        r.place("Player", at + c.spot);
        r.steps(3);
        EXPECT_EQ(r.health(), 100.f - 2.f * c.blow);
    }
}

TEST(EnemyWeaponsTest, EquippingShowsEveryCarriedWeaponAndHoldsTheLast) {
    Range r;
    MeleeWeapons& weapons = r.g.component<MeleeWeapons>("Fighter");
    GameObject& club = r.g.world->createObject("Club", &r.g.object("Fighter/RightForearm").transform());
    club.setActive(false);
    HitCheck& blow = club.addComponent<HitCheck>();
    blow.Attack_Type = HitCheck::AttackType::MeleeWeapon;
    blow.hasWeapon = true;
    blow.Weapon_Attack_Range = 2.5f;
    weapons.AvailableMeleeWeapon.emplace_back(&blow);
    weapons.EquipMeleeWeapon();
    EXPECT_EQ(weapons.Current_Equipped_Weapon.get(), &blow);
    EXPECT_TRUE(club.activeSelf());
    EXPECT_TRUE(r.active("Fighter/RightForearm/Knife"));
    EXPECT_EQ(r.g.component<NavMeshAgent>("Fighter").stoppingDistance, 2.5f);
}

TEST(EnemyWeaponsTest, TheGunsAnimationEventsLaunchAndResetAsTheySay) {
    Range r;
    RangedWeapons& gunman = r.g.component<RangedWeapons>("Gunman");
    WeaponScript& pistol = r.g.component<WeaponScript>("Gunman/RightForearm/Pistol");
    gunman.FireButton();
    EXPECT_TRUE(r.g.component<Animator>("Gunman").getBool("Fire"));

    pistol.projectile_prefab.path = "templates/weapons/Bullet.json";
    gunman.Instantiate_Projectile();
    const Transform& muzzle = r.g.object("Gunman/RightForearm/Pistol/Muzzle").transform();
    GameObject* shot = r.g.world->find("Bullet(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform().position(), muzzle.position());
    EXPECT_EQ(shot->getComponent<Rigidbody>()->velocity(),
              muzzle.forward() * RangedWeapons::kProjectileSpeed);

    gunman.lastTarget = &r.g.object("Player");
    gunman.startRoutine("ResetBurstLimit");
    r.g.seconds(2.9);
    EXPECT_EQ(pistol.attack_Per_Busts, 3);
    r.g.seconds(0.2);
    EXPECT_EQ(pistol.attack_Per_Busts, 1);
    EXPECT_FALSE(gunman.lastTarget);
    EXPECT_FALSE(gunman.lookingAtEnemy);
}

}  // namespace
}  // namespace bc::test
