/*
 * Steps through the player's slot arrays for melee weapons, guns and throwables, and checks that
 * models, current weapon, index, on-screen buttons, pictures and counts change together. Each
 * press looks for the next owned weapon from a stored index, and a press that finds none puts the
 * weapon away and starts over. Melee weapons and guns exclude each other, while throwables stand
 * apart. Tests fill the arrays first, since the fixture supplies only the buttons and the empty
 * picture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "game/core/UIController.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerWeaponScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace bc;
using namespace bc::test;

namespace {

const std::string kNoWeapon = "sprites/none.png";

// Slot weapons made on the player beside the rig, with the on-screen buttons they show and hide.
class SlotArrays : public ::testing::Test {
  protected:
    SlotArrays() {
        ui.noWeaponImage.path = kNoWeapon;
        player.Attack_Button = Handle<GameObject>(button("Attack"));
        player.MeleeAttack_Butt = Handle<GameObject>(button("MeleeAttack"));
        player.FireGun_Butt = Handle<GameObject>(button("FireGun"));
        player.ThrowAttack_Butt = Handle<GameObject>(button("Throw"));
        // The unarmed state to start from: the plain attack button is shown and the one for melee
        // weapons hidden. Arming swaps the two.
        player.MeleeAttack_Butt->setActive(false);
    }
    GameObject& button(const std::string& name) {
        GameObject& o = rig.world->createObject(name);
        // Needed because interactable() reads the Button component without testing for null.
        o.addComponent<Button>();
        return o;
    }
    template <class T>
    T& slot(const std::string& name, bool owned, int rounds = 0) {
        GameObject& o = rig.world->createObject(name, &rig.object("Player").transform());
        T& s = o.addComponent<T>();
        s.isAvailable = owned;
        s.weaponSprite.path = "sprites/" + name + ".png";
        // Only PlayerWeaponScript is given rounds. The constexpr test keeps the line from being
        // compiled for the melee type, where the argument is ignored.
        if constexpr (std::is_same_v<T, PlayerWeaponScript>) s.roundLeft = rounds;
        // Slots start put away, so a model found showing later was brought out by the player's
        // code or by the test itself.
        o.setActive(false);
        return s;
    }
    std::string detail(std::size_t i) { return ui.Detail_Section[i]->sprite.path; }
    bool interactable(const Handle<GameObject>& b) { return b->getComponent<Button>()->interactable; }
    // Which slot models show, by position.
    template <class T>
    std::vector<bool> shown(const std::vector<Handle<T>>& slots) {
        std::vector<bool> out;
        for (const auto& h : slots)
            out.push_back(h->gameObject().activeSelf());
        return out;
    }

    // Has to stay ahead of player and ui: members are initialised in the order they are declared,
    // and both are references taken from the rig.
    WeaponRig rig;
    PlayerScript& player = rig.player();
    UIController& ui = rig.component<UIController>("UIController");
};

TEST_F(SlotArrays, EachPressShowsTheNextOwnedMeleeWeaponAndThePressAfterTheLastPutsItAway) {
    player.MeleeWeaponMeshes = {Handle<PlayerAttackCheck>(slot<PlayerAttackCheck>("Bat", true)),
                                Handle<PlayerAttackCheck>(slot<PlayerAttackCheck>("Axe", false)),
                                Handle<PlayerAttackCheck>(slot<PlayerAttackCheck>("Pipe", true))};
    // `current` is the position of the weapon in hand, and `index` is where the next press starts
    // looking, one past it.
    struct Step {
        std::vector<bool> shown;
        int current;  // -1: none
        int index;
        std::string picture;
    };
    // The first press takes Bat at 0 and stores 1. The second passes over Axe at 1, which is not
    // owned, takes Pipe at 2 and stores 3. The third starts beyond the end, finds nothing and goes
    // back to 0, so the fourth takes Bat again.
    const Step steps[] = {
        {{true, false, false}, 0, 1, "sprites/Bat.png"},
        {{false, false, true}, 2, 3, "sprites/Pipe.png"},
        {{false, false, false}, -1, 0, kNoWeapon},
        {{true, false, false}, 0, 1, "sprites/Bat.png"},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "press " << i + 1);
        const Step& s = steps[i];
        player.NextMeleeWeapon();
        EXPECT_EQ(shown(player.MeleeWeaponMeshes), s.shown);
        EXPECT_EQ(player.currentMeleeWeapon.get(),
                  s.current < 0 ? nullptr : player.MeleeWeaponMeshes[std::size_t(s.current)].get());
        EXPECT_EQ(player.currentMeleeIndex, s.index);
        EXPECT_EQ(detail(0), s.picture);
        EXPECT_EQ(player.Attack_Button->activeSelf(), s.current < 0);
        EXPECT_EQ(player.MeleeAttack_Butt->activeSelf(), s.current >= 0);
    }
}

TEST_F(SlotArrays, WithNoOwnedMeleeWeaponEveryPressLeavesThePlayerUnarmed) {
    player.MeleeWeaponMeshes = {Handle<PlayerAttackCheck>(slot<PlayerAttackCheck>("Bat", false))};
    player.MeleeWeaponMeshes[0]->gameObject().setActive(true);  // shown by hand: the press puts it away
    // The second press starts from the state the first one left, and must find the index still 0
    // and nothing in hand.
    for (int press = 0; press < 2; ++press) {
        player.NextMeleeWeapon();
        EXPECT_EQ(shown(player.MeleeWeaponMeshes), std::vector<bool>{false});
        EXPECT_FALSE(player.currentMeleeWeapon);
        EXPECT_EQ(player.currentMeleeIndex, 0);
        EXPECT_TRUE(player.Attack_Button->activeSelf());
        EXPECT_EQ(detail(0), kNoWeapon);
    }
}

TEST_F(SlotArrays, AMeleeWeaponPutsAShownGunAwayAndLeavesTheThrowablesAlone) {
    player.MeleeWeaponMeshes = {Handle<PlayerAttackCheck>(slot<PlayerAttackCheck>("Bat", true))};
    player.RangedWeaponMeshes = {Handle<PlayerWeaponScript>(slot<PlayerWeaponScript>("Uzi", true, 24))};
    player.ThrowWeaponPrefabs = {Handle<PlayerWeaponScript>(slot<PlayerWeaponScript>("Stars", true, 6))};
    // Both are brought out before the melee press, so that one press can show the gun going and
    // the throwable staying.
    player.NextRangedWeapon();
    player.NextThrowableWeapon();
    EXPECT_EQ(ui.gunAmmo_Count_UI->text, "24");
    EXPECT_TRUE(interactable(player.FireGun_Butt));
    EXPECT_EQ(ui.throw_Count_UI->text, "6");
    EXPECT_EQ(detail(1), "sprites/Uzi.png");

    player.NextMeleeWeapon();
    EXPECT_EQ(shown(player.RangedWeaponMeshes), std::vector<bool>{false});
    EXPECT_FALSE(player.currentRangedWeapon);
    // Back at 0, so the next gun press begins its search at the first slot and finds the same gun
    // again.
    EXPECT_EQ(player.currentRangedWeaponsIndex, 0);
    EXPECT_FALSE(interactable(player.FireGun_Butt));
    EXPECT_EQ(ui.gunAmmo_Count_UI->text, "0");
    EXPECT_EQ(detail(1), kNoWeapon);
    EXPECT_EQ(detail(0), "sprites/Bat.png");
    EXPECT_EQ(shown(player.ThrowWeaponPrefabs), std::vector<bool>{true});
    EXPECT_EQ(ui.throw_Count_UI->text, "6");

    // And the gun in turn puts the melee weapon away.
    player.NextRangedWeapon();
    EXPECT_EQ(shown(player.MeleeWeaponMeshes), std::vector<bool>{false});
    EXPECT_FALSE(player.currentMeleeWeapon);
    EXPECT_TRUE(player.Attack_Button->activeSelf());
    EXPECT_FALSE(player.MeleeAttack_Butt->activeSelf());
    // The count is 24 once more: putting the gun away set the display to 0 but left the rounds in
    // the weapon.
    EXPECT_EQ(ui.gunAmmo_Count_UI->text, "24");
}

TEST_F(SlotArrays, GunModeSwapsTheMeleeControlsForTheFireButtonAndStandsThePlayerUp) {
    // These three are made here because gun mode hides them as well, and the fixture does not
    // supply them.
    player.SpecialAttack_Button = Handle<GameObject>(button("Special"));
    player.CrouchButton = Handle<GameObject>(button("Crouch"));
    player.switchMelee = Handle<GameObject>(button("SwitchMelee"));
    player.MeleeWeaponMeshes = {Handle<PlayerAttackCheck>(slot<PlayerAttackCheck>("Bat", true))};
    player.RangedWeaponMeshes = {Handle<PlayerWeaponScript>(slot<PlayerWeaponScript>("Uzi", true, 24))};
    player.NextMeleeWeapon();
    // A value other than 0, so that the 0 read at the end shows a reset.
    player.currentMeleeIndex = 1;
    rig.controller().isCrouching = true;

    player.Equip_Unequip_Gun();
    EXPECT_TRUE(player.isGunEquipped);
    // Walks over pointers to the player's handles, and prints the button's name so that a failure
    // tells which one stayed on.
    for (const auto* b : {&player.SpecialAttack_Button, &player.Attack_Button, &player.switchMelee,
                          &player.MeleeAttack_Butt, &player.CrouchButton})
        EXPECT_FALSE((*b)->activeSelf()) << (*b)->name();
    EXPECT_TRUE(player.FireGun_Butt->activeSelf());
    EXPECT_EQ(shown(player.MeleeWeaponMeshes), std::vector<bool>{false});
    EXPECT_EQ(shown(player.RangedWeaponMeshes), std::vector<bool>{true});
    EXPECT_FALSE(rig.controller().isCrouching);

    // The same call leads back out. The plain attack button returns but the melee weapon's button
    // is not in the list below, and the index at 0 makes the next melee press start from the first
    // slot.
    player.Equip_Unequip_Gun();
    EXPECT_FALSE(player.isGunEquipped);
    for (const auto* b :
         {&player.SpecialAttack_Button, &player.Attack_Button, &player.switchMelee, &player.CrouchButton})
        EXPECT_TRUE((*b)->activeSelf()) << (*b)->name();
    EXPECT_FALSE(player.FireGun_Butt->activeSelf());
    EXPECT_EQ(shown(player.RangedWeaponMeshes), std::vector<bool>{false});
    EXPECT_EQ(player.currentMeleeIndex, 0);
}

}  // namespace
