/*
 * Checks the two weapon panels built by the selection UI: which buttons they hold, which are
 * shown, where these sit in the row, and where the marks for the equipped weapons stand. Two
 * clocks are at work: a change of ownership updates the buttons within the call, while the marks
 * follow at a later refresh, so the tests let time run before reading them. Shown buttons stand at
 * 50 + 100 times their place, counted from 0 without the hidden ones.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

using namespace bc;
using namespace bc::test;

namespace {

using WT = PlayerWeaponObject::WeaponType;
using HH = HandToHandType;

// What tells one button from another. The defaulted comparison lets whole panels be compared at
// once, and the stream operator lets a failed check print the numbers.
struct Entry {
    int id;
    WT type;
    HH hands;
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << e.id << ", " << int(e.type) << ", " << int(e.hands) << "}";
}

class InventoryPanels : public ::testing::Test {
  protected:
    InventoryPanels() { rig.frames(2); }  // the selection UI builds the panels once the player has started

    WS_InventoryContent& meleeRanged() { return *rig.ui().WS_MR_IC; }
    WS_InventoryContent& throwable() { return *rig.ui().WS_T_IC; }
    // Takes in hidden buttons too, in panel order, so it shows what was built, not what is owned.
    static std::vector<Entry> entries(const WS_InventoryContent& panel) {
        std::vector<Entry> out;
        for (const auto& h : panel.ItemButtons)
            out.push_back({h->Item_ID, h->W_Type, h->HH_Type});
        return out;
    }
    // The buttons shown, by weapon index, and where each sits along the row.
    static std::vector<std::pair<int, float>> shown(const WS_InventoryContent& panel) {
        std::vector<std::pair<int, float>> out;
        for (const auto& h : panel.ItemButtons)
            if (h->gameObject().activeSelf()) out.emplace_back(h->Item_ID, h->transform().localPosition().x);
        return out;
    }
    static float markX(const Handle<RectTransform>& mark) { return mark->transform().localPosition().x; }

    WeaponRig rig;
};

TEST_F(InventoryPanels, EachPanelListsItsWeaponsInListOrderBareHandsInBoth) {
    // Index 0 appears in both panels, so only the third value tells the two bare-hands buttons
    // apart.
    EXPECT_EQ(entries(meleeRanged()), (std::vector<Entry>{{0, WT::HandToHand, HH::HH_MeleeRanged},
                                                          {1, WT::MeleeWeapon, HH::None},
                                                          {2, WT::RangedWeapon, HH::None},
                                                          {3, WT::RangedWeapon, HH::None}}));
    EXPECT_EQ(entries(throwable()), (std::vector<Entry>{{0, WT::HandToHand, HH::HH_Throwable},
                                                        {4, WT::ThrowableWeapon, HH::None},
                                                        {5, WT::ThrowableWeapon, HH::None}}));
    // Each weapon knows its buttons; bare hands have one in each panel.
    PlayerWeaponObject& hands = rig.weapon(WeaponRig::kHands);
    EXPECT_EQ(hands.W_HH_MR_InventoryButton.get(), meleeRanged().ItemButtons[0].get());
    EXPECT_EQ(hands.W_HH_T_InventoryButton.get(), throwable().ItemButtons[0].get());
    EXPECT_EQ(rig.weapon(WeaponRig::kPistol).W_MRT_InventoryButton.get(), meleeRanged().ItemButtons[2].get());
    // Place and weapon index are different things: this button is at place 2 of its panel but
    // carries index 5.
    EXPECT_EQ(rig.weapon(WeaponRig::kGrenades).W_MRT_InventoryButton.get(), throwable().ItemButtons[2].get());
    for (const auto& h : meleeRanged().ItemButtons) {
        EXPECT_EQ(h->transform().parent(), &meleeRanged().transform());
        // Item_ID is the position in PlayerWeapons, and it must lead to the same weapon as the
        // button's own handle.
        EXPECT_EQ(h->PWO.get(), rig.player().PlayerWeapons[static_cast<std::size_t>(h->Item_ID)].get());
    }
}

TEST_F(InventoryPanels, HalfASecondLaterOnlyOwnedWeaponsShowAndTheMarksSitOnTheEquippedOnes) {
    // The flame weapon is not owned yet; until the first refresh every button shows.
    EXPECT_EQ(shown(meleeRanged()).size(), 4u);
    rig.seconds(0.5);
    EXPECT_EQ(shown(meleeRanged()), (std::vector<std::pair<int, float>>{{0, 50.f}, {1, 150.f}, {2, 250.f}}));
    EXPECT_EQ(shown(throwable()), (std::vector<std::pair<int, float>>{{0, 50.f}, {4, 150.f}, {5, 250.f}}));
    // Both coordinates are set to values of no use to the row. The next refresh must put x back to
    // 50 and leave y at 7, which shows that it moves the mark sideways only.
    rig.ui().WS_MR_SelectionUI->transform().setLocalPosition({-1.f, 7.f, 0.f});
    rig.seconds(0.25);
    EXPECT_FLOAT_EQ(markX(rig.ui().WS_MR_SelectionUI), 50.f);  // bare hands, equipped at the start
    EXPECT_FLOAT_EQ(rig.ui().WS_MR_SelectionUI->transform().localPosition().y, 7.f);
    EXPECT_FLOAT_EQ(markX(rig.ui().WS_T_SelectionUI), 50.f);
}

TEST_F(InventoryPanels, OwnershipChangesShowOrHideOnlyTheButton) {
    rig.seconds(0.8);
    PlayerScript& player = rig.player();
    // The fields are written directly, with no equipping done, so the pistol's object has to be
    // shown by hand to stand for a weapon in use.
    player.CurrentEquippedWeapon = WeaponRig::kPistol;
    player.CurrentEquippedThrowableWeapon = WeaponRig::kGrenades;
    rig.weaponObject(WeaponRig::kPistol).setActive(true);

    rig.weapon(WeaponRig::kFlamer).SetWeaponAvailability(true);
    // No time has run since the call. The flame weapon takes place 3, so it stands at 50 + 3 * 100
    // = 350.
    EXPECT_EQ(shown(meleeRanged()).back(), (std::pair<int, float>{3, 350.f}));
    rig.seconds(0.25);
    EXPECT_FLOAT_EQ(markX(rig.ui().WS_MR_SelectionUI), 250.f);
    EXPECT_FLOAT_EQ(markX(rig.ui().WS_T_SelectionUI), 250.f);

    // Given up while equipped: still equipped and in hand, its button gone and the row closed up.
    rig.weapon(WeaponRig::kPistol).SetWeaponAvailability(false);
    // With the pistol's button hidden, the flame weapon moves from place 3 to place 2, from 350 to
    // 250.
    EXPECT_EQ(shown(meleeRanged()), (std::vector<std::pair<int, float>>{{0, 50.f}, {1, 150.f}, {3, 250.f}}));
    EXPECT_EQ(player.CurrentEquippedWeapon, WeaponRig::kPistol);
    EXPECT_TRUE(rig.weaponObject(WeaponRig::kPistol).activeSelf());
}

}  // namespace
