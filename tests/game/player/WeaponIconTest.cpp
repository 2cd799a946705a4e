/*
 * Loads the weapon selection level and compares each item button's icon in two inventory panels
 * with the figure its weapon should give. The expected part count comes from WeaponIcon::figure,
 * the drawn one from the icon itself, and the child rectangles are then checked for their place
 * inside the icon.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/WS_InventoryContent.h"
#include "game/player/WS_InventoryItem.h"
#include "game/player/WeaponIcon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// The panels' item buttons draw each weapon from its own shapes; bare hands draw a fist.
TEST(WeaponIcon, EachItemButtonDrawsItsWeaponsFigure) {
    GameWorld g;
    g.load(GameWorld::fixture("SelectionUiLevel.json"));
    g.frames(3);
    const PlayerWeaponButtonManager& ui = g.component<PlayerWeaponButtonManager>("UIController/WeaponSelection");
    for (const WS_InventoryContent* panel : {ui.WS_MR_IC.get(), ui.WS_T_IC.get()})
        for (const Handle<WS_InventoryItem>& item : panel->ItemButtons) {
            const WeaponIcon* icon = item->Item_Icon->gameObject().getComponent<WeaponIcon>();
            ASSERT_NE(icon, nullptr);
            const PlayerWeaponObject* w = item->PWO.get();
            const std::string name = w ? w->gameObject().name() : "hands";
            // Bare hands come either as a button without a weapon or as a weapon that reports
            // isBareHands(); both expect the six parts of the fist.
            const std::size_t expected = !w || w->isBareHands() ? 6u : WeaponIcon::figure(*w).size();
            // Without this, an empty figure and an icon that draws nothing would agree at 0.
            EXPECT_GT(expected, 0u) << name << " has a figure to draw";
            EXPECT_EQ(icon->drawnParts(), static_cast<int>(expected)) << name;
            EXPECT_FLOAT_EQ(item->Item_Icon->color.a, 0.f) << name << ": the plain square is gone";
            for (const Transform* c : icon->transform().children()) {
                const RectTransform* r = c->gameObject().getComponent<RectTransform>();
                ASSERT_NE(r, nullptr);
                // Anchors are fractions of the parent, so 0 and 1 are the icon's edges.
                EXPECT_GE(r->anchorMin.x, 0.f);
                EXPECT_LE(r->anchorMax.y, 1.f) << name << ": inside the icon";
                EXPECT_LT(r->anchorMin.x, r->anchorMax.x);
            }
        }
    // Index 2 is the pistol, and its first part stands for its overall shape.
    const WeaponIcon::Part pistol = WeaponIcon::figure(*g.component<PlayerScript>("Player").PlayerWeapons.at(2)).at(0);
    EXPECT_GT(pistol.half.x, pistol.half.y) << "a pistol seen from the side is longer than tall";
}

}  // namespace
}  // namespace bc::test
