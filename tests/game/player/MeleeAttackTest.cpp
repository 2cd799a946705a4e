/*
 * Checks when the player's melee attack starts, what refuses it and what ends it, through
 * MeleeAttack_Start and SpecialMeleeAttack. A started attack leaves three signs: movement input
 * off, a MeleeAttackID on the animator and a pending "MeleeAttack_End". The turn toward a target
 * is measured apart from these, as yaw, because an attack can be refused after the player has
 * already turned. Whichever comes first, the animation or a 2 s fallback, gives movement back.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/game/player/TakedownLevel.h"

namespace bc::test {
namespace {

// A candidate of target selection straight to the player's right, where no contact reaches it.
GameObject& sideTarget(TakedownLevel& level) {
    GameObject& o = level.g.world->createObject("Aim");
    o.setActive(false);
    // Seen from a player at the origin facing +z, this point lies at a yaw of 90 degrees, so a
    // turn reads as 90 and no turn as 0.
    o.transform().setPosition({3.f, 0.f, 0.f});
    level.ps().enemiesInSight.emplace_back(&o);
    return o;
}

// Shows the inventory weapon at `index` as the equipped one, as a finished switch leaves it.
void equip(TakedownLevel& level, int index) {
    PlayerScript& ps = level.ps();
    // The old weapon is looked up through CurrentEquippedWeapon, so it must be hidden before the
    // index changes. Hiding before showing also keeps a weapon visible when it is equipped again,
    // as bare hands are in the first case below.
    ps.PlayerWeapons[static_cast<std::size_t>(ps.CurrentEquippedWeapon)]->gameObject().setActive(false);
    ps.PlayerWeapons[static_cast<std::size_t>(index)]->gameObject().setActive(true);
    ps.CurrentEquippedWeapon = index;
}

TEST(MeleeAttack, TheEquippedWeaponsAttackPlaysAndItsAnimationEndsIt) {
    struct Case {
        int weapon;
        const char* state;
        float windowOpens, endsAt;  // seconds into the attack
    };
    // Bare hands (attack 1) and the katana (attack 2), their states' windows and ends.
    const Case cases[] = {{0, "AttackA", 0.7f * 0.3f, 0.7f * 0.8f},
                          {1, "AttackB", 0.6f * 0.25f, 0.6f * 0.75f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        TakedownLevel level;
        level.g.seconds(0.6);  // past the weapon reset of the level start
        equip(level, k.weapon);
        PlayerScript& ps = level.ps();
        ps.MeleeAttack_Start();
        EXPECT_FALSE(level.body().movementInput);
        EXPECT_EQ(level.anim().getInteger("MeleeAttackID"), ps.PlayerWeapons[k.weapon]->W_MeleeAttackID);
        EXPECT_TRUE(ps.isInvoking("MeleeAttack_End"));
        // The animator needs these frames to reach the attack state; `t` below starts at 2/60 s to
        // count them.
        level.g.frames(2);
        EXPECT_TRUE(level.anim().currentState(0).isName(k.state));

        bool opened = false;
        double t = 2.0 / 60.0;
        // The limit of 1.5 s lies below the 2 s fallback, so an attack that only the fallback
        // would end cannot pass for one ended by its animation.
        for (; t < 1.5 && !level.body().movementInput; t += 1.0 / 60.0) {
            level.g.frames(1);
            opened = opened || ps.meleeHitting;
        }
        EXPECT_TRUE(opened);
        // The tolerance of 0.05 s is three frames of 1/60 s.
        EXPECT_NEAR(t, k.endsAt, 0.05);
        EXPECT_FALSE(ps.meleeHitting);
        EXPECT_FALSE(ps.isInvoking("MeleeAttack_End")) << "the latest end is cancelled";
    }
}

TEST(MeleeAttack, AnAttackThatNoAnimationEndsEndsTwoSecondsOn) {
    TakedownLevel level;
    level.g.seconds(0.6);
    equip(level, 2);  // the pistol: no melee attack of its own
    level.ps().MeleeAttack_Start();
    // Just short of the 2 s fallback; the 0.1 s further on reaches 2.05 s, just past it.
    level.g.seconds(1.95);
    EXPECT_FALSE(level.body().movementInput);
    level.g.seconds(0.1);
    EXPECT_TRUE(level.body().movementInput);
    EXPECT_FALSE(level.body().inAction());
}

TEST(MeleeAttack, SwimmingOrCarryingRefusesItAllButElsewhereThePlayerStillTurns) {
    struct Case {
        const char* name;
        bool turns, attacks;
    };
    const Case cases[] = {
        {"free", true, true},
        {"swimming", false, false},
        {"carrying", false, false},
        {"firing", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new level for each case, since swimming, carrying and firing leave state behind that
        // would also refuse the next attack.
        TakedownLevel level;
        PlayerScript& ps = level.ps();
        sideTarget(level);
        const std::string name = k.name;
        if (name == "swimming") {
            // Swimming is entered through the player's own routine. The three frames let its value
            // rise above zero, and the assertion keeps the case from passing without any swimming.
            ps.startRoutine("SetSwimTo1", ps.SetSwimTo1());
            level.g.frames(3);
            ASSERT_GT(ps.swimValue(), 0.f);
        } else if (name == "carrying") {
            ps.inDynamicAction = true;
        } else if (name == "firing") {
            level.anim().setBool("Firing", true);
            level.g.frames(1);
            ASSERT_TRUE(level.anim().currentState(0).isName("Fire"));
        }
        ps.MeleeAttack_Start();
        // "firing" is the case that separates the two effects: the player turns to the target, yet
        // no attack starts.
        EXPECT_NEAR(level.yaw(level.player()), k.turns ? 90.f : 0.f, 0.01f);
        // The three signs of an attack must agree; a refusal that left movement off or an end
        // pending would show here.
        EXPECT_EQ(!level.body().movementInput, k.attacks);
        EXPECT_EQ(level.anim().getInteger("MeleeAttackID"), k.attacks ? 1 : 0);
        EXPECT_EQ(ps.isInvoking("MeleeAttack_End"), k.attacks);
    }
}

TEST(MeleeAttack, TheSpecialButtonNeedsALivingPlayerWhoIsNotThrowing) {
    struct Case {
        const char* name;
        float health;
        bool throwing, attacks;
    };
    const Case cases[] = {
        {"alive", 100.f, false, true}, {"dead", 0.f, false, false}, {"throwing", 100.f, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TakedownLevel level;
        sideTarget(level);
        // A throw in progress is set up by its flag alone, with no animation.
        level.ps().isAttacking = k.throwing;
        level.body().currentHealth = k.health;  // read before the controller notices
        level.ps().SpecialMeleeAttack();
        // Unlike the firing case of the test above, a refusal here comes before the turn, so the
        // yaw stays at 0 as well.
        EXPECT_NEAR(level.yaw(level.player()), k.attacks ? 90.f : 0.f, 0.01f);
        EXPECT_EQ(level.anim().getInteger("MeleeAttackID"), k.attacks ? 1 : 0);
    }
}

}  // namespace
}  // namespace bc::test
