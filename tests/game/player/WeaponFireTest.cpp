/*
 * Presses and releases the fire button on a player from the weapon rig and checks what changes:
 * the player's firing state, the animator's W_Shooting flag and, for the flame weapon, the call
 * waiting on its volume. Each test equips a weapon through the fixture and then runs its cases one
 * after another on the same player, so a release has to leave the state ready for the next press.
 */
#include <vector>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "game/player/RW_SpecialAttackManager.h"
#include "platform/reflect/TypeRegistry.h"

using namespace bc;
using namespace bc::test;

namespace {

class WeaponFire : public ::testing::Test {
  protected:
    // Writes the slot straight into the player and shows the weapon object, so no holster or draw
    // has to play out before a test can press fire.
    void equip(WeaponRig::Slot s) {
        rig.player().CurrentEquippedWeapon = s;
        rig.weaponObject(s).setActive(true);
    }
    bool shooting() { return rig.animator().getBool("W_Shooting"); }

    // Declared before player, because members are built in declaration order and player is bound
    // to a component inside this rig.
    WeaponRig rig;
    PlayerScript& player = rig.player();
};

TEST_F(WeaponFire, TheFireButtonStartsTheWeaponOnlyThroughAnOpenGateAndFreeHands) {
    struct Case {
        const char* name;
        bool canShoot, carrying, fires;
    };
    const Case cases[] = {
        {"gate open", true, false, true},
        {"gate shut", false, false, false},
        {"carrying a crate", true, true, false},
    };
    equip(WeaponRig::kPistol);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.CanShoot = c.canShoot;
        player.inDynamicAction = c.carrying;
        player.W_UseRangedWeapon(true);
        EXPECT_EQ(player.isFiring, c.fires);
        EXPECT_EQ(shooting(), c.fires);
        if (c.fires) {
            // The slot number doubles as the animation id: the pistol is 2 in both.
            EXPECT_EQ(rig.animator().getInteger("W_AnimationID"), WeaponRig::kPistol);
        }
        rig.frames(2);
        player.W_UseRangedWeapon(false);
        EXPECT_FALSE(shooting());
        rig.frames(2);
    }
}

TEST_F(WeaponFire, ReleasingTheButtonEndsTheFiringEvenWithoutAShotOrWithTheGateShut) {
    equip(WeaponRig::kPistol);
    for (const bool gateAtRelease : {true, false}) {
        SCOPED_TRACE(gateAtRelease ? "gate open" : "gate shut at the release");
        player.CanShoot = true;
        player.W_UseRangedWeapon(true);
        // The target and the distance are planted by hand so the release has something to clear: 7
        // must go back to 100.
        player.currentFireTarget = Handle<GameObject>(rig.object("Target"));
        player.closestDistance = 7.f;
        player.CanShoot = gateAtRelease;  // a holster's animation event shuts it while the button is held
        player.W_UseRangedWeapon(false);
        EXPECT_FALSE(player.isFiring);
        EXPECT_FALSE(player.currentFireTarget);
        EXPECT_FLOAT_EQ(player.closestDistance, 100.f);
        EXPECT_FALSE(shooting());
        EXPECT_TRUE(rig.copiesOf("Bullet").empty());
    }
}

TEST_F(WeaponFire, TheFlameWeaponTellsItsVolumeFirstAndNeverShootsProjectiles) {
    PlayerWeaponObject& flamer = rig.weapon(WeaponRig::kFlamer);
    flamer.RW_CurrentAmmo = 5;
    equip(WeaponRig::kFlamer);
    ASSERT_TRUE(flamer.RW_SAM);
    RW_SpecialAttackManager& volume = *flamer.RW_SAM;
    EXPECT_EQ(volume.PWO.get(), &flamer);

    struct Case {
        const char* name;
        bool canShoot, carrying, animates;
    };
    const Case cases[] = {
        {"gate shut", false, false, false},
        {"carrying a crate", true, true, false},
        {"gate open", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.isflamthrowing = true;  // as a release leaves it
        player.CanShoot = c.canShoot;
        player.inDynamicAction = c.carrying;
        player.W_UseRangedWeapon(true);
        // The volume heard the press: the flames are on and its fire is on the way.
        EXPECT_FALSE(player.isflamthrowing);
        // Pending in all three cases, even with the gate shut, because the volume is told before
        // the gate and the hands are looked at. W_Shooting is the part that depends on them.
        EXPECT_TRUE(volume.isInvoking("FireStart"));
        EXPECT_EQ(shooting(), c.animates);
        EXPECT_FALSE(player.isFiring);  // no target turning for the flame

        player.currentFireTarget = Handle<GameObject>(rig.object("Target"));
        // Called directly, as a shot event would, with a target and 5 rounds at hand: the flame
        // weapon must make no bullet, spend nothing and start no reload.
        player.W_ShootProjectile();
        EXPECT_TRUE(rig.copiesOf("Bullet").empty());
        EXPECT_EQ(flamer.RW_CurrentAmmo, 5);
        EXPECT_FALSE(rig.animator().getBool("W_Reloading"));

        player.W_UseRangedWeapon(false);
        EXPECT_TRUE(player.isflamthrowing) << "and the release";
        EXPECT_FALSE(volume.isInvoking("FireStart"));
        EXPECT_FALSE(shooting());
        rig.frames(2);
    }
}

}  // namespace
