/*
 * Checks how the pistol's rounds move between reserve, magazine, HUD and stored preferences. The
 * fixture draws the pistol once per test, and tests with several cases reuse it, so they set the
 * counts they depend on at the start of a case. Reloading and shooting go through the player, as
 * in play, while added ammunition goes straight to the weapon. Delays are tested by looking just
 * before and just after the moment something is due.
 */
#include <string>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace bc;
using namespace bc::test;

namespace {

// The pistol drawn as the equipped weapon: shown, created (nothing stored yet: 50 in reserve, a full
// magazine of 10) and selected, so that its ring and reserve text are up.
class WeaponAmmo : public ::testing::Test {
  protected:
    // The members are ready before this body runs, so pistol already refers to the rig's weapon.
    // The object is activated before Switch, and the frame afterwards lets the HUD catch up.
    WeaponAmmo() {
        rig.player().CurrentEquippedWeapon = WeaponRig::kPistol;
        rig.weaponObject(WeaponRig::kPistol).setActive(true);
        pistol.Switch(HandToHandType::None);
        rig.frames(1);
    }
    // The fallback of -1 cannot be mistaken for a stored count, so a key that was not written
    // fails the comparison.
    int stored(const std::string& key) const { return rig.prefs->getInt(key, -1); }
    std::string reserveText() { return rig.ui().RW_AmmoCount->text; }

    // Must stay declared before pistol, whose initializer calls into it.
    WeaponRig rig;
    PlayerWeaponObject& pistol = rig.weapon(WeaponRig::kPistol);
};

TEST_F(WeaponAmmo, ReloadMovesRoundsFromTheReserveHalfASecondLater) {
    struct Case {
        int magazine, reserve;
        int magazineAfter, reserveAfter;
    };
    // With 3 in the magazine, 7 are missing. A reserve of 20 covers them and drops to 13; a
    // reserve of 5 does not, so those 5 become the whole magazine.
    const Case cases[] = {
        {3, 5, 5, 0},      // the reserve is all there is: the three left in the magazine are not kept
        {3, 20, 10, 13},   // the magazine is topped up
        {10, 20, 10, 20},  // full already: nothing moves
        {3, 0, 3, 0},      // nothing in reserve
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magazine << " of 10 with " << c.reserve << " in reserve");
        pistol.RW_CurrentAmmo = c.magazine;
        pistol.RW_TotalAmmo = c.reserve;
        // A marker text: if it is still there afterwards, the HUD was not rewritten, which is
        // expected when no rounds move.
        rig.ui().RW_AmmoCount->text = "unchanged";
        rig.player().W_Reload();
        // 0.45 s is just short of the half second and 0.55 s just past it, so the transfer is
        // caught between the two checks.
        rig.seconds(0.45);
        EXPECT_EQ(pistol.RW_CurrentAmmo, c.magazine);
        rig.seconds(0.1);
        EXPECT_EQ(pistol.RW_CurrentAmmo, c.magazineAfter);
        EXPECT_EQ(pistol.RW_TotalAmmo, c.reserveAfter);
        const bool moved = c.magazineAfter != c.magazine;
        EXPECT_EQ(reserveText(), moved ? "(" + std::to_string(c.reserveAfter) + ")" : "unchanged");
        if (moved) {
            EXPECT_EQ(stored("TotalAmmo_Pistol"), c.reserveAfter);
            EXPECT_EQ(stored("CurrentAmmo_Pistol"), c.magazineAfter);
            rig.frames(1);
            // The ring keeps 10 slots and fades the empty ones: with 5 rounds in the magazine the
            // pair is {10, 5}.
            EXPECT_EQ(rig.ring(*rig.ui().RW_AmmoSlotHolder),
                      std::make_pair(std::size_t{10}, static_cast<std::size_t>(10 - c.magazineAfter)));
        }
        rig.seconds(1.0);  // the reload's button lock is over
    }
}

TEST_F(WeaponAmmo, AReloadLocksTheWeaponButtonsForTheCurrentStatesLength) {
    pistol.RW_CurrentAmmo = 4;
    Button& reload = *rig.ui().RW_ReloadButton;
    // The lock's length comes from the state the animator is in when the reload starts, so the
    // times below depend on this one.
    ASSERT_EQ(rig.currentState(), "Free Movement");  // 1 s long
    rig.player().W_Reload();
    EXPECT_FALSE(reload.interactable);
    EXPECT_TRUE(rig.animator().getBool("W_Reloading"));
    rig.seconds(0.95);
    EXPECT_FALSE(reload.interactable);
    // The reload state is playing by now, yet the lock still runs for the second taken from the
    // earlier state.
    EXPECT_EQ(rig.currentState(), "WEAPON_RELOAD");
    rig.seconds(0.1);
    EXPECT_TRUE(reload.interactable);
    EXPECT_FALSE(rig.animator().getBool("W_Reloading"));
}

TEST_F(WeaponAmmo, AShotLeavesTheMuzzleAimedAtTheTargetOrStraightAhead) {
    const Transform& muzzle = *pistol.ProjectileSpawnPoint;
    GameObject& target = rig.object("Target");
    for (const bool aimed : {true, false}) {
        SCOPED_TRACE(aimed ? "at a target" : "straight ahead");
        // Clears the previous round's bullet so that the single copy found below is the new one.
        for (GameObject* old : rig.copiesOf("Bullet"))
            rig.world->destroyImmediate(*old);
        const int before = pistol.RW_CurrentAmmo;
        rig.player().currentFireTarget = aimed ? Handle<GameObject>(target) : Handle<GameObject>();
        rig.player().W_ShootProjectile();

        const auto bullets = rig.copiesOf("Bullet");
        ASSERT_EQ(bullets.size(), 1u);
        const glm::vec3 from = muzzle.position();
        EXPECT_LT(glm::distance(bullets[0]->transform().position(), from), 1e-4f);
        // An aimed shot goes for a point half a metre above the target's position at 20 m/s;
        // without a target it follows the muzzle at 30 m/s.
        const glm::vec3 expected =
            aimed ? glm::normalize(target.transform().position() + glm::vec3(0, 0.5f, 0) - from) * 20.f
                  : muzzle.forward() * 30.f;
        const glm::vec3 v = bullets[0]->getComponent<Rigidbody>()->velocity();
        EXPECT_LT(glm::distance(v, expected), 1e-3f) << v.x << " " << v.y << " " << v.z;
        EXPECT_EQ(pistol.RW_CurrentAmmo, before - 1);
        EXPECT_EQ(stored("CurrentAmmo_Pistol"), before - 1);
        EXPECT_EQ(rig.ring(*rig.ui().RW_AmmoSlotHolder).second, static_cast<std::size_t>(10 - (before - 1)));
    }
    // Each shot's flash goes once it has played.
    EXPECT_EQ(rig.copiesOf("MuzzleFlash").size(), 2u);
    rig.seconds(0.3);
    EXPECT_TRUE(rig.copiesOf("MuzzleFlash").empty());
}

TEST_F(WeaponAmmo, AnEmptyMagazineReloadsInsteadOfShooting) {
    pistol.RW_CurrentAmmo = 0;
    rig.player().W_ShootProjectile();
    EXPECT_TRUE(rig.copiesOf("Bullet").empty());
    EXPECT_TRUE(rig.animator().getBool("W_Reloading"));
    // Past the half-second delay the empty magazine has taken 10 of the 50 in reserve, leaving 40.
    rig.seconds(0.55);
    EXPECT_EQ(pistol.RW_CurrentAmmo, 10);
    EXPECT_EQ(pistol.RW_TotalAmmo, 40);
}

TEST_F(WeaponAmmo, AmmunitionIsAddedOnlyToTheOwnedWeaponWithThatId) {
    struct Case {
        const char* name;
        int id;
        bool owned;
        int reserveAfter;
    };
    const Case cases[] = {
        {"its own id", WeaponRig::kPistol, true, 55},
        {"another weapon's id", WeaponRig::kKatana, true, 50},
        {"not owned", WeaponRig::kPistol, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one pistol, so its id, reserve, ownership and text are set again; a refused
        // case must then leave both 50 and "(50)" as they were.
        pistol.W_ID = WeaponRig::kPistol;
        pistol.RW_TotalAmmo = 50;
        pistol.W_IsAvailable = c.owned;
        rig.ui().RW_AmmoCount->text = "(50)";
        pistol.AmmoIncrement(c.id, 5);
        EXPECT_EQ(pistol.RW_TotalAmmo, c.reserveAfter);
        EXPECT_EQ(reserveText(), "(" + std::to_string(c.reserveAfter) + ")");
    }
}

}  // namespace
