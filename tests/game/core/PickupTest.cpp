/*
 * Checks what a pickup gives the player and how it leaves the level. Most tests put the player
 * inside a pickup and let game time run: the reward comes once, the pickup is hidden at once, and
 * its object is destroyed about two seconds later. The last test calls addRounds directly to try
 * records that must be skipped.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/PickUpItem.h"
#include "game/core/UIController.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// The shop fixture, its game time running; the player walks into a pickup by being put there.
struct Pickups {
    Pickups() {
        g.load(GameWorld::fixture("ShopLevel.json"));
        g.frames(1);
        g.component<UIController>("UIController").ResumeGame();
    }
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    // The index is a place in the player's list, which need not equal the weapon's W_ID; at()
    // throws when there is no such place.
    PlayerWeaponObject& weapon(int i) { return *g.component<PlayerScript>("Player").PlayerWeapons.at(i); }
    void stepInto(const char* pickup) {
        const glm::vec3 at = g.object(pickup).transform().position();
        g.object("Player").transform().setPosition(at + glm::vec3(0, 0.05f, 0));
        // Gives the physics time to report the overlap. These 0.2 s count towards the pickup's
        // two: after 1.5 s more it is at 1.7 s and still exists, after another 0.5 s it is at 2.2
        // s and gone.
        g.seconds(0.2);
    }
    bool shown(const char* pickup) {
        // Looks the pickup up by path and fails the test once it is destroyed, so use exists()
        // after that point.
        for (MeshRenderer* r : g.object(pickup).getComponentsInChildren<MeshRenderer>(true))
            if (r->enabled()) return true;
        return false;
    }
    bool exists(const char* pickup) { return g.world->findIncludingInactive(pickup) != nullptr; }

    GameWorld g;
};

TEST(Pickups, CashIsAddedOnceAndThePickupGoesTwoSecondsLaterAboveTheLimitAddingNothing) {
    struct Case {
        float cash, after;
    };
    // The limit is tested before adding and does not cap the sum: 999 is below 1000 and becomes
    // 1099, while 1000 gets nothing. The pickup is used up either way.
    for (const Case c : {Case{500, 600}, Case{999, 1099}, Case{1000, 1000}}) {
        SCOPED_TRACE(c.cash);
        Pickups p;
        p.gm().cashEarned = c.cash;
        p.stepInto("CashPickup");
        EXPECT_FLOAT_EQ(p.gm().cashEarned, c.after);
        EXPECT_FALSE(p.shown("CashPickup"));
        EXPECT_FALSE(p.g.object("CashPickup").getComponent<Collider>()->enabled());
        p.g.seconds(1.5);
        EXPECT_TRUE(p.exists("CashPickup")) << "still there, hidden, while the player stands in it";
        EXPECT_FLOAT_EQ(p.gm().cashEarned, c.after) << "once";
        p.g.seconds(0.5);
        EXPECT_FALSE(p.exists("CashPickup"));
    }
}

TEST(Pickups, AmmunitionGoesToTheOwnedPistolAndThePickupGoesTwoSecondsLater) {
    Pickups p;
    PlayerWeaponObject& pistol = p.weapon(2);
    ASSERT_EQ(pistol.W_ID, 2);
    const int reserve = pistol.RW_TotalAmmo;
    p.stepInto("AmmoPickup");
    EXPECT_EQ(pistol.RW_TotalAmmo, reserve + 20);
    EXPECT_FALSE(p.shown("AmmoPickup"));
    p.g.seconds(1.5);
    EXPECT_EQ(pistol.RW_TotalAmmo, reserve + 20) << "once";
    p.g.seconds(0.5);
    EXPECT_FALSE(p.exists("AmmoPickup"));
}

TEST(Pickups, AmmunitionRecordsForAnotherIdAWeaponNotOwnedOrNoWeaponAreSkipped) {
    Pickups p;
    PickUpItem& box = p.g.component<PickUpItem>("AmmoPickup");
    PlayerScript& player = p.g.component<PlayerScript>("Player");
    p.weapon(3).W_IsAvailable = false;  // the flame weapon, not owned
    p.weapon(4).W_ID = 9;               // the blades, whose id says another place
    int before[6];
    for (int i = 0; i < 6; ++i)
        before[i] = p.weapon(i).RW_TotalAmmo;
    // Each record is a weapon's place and its rounds. Place 3 is not owned, place 4 holds id 9,
    // and 6 and -1 name no weapon. The valid ones come last, so a bad record must be skipped
    // without ending the loop: place 2 gains 11 and place 1 gains 3.
    box.W_APU = {{3, 40}, {4, 7}, {6, 5}, {-1, 5}, {2, 11}, {1, 3}};
    box.addRounds(player);
    const int added[6] = {0, 3, 11, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p.weapon(i).RW_TotalAmmo, before[i] + added[i]) << "weapon " << i;
}

}  // namespace
}  // namespace bc::test
