/*
 * Presses the inventory's item buttons, or calls the player's own switch methods, on a WeaponRig
 * and checks what follows over time. A melee or ranged choice runs in stages: holster, swap of the
 * weapon objects, draw, with the use and reload buttons locked until the new weapon shows. A
 * throwable choice takes effect at once. The stages fall at fractions of the animator state
 * current when each wait began, so the amounts given to rig.seconds and their order decide which
 * stage a check sees.
 */
#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"

using namespace bc;
using namespace bc::test;

namespace {

// The panels built and refreshed; bare hands equipped, "Free Movement" (1 s) playing.
class InventorySwitch : public ::testing::Test {
  protected:
    InventorySwitch() { rig.seconds(1.0); }

    void press(const Handle<WS_InventoryItem>& item) { item->gameObject().getComponent<Button>()->click(); }
    // `at` throws when the panel holds fewer items than asked for, so a panel that was not built
    // fails the test instead of being read past its end.
    Handle<WS_InventoryItem> meleeRangedItem(int i) {
        return rig.ui().WS_MR_IC->ItemButtons.at(std::size_t(i));
    }
    Handle<WS_InventoryItem> throwableItem(int i) { return rig.ui().WS_T_IC->ItemButtons.at(std::size_t(i)); }
    // True when both buttons refuse input. One usable button is enough to make this false, so a
    // false result does not prove that both are free.
    bool buttonsLocked() {
        return !rig.ui().MW_UseButton->interactable && !rig.ui().RW_ReloadButton->interactable;
    }
    // W_Equip is the request to draw, not the visible result: after a melee choice it turns true
    // while the new weapon's object is still inactive.
    bool drawn() { return rig.animator().getBool("W_Equip"); }

    // Must stay ahead of `player`: members are initialised in declaration order, and the reference
    // is taken from the rig.
    WeaponRig rig;
    PlayerScript& player = rig.player();
};

TEST_F(InventorySwitch, AMeleeWeaponIsDrawnAfterTheHolsterAndTheDrawHavePartlyPlayed) {
    ASSERT_EQ(rig.currentState(), "Free Movement");
    press(meleeRangedItem(WeaponRig::kKatana));
    EXPECT_FALSE(drawn());
    EXPECT_TRUE(buttonsLocked());

    // 0.3 of the 1 s state current at the press: then the hands go and the draw is asked for.
    rig.seconds(0.25);
    // At 0.25 s the wait of 0.3 x 1 s is not over, so the hands are still shown and still the
    // equipped weapon.
    EXPECT_TRUE(rig.weaponObject(WeaponRig::kHands).activeSelf());
    EXPECT_EQ(player.CurrentEquippedWeapon, WeaponRig::kHands);
    // Now 0.35 s after the press, past the 0.3 s mark. The index, W_Equip and the animation id
    // have changed together, but the katana itself stays hidden until the draw has played far
    // enough.
    rig.seconds(0.1);
    EXPECT_FALSE(rig.weaponObject(WeaponRig::kHands).activeSelf());
    EXPECT_EQ(player.CurrentEquippedWeapon, WeaponRig::kKatana);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(rig.animator().getInteger("W_AnimationID"), rig.weapon(WeaponRig::kKatana).W_Animation_ID);

    // 0.6 of the 0.5 s holster current when the draw was asked for.
    rig.seconds(0.2);
    // The draw was asked for at about 0.3 s and waits 0.6 x 0.5 s = 0.3 s, so the katana appears
    // at about 0.6 s. This check falls at 0.55 s, the next group at 0.65 s.
    EXPECT_FALSE(rig.weaponObject(WeaponRig::kKatana).activeSelf());
    EXPECT_TRUE(buttonsLocked());
    rig.seconds(0.1);
    EXPECT_TRUE(rig.weaponObject(WeaponRig::kKatana).activeSelf());
    EXPECT_FALSE(buttonsLocked());
    EXPECT_TRUE(rig.object("MeleeHolder").activeSelf());
    ParticleSystem* glow = rig.weapon(WeaponRig::kKatana).loopedEffect();
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isEmitting());
    EXPECT_TRUE(rig.weapon(WeaponRig::kKatana).SP_PointLight->enabled());

    // Choosing it again replays the holster.
    press(meleeRangedItem(WeaponRig::kKatana));
    EXPECT_FALSE(drawn());
    EXPECT_TRUE(buttonsLocked());
}

TEST_F(InventorySwitch, AThrowableIsPickedAtOnceAndBareHandsPutTheThrowButtonAway) {
    press(throwableItem(2));  // the grenades
    EXPECT_EQ(player.CurrentEquippedThrowableWeapon, WeaponRig::kGrenades);
    EXPECT_TRUE(rig.weaponObject(WeaponRig::kGrenades).activeSelf());
    EXPECT_TRUE(rig.object("ThrowHolder").activeSelf());
    EXPECT_TRUE(drawn());  // no holster, no lock
    EXPECT_FALSE(buttonsLocked());
    // The ring is read after a frame has run, whereas the checks above hold straight after the
    // press.
    rig.frames(1);
    EXPECT_EQ(rig.ring(*rig.ui().TW_AmmoSlotHolder), std::make_pair(std::size_t{3}, std::size_t{0}));

    press(throwableItem(1));  // the blades: the grenades go
    EXPECT_FALSE(rig.weaponObject(WeaponRig::kGrenades).activeSelf());
    EXPECT_TRUE(rig.weaponObject(WeaponRig::kBlades).activeSelf());
    rig.frames(1);
    EXPECT_EQ(rig.ring(*rig.ui().TW_AmmoSlotHolder).first, 10u);

    press(throwableItem(0));  // bare hands
    EXPECT_EQ(player.CurrentEquippedThrowableWeapon, WeaponRig::kHands);
    EXPECT_FALSE(rig.weaponObject(WeaponRig::kBlades).activeSelf());
    EXPECT_FALSE(rig.object("ThrowHolder").activeSelf());
    EXPECT_TRUE(rig.weaponObject(WeaponRig::kHands).activeSelf());  // the equipped melee weapon stays
}

TEST_F(InventorySwitch, DirectSelectionAndTheResetReplayTheEquippedWeaponOnly) {
    struct Case {
        const char* name;
        int equipped;
        // A plain function pointer is enough because the lambdas capture nothing; each acts on the
        // player it is handed.
        void (*act)(PlayerScript&);
        bool holsters;
    };
    // Index 17 lies outside the weapon list and must change nothing, while a valid index holsters
    // even when it asks for bare hands. The reset depends on what is equipped: the katana is
    // replayed, bare hands are left as they are.
    const Case cases[] = {
        {"by index, a weapon", WeaponRig::kHands,
         [](PlayerScript& p) { p.WS_TEMP_SWITCH(WeaponRig::kPistol); }, true},
        {"by index, bare hands", WeaponRig::kKatana,
         [](PlayerScript& p) { p.WS_TEMP_SWITCH(WeaponRig::kHands); }, true},
        {"by index, out of range", WeaponRig::kHands, [](PlayerScript& p) { p.WS_TEMP_SWITCH(17); }, false},
        {"reset with a weapon", WeaponRig::kKatana, [](PlayerScript& p) { p.ResetPlayerWeaponSystem(); },
         true},
        {"reset with bare hands", WeaponRig::kHands, [](PlayerScript& p) { p.ResetPlayerWeaponSystem(); },
         false},
        {"bare hands with no panel", WeaponRig::kHands,
         [](PlayerScript& p) {
             p.WS_SwitchInventoryWeapon(0, PlayerWeaponObject::WeaponType::HandToHand, HandToHandType::None);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the index alone, without touching the weapon objects. The cases share one rig, so
        // each starts from what the one before left behind.
        player.CurrentEquippedWeapon = c.equipped;
        c.act(player);
        // A switch clears W_Equip and locks the buttons within the call itself, so no frame may
        // run between the act and these two checks.
        EXPECT_EQ(drawn(), !c.holsters);
        EXPECT_EQ(buttonsLocked(), c.holsters);
        rig.seconds(2.0);  // the switch, if any, is over
        // Also the precondition of the next case: a case that must not holster can be told apart
        // only if W_Equip was true before it.
        EXPECT_TRUE(drawn());
    }
}

}  // namespace
