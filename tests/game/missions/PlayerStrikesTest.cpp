/*
 * Lets the player's melee hit real targets and counts the blows until a prop breaks or a tree
 * falls. Each test puts its target within reach, makes the weapon able to hit it, and reads the
 * health after a set number of strikes.
 */
#include <gtest/gtest.h>

#include "game/missions/PropHealth.h"
#include "game/missions/ResourceCollectionItem.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/player/TakedownLevel.h"

namespace bc::test {
namespace {

// The take-down level's player striking a real prop or tree placed within reach (the thug sent away).
struct Strikes {
    Strikes() {
        level.g.seconds(0.6);  // past the weapon reset of the level start
        // 30 units ahead, out of reach, so that the blows land on the target alone.
        level.place(level.thug().gameObject(), level.ahead(0.f, 30.f), 180.f);
    }
    // Hitting is on for three frames, in which the contact is found, then off for half a second,
    // so that each pass counts as one blow.
    void strike(int times) {
        for (int i = 0; i < times; ++i) {
            level.ps().SetMeleeHittingTrue();
            level.g.frames(3);
            level.ps().SetMeleeHittingFalse();
            level.g.seconds(0.5);
        }
    }
    TakedownLevel level;
};

// Each blow takes 25: 30, 5, -20. The blow that brings the health below zero does not break the
// prop; the next one does.
TEST(PlayerStrikes, FistsBreakAPropOfThirtyOnTheThirdBlow) {
    Strikes s;
    // The fists are given the "Target" tag in addition to "Enemy".
    s.level.g.component<PlayerAttackCheck>("Player/Weapons/BareHands/Fists").targetTags = {"Enemy", "Target"};
    PropHealth& prop = s.level.targetInReach<PropHealth>("Crate");
    prop.propHealth = 30.f;
    s.strike(1);
    EXPECT_FLOAT_EQ(prop.propHealth, 5.f);
    s.strike(1);
    EXPECT_FLOAT_EQ(prop.propHealth, -20.f);
    EXPECT_FALSE(prop.isDestroyed);
    s.strike(1);
    EXPECT_TRUE(prop.isDestroyed);
}

// Three blows leave 25 and the fourth takes the rest. Felling gives the tree a Rigidbody and
// clears its tag, so a fifth blow finds nothing to hit.
TEST(PlayerStrikes, TheKatanaFellsATreeOnTheFourthBlow) {
    Strikes s;
    PlayerScript& ps = s.level.ps();
    // The weapon is switched by hand, so both objects and the index have to be changed together to
    // agree.
    ps.PlayerWeapons[0]->gameObject().setActive(false);
    ps.PlayerWeapons[1]->gameObject().setActive(true);
    ps.CurrentEquippedWeapon = 1;
    ResourceCollectionItem& tree = s.level.targetInReach<ResourceCollectionItem>("Tree");
    s.strike(3);
    EXPECT_EQ(tree.ResourceHealth, 25);
    EXPECT_EQ(tree.gameObject().tag(), "Target");
    s.strike(1);
    EXPECT_EQ(tree.ResourceHealth, 0);
    EXPECT_EQ(tree.gameObject().tag(), "Untagged");
    EXPECT_NE(tree.gameObject().getComponent<Rigidbody>(), nullptr);
    s.strike(1);
    EXPECT_EQ(tree.ResourceHealth, 0) << "a felled tree is no target any more";
}

}  // namespace
}  // namespace bc::test
