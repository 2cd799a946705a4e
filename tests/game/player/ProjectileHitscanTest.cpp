/*
 * Tests the gun whose shot lands within the Fire call itself, along a ray and with no projectile
 * in between. SlotGun brings up the level with the slot pistol shown. The first test goes the long
 * way round: Firing turns the player to a target, and the aimed animation then raises an event for
 * each shot. Most of the others call Fire on the gun directly, so that a single shot can be
 * checked without waiting for the animation.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/player/PlayerWeaponScript.h"
#include "platform/ui/Text.h"
#include "tests/game/player/RangedLevel.h"

namespace bc::test {
namespace {

// The player's slot pistol: shown, and ready to shoot along the player's line of sight.
struct SlotGun {
    // The slot gun must be brought out before gun() is used, as gun() dereferences the player's
    // current ranged weapon.
    SlotGun() {
        level.player().NextRangedWeapon();
        level.frames(1);
    }
    PlayerWeaponScript& gun() { return *level.player().currentRangedWeapon; }
    std::string ammoText() {
        return level.component<GameManager>("GameManager").uicontroller->gunAmmo_Count_UI->text;
    }
    // Degrees between where the player faces and the flat way to `o`.
    float offAim(const GameObject& o) {
        // Height is dropped from both directions, so a target that stands higher or lower does not
        // count as an aiming error.
        const Transform& p = level.player().transform();
        glm::vec3 to = o.transform().position() - p.position();
        to.y = 0.f;
        const float c =
            glm::dot(glm::normalize(to), glm::normalize(glm::vec3(p.forward().x, 0.f, p.forward().z)));
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
        // The clamp keeps it in range.
        return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
    }

    RangedLevel level;
};

TEST(ProjectileHitscan, FiringTurnsThePlayerToTheNearestEnemyAndEveryShotHurtsIt) {
    SlotGun s;
    // Both stand behind the player, who faces +z, so a turn is needed. The nearer is 5 m away and
    // the farther about 8.5 m. With 1000 health the target can take a long burst.
    EnemyAI_Alternate& nearer = s.level.thug("Near", {-4.f, 0.f, -3.f}, 1000);
    EnemyAI_Alternate& farther = s.level.thug("Far", {6.f, 0.f, -6.f}, 1000);
    s.level.frames(2);  // into the sight volume, onto the aim list
    PlayerScript& player = s.level.player();
    player.Firing();
    EXPECT_TRUE(player.isFiring);
    s.level.seconds(1.5);
    EXPECT_EQ(s.level.state(), "Fire");
    EXPECT_LT(s.offAim(nearer.gameObject()), 2.f);
    EXPECT_EQ(player.currentFireTarget.get(), &nearer.gameObject());

    // Shots are counted by the rounds that are gone, so the health check below holds for however
    // many the animation fired, and a single miss would break it.
    const int shots = s.gun().maxRounds - s.gun().roundLeft;
    EXPECT_GE(shots, 3) << "one shot each time the aimed animation raises its event";
    EXPECT_EQ(RangedLevel::health(nearer), 1000 - shots * s.gun().damage);
    EXPECT_EQ(RangedLevel::health(farther), 1000);
    EXPECT_EQ(s.ammoText(), std::to_string(s.gun().roundLeft));

    player.StopFiring();
    EXPECT_FALSE(player.isFiring);
    EXPECT_FALSE(player.currentFireTarget);
    EXPECT_FLOAT_EQ(player.closestDistance, 100.f);
    EXPECT_EQ(s.level.animator().getInteger("WeaponShootID"), 0);
    // The fire flag drops at once, but the graph needs frames to leave its fire state.
    s.level.frames(2);
    EXPECT_EQ(s.level.state(), "Free Movement");
    const int left = s.gun().roundLeft;
    s.level.seconds(1.0);
    EXPECT_EQ(s.gun().roundLeft, left) << "no shots once the fire is let go";
}

TEST(ProjectileHitscan, OnlyAnEnemyTakesTheRaysDamageAndOnlyWhenTheGunListsEnemies) {
    struct Case {
        const char* name;
        const char* tag;
        std::vector<std::string> enemyTags;
        bool hurts;
    };
    const Case cases[] = {
        {"an enemy", "Enemy", {"Enemy", "Pedestrian"}, true},
        {"a pedestrian, listed or not", "Pedestrian", {"Enemy", "Pedestrian"}, false},
        {"an enemy, to a gun that lists pedestrians only", "Enemy", {"Pedestrian"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotGun s;
        EnemyAI_Alternate& victim = s.level.thug("Victim", {0.f, 0.f, 6.f}, 100);
        // The same thug at the same place serves in every case, so only its tag and the gun's list
        // can make the difference.
        victim.gameObject().setTag(c.tag);
        s.gun().enemyTags = c.enemyTags;
        s.level.frames(2);
        const int rounds = s.gun().roundLeft;
        // Fired directly, without Firing, so the player does not turn. The victim stands straight
        // ahead at 6 m, already in the line of the shot.
        s.gun().Fire();
        EXPECT_EQ(RangedLevel::health(victim), c.hurts ? 100 - s.gun().damage : 100);
        EXPECT_EQ(s.gun().roundLeft, rounds - 1) << "a shot is a shot, whatever it meets";
    }
}

TEST(ProjectileHitscan, TheRayHasNoEnd) {
    SlotGun s;
    EnemyAI_Alternate& faraway = s.level.thug("Far Away", {0.f, 0.f, 400.f}, 100);
    s.level.frames(2);
    s.gun().Fire();
    EXPECT_EQ(RangedLevel::health(faraway), 100 - s.gun().damage);
}

TEST(ProjectileHitscan, WithNoRoundsLeftNothingFiresAndTheCountShowsNought) {
    // A count below zero is treated like an empty gun: -3 is brought back to 0, and the text shows
    // 0 and not -3.
    for (const int rounds : {0, -3}) {
        SCOPED_TRACE(rounds);
        SlotGun s;
        EnemyAI_Alternate& victim = s.level.thug("Victim", {0.f, 0.f, 6.f}, 100);
        s.level.frames(2);
        s.gun().roundLeft = rounds;
        s.gun().Fire();
        EXPECT_EQ(RangedLevel::health(victim), 100);
        EXPECT_EQ(s.gun().roundLeft, 0);
        EXPECT_EQ(s.ammoText(), "0");
        EXPECT_FALSE(s.gun().muzzleFlash->activeSelf());
    }
}

TEST(ProjectileHitscan, TheMuzzleFlashShowsAtEachShotAndPutsItselfOut) {
    SlotGun s;
    GameObject& flash = *s.gun().muzzleFlash;
    ASSERT_FALSE(flash.activeSelf());
    s.gun().Fire();
    EXPECT_TRUE(flash.activeSelf());
    s.level.seconds(PlayerWeaponScript::kFlashTime / 2);
    s.gun().Fire();  // a second shot keeps it lit for its own while
    // With T as the flash time, the second shot falls at 0.5 T and this check at 1.25 T. The first
    // shot's flash would be out by then, but the second's lasts until 1.5 T. The last check, at
    // 2.25 T, is past both.
    s.level.seconds(PlayerWeaponScript::kFlashTime * 0.75);
    EXPECT_TRUE(flash.activeSelf());
    s.level.seconds(PlayerWeaponScript::kFlashTime);
    EXPECT_FALSE(flash.activeSelf());
}

TEST(ProjectileHitscan, FiringNeedsAShownSlotGunAndFreeHands) {
    struct Case {
        const char* name;
        bool gunShown, carrying;
        bool fires;
    };
    const Case cases[] = {
        {"a gun shown", true, false, true},
        {"no gun shown", false, false, false},
        {"a crate in the hands", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare RangedLevel and not a SlotGun, because one case needs the gun not to be shown.
        RangedLevel level;
        if (c.gunShown) level.player().NextRangedWeapon();
        level.player().inDynamicAction = c.carrying;
        level.player().Firing();
        EXPECT_EQ(level.player().isFiring, c.fires);
        // The script's own flag and the animator's must agree; a refusal that still set the
        // animator would start the aiming animation.
        EXPECT_EQ(level.animator().getBool("Firing"), c.fires);
    }
}

}  // namespace
}  // namespace bc::test
