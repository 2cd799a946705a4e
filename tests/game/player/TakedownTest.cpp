/*
 * Tests the take-downs: how one is chosen, what it does to player and victim, when it ends and
 * when it is refused. SpecialAttack turns the player to the zone's target and picks a move by
 * comparing their yaws. The start method of each move can also be called alone, and the table
 * kMoves drives those methods through the same checks. A start acts at once on positions, flags
 * and vision and leaves its end to a delayed call, while the removal of the victim's components is
 * looked for one frame later.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/HumanoidLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/player/TakedownLevel.h"

namespace bc::test {
namespace {

constexpr float kReach = 1.1f;  // the target stands this far ahead: inside the interaction zone

// The take-down the player's graph was asked for, by its start flag.
std::string started(Animator& a) {
    // Names the first flag found up, so it tells which move was started but not whether a second
    // flag is up as well.
    if (a.getBool("KnockOut")) return "knock-out";
    if (a.getBool("CounterKnockOut")) return "counter 1";
    if (a.getBool("CounterKnockOut2")) return "counter 2";
    return "none";
}

// The victim's state: the one it plays, or the one it blends into.
bool victimIn(Animator& a, const char* state) {
    // Shortly after the start the graph may still be blending, with the old state as the current
    // one, so the next state counts too.
    return a.currentState(0).isName(state) || (a.isInTransition(0) && a.nextState(0).isName(state));
}

TEST(Takedown, TheYawsAreComparedAsPlainNumbersWithoutWrapping) {
    struct Case {
        float targetYaw;
        const char* expected;
    };
    // The player turns to the target at yaw 10; within 90 of it the target faces away.
    const Case cases[] = {{80.f, "knock-out"},
                          {99.f, "knock-out"},
                          {101.f, "counter 1"},
                          {200.f, "counter 1"},
                          {350.f, "counter 1"}};
    // With the player at yaw 10, a target at 99 differs by 89 and is knocked out from behind,
    // while one at 101 differs by 91 and gets the counter. At 350 the true angle between them is
    // just 20 degrees, but the plain difference is 340, so it also gets the counter.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.targetYaw);
        TakedownLevel level;
        level.place(level.dummy(), level.ahead(10.f, kReach), k.targetYaw);
        // The zone finds its target by contact, during the two frames that place() runs. Without
        // one, SpecialAttack would have nothing to act on.
        ASSERT_EQ(level.zone().currentTarget.get(), &level.dummy());
        level.ps().SpecialAttack();
        EXPECT_NEAR(level.yaw(level.player()), 10.f, 0.01f) << "the player turned to the target";
        EXPECT_EQ(started(level.anim()), k.expected);
    }
}

TEST(Takedown, ADeadPlayerOrAnEmptyZoneTakesNothingDown) {
    for (const bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "dead player" : "no target");
        TakedownLevel level;
        // Placed 40 degrees to the side, so that a turn towards it would show in the player's yaw.
        level.place(level.dummy(), level.ahead(40.f, kReach), 0.f);
        if (dead)
            level.body().currentHealth = 0.f;
        else
            level.zone().currentTarget.reset();
        level.ps().SpecialAttack();
        EXPECT_NEAR(level.yaw(level.player()), 0.f, 0.01f) << "not even a turn";
        EXPECT_EQ(started(level.anim()), "none");
    }
}

struct Move {
    const char* name;
    // A pointer to the start method, so that one loop can run every move.
    void (PlayerScript::*start)();
    const char* flag;
    const char* victimState;
    // The victim's two vision children: a move switches the first off and must leave the second
    // on. Counter 2 has them the other way round from the others.
    const char* visionOff;
    const char* visionOn;
    float victimTurn;  // the victim's yaw, from the player's
    bool flat;         // the gap is kept along the ground
    // The distance in metres that is left between player and victim after the step, which can
    // depend on whether the player crouches.
    float gapStanding, gapCrouching;
    float endAfter;
    const char* end;
};
// Counter 1 appears twice because two methods start it, and both must give the same result.
const Move kMoves[] = {
    {"knock-out", &PlayerScript::KnockOutAttackStart, "KnockOut", "GetKnockOutAnim1", "EnemyVision",
     "EnemyVisionFront", 0.f, true, 0.6f, 0.6f, 5.f, "KnockOutAttackEnd"},
    {"counter 1", &PlayerScript::CounterKnockOutAttack1Start, "CounterKnockOut", "GetCounterKnockOutAnim1",
     "EnemyVision", "EnemyVisionFront", 150.f, false, 0.5932034f, 0.3f, 3.f, "CounterKnockOutAttack1End"},
    {"counter 1 by its binding", &PlayerScript::CounterKnockOutAttack, "CounterKnockOut",
     "GetCounterKnockOutAnim1", "EnemyVision", "EnemyVisionFront", 150.f, false, 0.5932034f, 0.3f, 3.f,
     "CounterKnockOutAttack1End"},
    {"counter 2", &PlayerScript::CounterKnockOutAttack2Start, "CounterKnockOut2", "GetCounterKnockOut2Anim1",
     "EnemyVisionFront", "EnemyVision", 180.f, false, 1.f, 0.8f, 2.f, "CounterKnockOutAttack2End"},
};

TEST(Takedown, EachMoveTurnsBlindsStepsUpToItsGapAndFreezesTheTarget) {
    for (const Move& m : kMoves)
        for (const bool crouch : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (crouch ? ", crouching" : ", standing"));
            TakedownLevel level;
            if (crouch) {
                // The crouch needs frames to reach the animator's graph, and the assert makes sure
                // that the move really starts from the crouching state.
                level.body().Crouch(true);
                level.g.frames(2);
                ASSERT_TRUE(level.anim().currentState(0).isName("Free Crouch"));
            }
            // Aside and half a metre up: the knock-out measures along the ground, the counters in full.
            level.place(level.dummy(), level.ahead(30.f, 1.4f, 0.5f), 77.f);
            GameObject& dummy = level.dummy();
            ASSERT_EQ(level.zone().currentTarget.get(), &dummy);

            Transform& self = level.player().transform();
            // Taken before the start, which moves the player. The target is 1.4 m away along the
            // ground and 0.5 m up, about 1.487 m in full. So the knock-out steps 1.4 - 0.6 = 0.8
            // m, and a standing counter 2 steps about 0.487 m.
            glm::vec3 between = dummy.transform().localPosition() - self.localPosition();
            if (m.flat) between.y = 0.f;
            const glm::vec3 from = self.position();
            (level.ps().*m.start)();
            // Along its new heading, by the distance less the gap.
            const glm::vec3 step = self.position() - from;
            const float gap = crouch ? m.gapCrouching : m.gapStanding;
            // The dot product gives the step along the new heading with its sign. The length check
            // after it then rules out any movement sideways or upwards.
            EXPECT_NEAR(glm::dot(step, self.forward()), glm::length(between) - gap, 1e-4f);
            EXPECT_NEAR(glm::length(step), std::abs(glm::length(between) - gap), 1e-4f);
            EXPECT_NEAR(level.yaw(level.player()), 30.f, 0.01f);
            // Adding 360 before fmod keeps the difference from going negative. For counter 1 the
            // victim ends at yaw 180: 180 - 30 + 360 = 510, which leaves 150.
            EXPECT_NEAR(std::fmod(level.yaw(dummy) - 30.f + 360.f, 360.f), m.victimTurn, 0.01f);
            EXPECT_FALSE(dummy.transform().find(m.visionOff)->gameObject().activeSelf());
            EXPECT_TRUE(dummy.transform().find(m.visionOn)->gameObject().activeSelf());
            EXPECT_FALSE(level.body().movementInput);
            EXPECT_TRUE(level.anim().getBool(m.flag));
            EXPECT_EQ(dummy.getComponent<NavMeshAgent>()->speed, 0.f);
            EXPECT_FALSE(dummy.getComponent<Animator>()->applyRootMotion);

            // The changes above are read straight after the start; the removed components and the
            // victim's animation are looked for once a frame has run.
            level.g.frames(1);
            EXPECT_EQ(dummy.getComponent<CharacterDriver>(), nullptr);
            EXPECT_EQ(dummy.getComponent<HumanoidLocomotion>(), nullptr);
            EXPECT_EQ(dummy.getComponent<CapsuleCollider>(), nullptr);
            EXPECT_EQ(dummy.getComponent<Rigidbody>(), nullptr);
            EXPECT_TRUE(victimIn(*dummy.getComponent<Animator>(), m.victimState));
        }
}

TEST(Takedown, EachMoveEndsAfterItsTimeAndGivesTheStickBack) {
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.name);
        TakedownLevel level;
        level.place(level.dummy(), level.ahead(0.f, kReach), 180.f);
        (level.ps().*m.start)();
        // Measured 0.1 s on each side of the end: for the knock-out, still held at 4.9 s and
        // released by 5.1 s.
        level.g.seconds(m.endAfter - 0.1);
        EXPECT_FALSE(level.body().movementInput);
        EXPECT_TRUE(level.anim().getBool(m.flag));
        EXPECT_TRUE(level.zone().currentTarget);

        level.g.seconds(0.2);
        EXPECT_TRUE(level.body().movementInput);
        EXPECT_FALSE(level.anim().getBool(m.flag)) << "its last animation was playing: it ends";
        EXPECT_FALSE(level.body().inAction());
        // The zone lets go of its target at the end of the move, although the victim has not been
        // moved out of reach by the test.
        EXPECT_FALSE(level.zone().currentTarget);
        level.g.frames(1);
        EXPECT_TRUE(level.anim().currentState(0).isName("Free Movement"));
    }
}

TEST(Takedown, ADeadTargetOrAPlayerBusyElsewhereIsRefused) {
    struct Case {
        const char* name;
        int targetHealth;
        bool firing;  // the player's graph is in its aimed-fire state
    };
    const Case cases[] = {{"dead target", 0, false}, {"player firing", 100, true}};
    for (const Case& k : cases)
        for (const Move& m : kMoves) {
            SCOPED_TRACE(std::string(k.name) + ", " + m.name);
            TakedownLevel level;
            level.place(level.dummy(), level.ahead(0.f, kReach), 180.f);
            // Set after place(), so the zone already holds the target when it dies, and the
            // refusal has to come from the move's own check.
            level.dummy().getComponent<HealthManager>()->health = k.targetHealth;
            if (k.firing) {
                // The flag is set on the animator directly, which puts the graph in its fire state
                // without a gun being shown.
                level.anim().setBool("Firing", true);
                level.g.frames(1);
                ASSERT_TRUE(level.anim().currentState(0).isName("Fire"));
            }
            const glm::vec3 at = level.player().transform().position();
            (level.ps().*m.start)();
            EXPECT_TRUE(level.body().movementInput);
            EXPECT_FALSE(level.anim().getBool(m.flag));
            // A refused move must not leave its end queued, or that end would later run for a move
            // that never began.
            EXPECT_FALSE(level.ps().isInvoking(m.end));
            EXPECT_NEAR(glm::distance(level.player().transform().position(), at), 0.f, 1e-5f);
            // The frame matters: a frozen victim loses its driver only by the next frame, so an
            // earlier look would prove nothing.
            level.g.frames(1);
            EXPECT_NE(level.dummy().getComponent<CharacterDriver>(), nullptr) << "not frozen";
            EXPECT_TRUE(level.dummy().transform().find("EnemyVision")->gameObject().activeSelf());
        }
}

}  // namespace
}  // namespace bc::test
