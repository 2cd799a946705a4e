/*
 * Runs the weapon selection UI inside a whole level, with the HUD, the manager and a player who
 * owns six weapons. Tests click through the UiSystem or call the player directly, let enough game
 * time pass for panels to slide and weapons to change, and then read the panel offsets, item
 * lists, button groups and ammo rings. Everything starts from Level, which loads a fixture and
 * runs two frames, and the tests count on the setup being finished by then.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "game/core/UIController.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/WS_InventoryContent.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

using HH = WS_InventoryItem::HandToHandType;

// The shipped level core (HUD and manager) with the shipped player and its six weapons: bare hands, a
// katana, a pistol (magazine 10, reserve 50), the flame weapon, throwing blades (10) and grenades.
struct Level {
    // After two frames the default fixture has its panels built. In the late fixture the same
    // frames put the player's first frame behind it while the selection UI is still switched off.
    explicit Level(const char* fixture = "SelectionUiLevel.json") {
        g.load(GameWorld::fixture(fixture));
        g.frames(2);
    }
    PlayerWeaponButtonManager& ui() {
        return g.component<PlayerWeaponButtonManager>("UIController/WeaponSelection");
    }
    PlayerScript& player() { return g.component<PlayerScript>("Player"); }
    UiSystem& uiSystem() { return *g.world->service<UiSystem>(); }
    void click(GameObject& o) { EXPECT_TRUE(uiSystem().click(o)) << o.name(); }
    // Searches by Item_ID because position and id differ: the throwables panel holds 0, 4 and 5.
    // Gives null when no button has the id.
    WS_InventoryItem* item(const Handle<WS_InventoryContent>& panel, int id) {
        for (const Handle<WS_InventoryItem>& h : panel->ItemButtons)
            if (h && h->Item_ID == id) return h.get();
        return nullptr;
    }
    // The equipped weapon's holster and draw take the lengths of two animator states.
    void switchTime() { g.seconds(3.0); }

    GameWorld g;
};

// An empty handle becomes -1, so a gap shows up as a wrong entry instead of a shorter list.
std::vector<int> itemIds(const WS_InventoryContent& panel) {
    std::vector<int> ids;
    for (const Handle<WS_InventoryItem>& h : panel.ItemButtons)
        ids.push_back(h ? h->Item_ID : -1);
    return ids;
}

struct RingState {
    std::size_t slots = 0;
    int fading = 0;
};

// Counts the slots that exist and, among them, those that have begun to fade as spent. A full
// magazine of 10 after three shots gives slots 10 and fading 3.
RingState ringOf(const AmmoSlotHolder& ring) {
    RingState s;
    for (std::size_t i = 0; i < ring.AmmoSlots.size(); ++i)
        if (const AmmoSlotObject* slot = ring.slot(i)) {
            ++s.slots;
            s.fading += slot->StartFade ? 1 : 0;
        }
    return s;
}

// The resting layout: the lower edge of the melee/ranged panel is raised by 50 and the upper edge
// of the throwable panel lowered by 50. The comparison is exact, so a panel that has moved must
// land on these numbers and not merely near them.
void expectClosedLayout(PlayerWeaponButtonManager& ui) {
    EXPECT_EQ(ui.WS_MeleeRanged->offsetMin, glm::vec2(0, 50));
    EXPECT_EQ(ui.WS_MeleeRanged->offsetMax, glm::vec2(0, 0));
    EXPECT_EQ(ui.WS_Throwable->offsetMin, glm::vec2(0, 0));
    EXPECT_EQ(ui.WS_Throwable->offsetMax, glm::vec2(0, -50));
}

// Both panels open with a bare hands button of id 0, told apart by HH_Type. After it come weapons
// 1 to 3 in the melee/ranged panel and 4 and 5 in the throwable one.
void expectPanelsBuilt(Level& l) {
    PlayerWeaponButtonManager& ui = l.ui();
    EXPECT_EQ(itemIds(*ui.WS_MR_IC), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(itemIds(*ui.WS_T_IC), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(ui.WS_MR_IC->ItemButtons.front()->HH_Type, HH::HH_MeleeRanged);
    EXPECT_EQ(ui.WS_T_IC->ItemButtons.front()->HH_Type, HH::HH_Throwable);
    // The marks are drawn over the buttons added after them.
    for (const Handle<RectTransform>& mark : {ui.WS_MR_SelectionUI, ui.WS_T_SelectionUI}) {
        const Transform* content = mark->transform().parent();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(content, nullptr);
        // Later siblings are drawn on top, so the mark has to be the last child: with five
        // children its index is 4.
        EXPECT_EQ(mark->transform().siblingIndex(), static_cast<int>(content->childCount()) - 1);
    }
}

TEST(WeaponSelectionLevel, MadeWithTheLevelItNumbersTheWeaponsAndBuildsBothPanels) {
    Level l;
    PlayerWeaponButtonManager& ui = l.ui();
    EXPECT_EQ(PlayerWeaponButtonManager::PWBM_Instance.get(), &ui);
    EXPECT_EQ(l.g.component<UIController>("UIController").PWBM.get(), &ui.gameObject());
    EXPECT_EQ(ui.playerScript(), &l.player());
    const auto& weapons = l.player().PlayerWeapons;
    ASSERT_EQ(weapons.size(), 6u);
    // The index in PlayerWeapons becomes W_ID, the same number the item buttons carry as Item_ID,
    // so the pistol is 2 in both.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        EXPECT_EQ(weapons[i]->W_ID, static_cast<int>(i));
    expectPanelsBuilt(l);
    expectClosedLayout(ui);
}

TEST(WeaponSelectionLevel, SwitchedOnAfterThePlayersFirstFrameItBuildsThePanelsAtOnce) {
    Level l("SelectionUiLateLevel.json");
    GameObject& selection = l.g.object("UIController/WeaponSelection");
    EXPECT_TRUE(l.ui().WS_MR_IC->ItemButtons.empty());
    // No frame runs between this call and the check, so the panels have to be filled during the
    // activation itself.
    selection.setActive(true);
    expectPanelsBuilt(l);
}

TEST(WeaponSelectionLevel, TheHudsTabsAndSwitcherSlideThePanels) {
    Level l;
    PlayerWeaponButtonManager& ui = l.ui();
    l.click(ui.WS_T_OC_Button->gameObject());
    l.g.seconds(1.0);
    EXPECT_TRUE(ui.throwableOpen());
    // An open panel sits 350 to the left and the other makes room: the lower edge of the
    // melee/ranged panel goes from 50 up to 100.
    EXPECT_EQ(ui.WS_Throwable->offsetMin, glm::vec2(-350, 0));
    EXPECT_EQ(ui.WS_MeleeRanged->offsetMin, glm::vec2(0, 100));
    l.click(ui.WeaponSwitcherButton->gameObject());  // the weapons' panel, the throwables' put away first
    // Long enough for both movements, the throwable panel closing and then the other opening.
    l.g.seconds(1.0);
    EXPECT_TRUE(ui.meleeRangedOpen());
    EXPECT_FALSE(ui.throwableOpen());
    EXPECT_EQ(ui.WS_MeleeRanged->offsetMin, glm::vec2(-350, 0));
    EXPECT_EQ(ui.WS_Throwable->offsetMax, glm::vec2(0, -100));
    l.click(ui.WS_MR_OC_Button->gameObject());
    l.g.seconds(1.0);
    EXPECT_FALSE(ui.meleeRangedOpen());
    expectClosedLayout(ui);
}

TEST(WeaponSelectionLevel, PressingTheGunsButtonMarksItClosesThePanelAndShowsTheMagazine) {
    Level l;
    PlayerWeaponButtonManager& ui = l.ui();
    l.click(ui.WS_MR_OC_Button->gameObject());
    l.g.seconds(1.0);
    WS_InventoryItem* pistol = l.item(ui.WS_MR_IC, 2);
    ASSERT_NE(pistol, nullptr);
    l.click(pistol->gameObject());
    // Checked before any frame runs: the mark jumps to the button with the press and does not
    // slide there.
    EXPECT_FLOAT_EQ(ui.WS_MR_SelectionUI->transform().localPosition().x,
                    pistol->transform().localPosition().x);
    // Just over the 0.2 s a press gives the panel to close. The weapon change takes longer and
    // gets its own wait below.
    l.g.seconds(0.25);
    EXPECT_FALSE(ui.meleeRangedOpen());
    expectClosedLayout(ui);
    l.switchTime();
    EXPECT_EQ(l.player().CurrentEquippedWeapon, 2);
    EXPECT_TRUE(ui.RW_ButtonHolder->activeSelf());
    EXPECT_FALSE(ui.HH_Button->activeSelf());
    // The ring shows the magazine, one slot for each of its 10 rounds, while the text in brackets
    // shows the reserve.
    const RingState ring = ringOf(*ui.RW_AmmoSlotHolder);
    EXPECT_EQ(ring.slots, 10u);
    EXPECT_EQ(ring.fading, 0);
    EXPECT_EQ(ui.RW_AmmoCount->text, "(50)");
}

TEST(WeaponSelectionLevel, TheMagazineRingDimsASlotPerShotAndIsRebuiltFullOnReload) {
    Level l;
    PlayerWeaponButtonManager& ui = l.ui();
    PlayerScript& player = l.player();
    // Equips the pistol without going through an inventory button, so no panel is involved.
    player.WS_TEMP_SWITCH(2);
    l.switchTime();
    for (int shot = 1; shot <= 3; ++shot) {
        player.W_ShootProjectile();
        // The fade is read one frame after each shot, and the count has to grow by exactly one
        // each time.
        l.g.frames(1);
        EXPECT_EQ(ringOf(*ui.RW_AmmoSlotHolder).fading, shot);
    }
    player.W_Reload();
    l.g.seconds(1.0);
    const RingState ring = ringOf(*ui.RW_AmmoSlotHolder);
    EXPECT_EQ(ring.slots, 10u);
    EXPECT_EQ(ring.fading, 0);
    // Slots left over from the first ring would still be children of the holder and push this
    // above 10.
    EXPECT_EQ(ui.RW_AmmoSlotHolder->transform().childCount(), 10u);  // the old slots are gone
    // Three shots left 7 in the magazine, and filling it to 10 takes 3 from the reserve: 50 - 3 =
    // 47.
    EXPECT_EQ(ui.RW_AmmoCount->text, "(47)");
}

TEST(WeaponSelectionLevel, SelectingAThrowableShowsItsRingAndBareHandsPutTheGroupAway) {
    Level l;
    PlayerWeaponButtonManager& ui = l.ui();
    EXPECT_FALSE(ui.TW_ButtonHolder->activeSelf());
    l.player().WS_SwitchInventoryWeapon(4, PlayerWeaponObject::WeaponType::ThrowableWeapon, HH::None);
    l.g.frames(2);
    EXPECT_TRUE(ui.TW_ButtonHolder->activeSelf());
    EXPECT_EQ(ringOf(*ui.TW_AmmoSlotHolder).slots, 10u);
    // The first number is the ring's size and the second the rounds left, so 10 - 8 = 2 slots
    // fade.
    ui.Deplete_TWAmmoSlot(10, 8);
    EXPECT_EQ(ringOf(*ui.TW_AmmoSlotHolder).fading, 2);
    EXPECT_EQ(ringOf(*ui.RW_AmmoSlotHolder).slots, 0u);  // the magazine ring is left alone
    // Weapon 0 appears in both panels, so the last argument says that the throwable panel's bare
    // hands are meant.
    l.player().WS_SwitchInventoryWeapon(0, PlayerWeaponObject::WeaponType::HandToHand, HH::HH_Throwable);
    l.g.frames(2);
    EXPECT_FALSE(ui.TW_ButtonHolder->activeSelf());
}

TEST(WeaponSelectionLevel, LockingTheButtonsBlocksEveryWeaponButtonButNotThePanelTabs) {
    Level l;
    PlayerWeaponButtonManager& ui = l.ui();
    const std::vector<Button*> weaponButtons = {
        ui.WeaponSwitcherButton.get(),
        ui.HH_Button->getComponent<Button>(),
        ui.HH_SpecialAttack->getComponent<Button>(),
        ui.MW_UseButton.get(),
        ui.RW_UseButton.get(),
        ui.RW_ReloadButton.get(),
        ui.TW_UseButton.get(),
    };
    // The images of the three use buttons are checked as well: the lock also stops them from
    // receiving pointer hits.
    const std::vector<Image*> useImages = {ui.MW_UseButton->gameObject().getComponent<Image>(),
                                           ui.RW_UseButton->gameObject().getComponent<Image>(),
                                           ui.TW_UseButton->gameObject().getComponent<Image>()};
    std::vector<Button*> items;
    for (const Handle<WS_InventoryContent>& panel : {ui.WS_MR_IC, ui.WS_T_IC})
        for (const Handle<WS_InventoryItem>& h : panel->ItemButtons)
            items.push_back(h->gameObject().getComponent<Button>());
    // Four buttons in one panel and three in the other. Without this check, empty panels would let
    // the loop below pass without testing anything.
    ASSERT_EQ(items.size(), 7u);
    // Locks first and unlocks afterwards on the same level, so the second pass shows that the lock
    // is fully undone.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "unlocked" : "locked");
        ui.SetButtonInteractibility(on);
        for (Button* b : weaponButtons) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->interactable, on) << b->gameObject().name();
        }
        for (Image* image : useImages) {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->raycastTarget, on) << image->gameObject().name();
        }
        for (Button* b : items)
            EXPECT_EQ(b->interactable, on);
        EXPECT_TRUE(ui.WS_MR_OC_Button->interactable);
        EXPECT_TRUE(ui.WS_T_OC_Button->interactable);
    }
}

TEST(WeaponSelectionLevel, DisableAllButtonsLeavesTheThrowGroupAsItWas) {
    Level l;
    PlayerWeaponButtonManager& ui = l.ui();
    // All five groups are switched on first, so a group found off was put away by the call and the
    // one still on was left alone by it.
    for (const Handle<GameObject>& o :
         {ui.HH_Button, ui.HH_SpecialAttack, ui.MW_ButtonHolder, ui.RW_ButtonHolder, ui.TW_ButtonHolder})
        o->setActive(true);
    ui.DisableAllButtons();
    EXPECT_FALSE(ui.HH_Button->activeSelf());
    EXPECT_FALSE(ui.HH_SpecialAttack->activeSelf());
    EXPECT_FALSE(ui.MW_ButtonHolder->activeSelf());
    EXPECT_FALSE(ui.RW_ButtonHolder->activeSelf());
    EXPECT_TRUE(ui.TW_ButtonHolder->activeSelf());
}

}  // namespace
}  // namespace bc::test
