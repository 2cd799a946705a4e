/*
 * Checks how MeleeAttack_StateScript turns the normalised time of an animator state into a damage
 * window and the end of an attack. Most tests call its enter and update methods by hand with
 * chosen times; the last lets the player's own graph run them. The script's effects are read from
 * shared state: the player's meleeHitting flag, the body's movementInput and the pending
 * "MeleeAttack_End" call.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/MeleeAttack_StateScript.h"
#include "tests/game/player/PlayerScriptRig.h"

namespace bc::test {
namespace {

// The behaviour on its own, updated at chosen normalised times on the player's animator.
class AttackState {
  public:
    AttackState(float start, float end, float allowAt, MeleeAttack_StateScript::CharacterType who) {
        script.startDamage = start;
        script.endDamage = end;
        script.allowMovementAt = allowAt;
        script.characterType = who;
    }
    // Movement off and a pending end, as an attack start leaves them; true when the update ended it.
    bool updateAt(float t) {
        // Both signs of a running attack are put back before each update, so an end reached by an
        // earlier step cannot count for this one. No frame runs here, so the 2 s call cannot fire
        // by itself.
        level.body().SetMovementInput(false);
        level.ps().invoke("MeleeAttack_End", 2.f);
        StateInfo s;
        s.normalizedTime = t;
        script.onStateUpdate(level.anim(), s, 0);
        // An end needs both effects: movement given back and the pending call cancelled. With just
        // one of them the result is false.
        return level.body().movementInput && !level.ps().isInvoking("MeleeAttack_End");
    }
    bool window() { return level.ps().meleeHitting; }

    PlayerLevel level;
    MeleeAttack_StateScript script;
};

TEST(MeleeAttackState, TheWindowOpensFromStartToEndAndTheAttackEndsPastAllowMovement) {
    struct Step {
        float t;
        bool windowBefore;  // the flag as the update finds it
        bool window;        // after
        bool ended;
    };
    // The window includes both its limits: 0.3 and 0.5 set the flag, 0.51 clears it. The end comes
    // strictly after allowMovementAt: 0.8 does not end the attack, 0.81 does.
    const Step steps[] = {
        {0.1f, false, false, false}, {0.2f, true, true, false},  // before the window the flag keeps its value
        {0.3f, false, true, false},  {0.4f, false, true, false}, {0.5f, false, true, false},
        {0.51f, true, false, false}, {0.8f, true, false, false}, {0.81f, true, false, true},
        {0.9f, true, false, true},   {1.3f, false, false, true},  // again on every later update
    };
    AttackState a(0.3f, 0.5f, 0.8f, MeleeAttack_StateScript::CharacterType::Player);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.t);
        // The flag is forced to a known value first, which tells an update that writes it from one
        // that leaves it alone, as at 0.2, where true must stay true.
        a.level.ps().meleeHitting = s.windowBefore;
        EXPECT_EQ(a.updateAt(s.t), s.ended);
        EXPECT_EQ(a.window(), s.window);
    }
}

TEST(MeleeAttackState, AllowingMovementBeforeTheWindowClosesEndsTheAttackInsideIt) {
    // Here allowMovementAt (0.4) lies before endDamage (0.6). At 0.35 the window is open and the
    // attack goes on; at 0.5 the window would still be open, yet the attack ends, so the end does
    // not wait for the window.
    AttackState a(0.3f, 0.6f, 0.4f, MeleeAttack_StateScript::CharacterType::Player);
    EXPECT_FALSE(a.updateAt(0.35f));
    EXPECT_TRUE(a.window());
    EXPECT_TRUE(a.updateAt(0.5f)) << "inside the window, past allowMovementAt";
}

TEST(MeleeAttackState, AnEnemyStateNeverDrivesThePlayer) {
    AttackState a(0.3f, 0.5f, 0.8f, MeleeAttack_StateScript::CharacterType::EnemyAlternate_AI);
    // A player state would clear this id on entry; the enemy state must leave the 4 in place.
    a.level.anim().setInteger("MeleeAttackID", 4);
    a.script.onStateEnter(a.level.anim(), StateInfo{}, 0);
    EXPECT_EQ(a.level.anim().getInteger("MeleeAttackID"), 4);
    // With limits 0.3, 0.5 and 0.8 these times fall inside the window, after it and past the end,
    // where a player state would open, close and finish.
    for (const float t : {0.4f, 0.6f, 0.9f}) {
        EXPECT_FALSE(a.updateAt(t));
        EXPECT_FALSE(a.window());
    }
}

TEST(MeleeAttackState, EnteringAPlayerStateClearsTheAttackId) {
    AttackState a(0.3f, 0.5f, 0.8f, MeleeAttack_StateScript::CharacterType::Player);
    a.level.anim().setInteger("MeleeAttackID", 3);
    a.script.onStateEnter(a.level.anim(), StateInfo{}, 0);
    EXPECT_EQ(a.level.anim().getInteger("MeleeAttackID"), 0);
}

// The player's own graph: an attack started through the character controller plays its state, opens
// the window inside it, ends, and gives the stick back.
TEST(MeleeAttackState, AnAttackOfThePlayersGraphOpensItsWindowAndEnds) {
    struct Case {
        int id;
        const char* state;
    };
    for (const Case& k : {Case{1, "AttackA"}, Case{2, "AttackB"}, Case{3, "AttackC"},
                          Case{4, "WeaponAttackA"}, Case{5, "WeaponAttackB"}}) {
        SCOPED_TRACE(k.state);
        PlayerLevel level;
        ThirdPersonController& body = level.body();
        // Switched off by hand because the attack is started on the controller directly; its
        // return to true is what marks the end in the loop below.
        body.SetMovementInput(false);
        body.SetMeleeAttack_Start(k.id);
        bool entered = false, opened = false;
        float played = 0.f;
        // Movement coming back counts as the end only once the state has been entered. The 2 s
        // limit stops the loop when an attack never starts or never ends.
        while (played < 2.f && !(entered && body.movementInput)) {
            level.g.frames(1);
            played += 1.f / 60.f;
            // Both flags latch, since the state and its window may be over again by the time the
            // loop stops.
            entered = entered || level.anim().currentState(0).isName(k.state);
            opened = opened || level.ps().meleeHitting;
        }
        EXPECT_TRUE(entered);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(body.movementInput);
        EXPECT_LT(played, 1.f) << "ended by its own state, not by the 2 s fallback";
        EXPECT_EQ(level.anim().getInteger("MeleeAttackID"), 0);
        // Two more frames let the animator leave the attack state before its name is checked.
        level.g.frames(2);
        EXPECT_TRUE(level.anim().currentState(0).isName("Free Movement"));
        EXPECT_FALSE(level.ps().meleeHitting);
    }
}

}  // namespace
}  // namespace bc::test
