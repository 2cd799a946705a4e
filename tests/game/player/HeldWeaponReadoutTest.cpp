#include <gtest/gtest.h>

#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/ui/Text.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// The shipped level core and player: the slot row's gun caption and count follow the panel's weapon in hand.
TEST(HeldWeaponReadout, TheSlotRowReadsTheWeaponInHandAndItsRounds) {
    GameWorld g;
    g.load(GameWorld::fixture("SelectionUiLevel.json"));
    g.frames(2);
    Text& caption = g.component<Text>("UIController/Controls/SwitchRanged/Label");
    Text& count = g.component<Text>("UIController/InGameUI/GunAmmoCount");
    PlayerScript& player = g.component<PlayerScript>("Player");
    EXPECT_EQ(caption.text, "Hands");
    EXPECT_EQ(count.text, "");

    PlayerWeaponObject& pistol = *player.PlayerWeapons.at(2);
    pistol.W_IsAvailable = true;
    player.WS_TEMP_SWITCH(2);
    g.seconds(3.0);
    ASSERT_EQ(player.CurrentEquippedWeapon, 2);
    EXPECT_EQ(caption.text, pistol.gameObject().name());
    EXPECT_EQ(count.text, std::to_string(pistol.RW_CurrentAmmo) + " / " + std::to_string(pistol.RW_TotalAmmo));
    pistol.RW_CurrentAmmo = 3;
    pistol.RW_TotalAmmo = 41;
    g.frames(1);
    EXPECT_EQ(count.text, "3 / 41");
    // A flame weapon burns without rounds: it reads none, not "0 / 0".
    pistol.isSpecialRangedWeapon = true;
    g.frames(1);
    EXPECT_EQ(count.text, "");
}

}  // namespace
}  // namespace bc::test
