/*
 * Puts enemies into an EnemyArena and checks what EnemyAI_Alternate does to the parts around it:
 * agent speed and stopping distance, driver target, animator flags, colliders, weapons and tag. A
 * test sets designer values first, then calls start(), whose frame runs start-up, and then causes
 * an event such as PlayerDetected, GetHit or ResetDetection. Direct effects are read straight
 * after the call, while walking, animation and timed routines need frames to pass. Being on the
 * hunt is kept in two fields, playerDetected and NPCState, which can disagree.
 */
#include <gtest/gtest.h>

#include "game/enemies/HandToHandCombat.h"
#include "game/enemies/HitCheck.h"
#include "game/enemies/MeleeWeapons.h"
#include "game/enemies/PlayerDetected.h"
#include "game/enemies/RangedWeapons.h"
#include "game/enemies/WeaponScript.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CharacterFigure.h"
#include "tests/game/enemies/EnemyAIArena.h"

namespace bc::test {
namespace {

using AI = EnemyAI_Alternate;

// Both fields are needed: after IdleWatch the flag is still true while the state is Idle_Watch, so
// the flag alone would count an enemy that has stood down.
bool hunting(const AI& e) {
    return e.playerDetected && e.NPCState == AI::NPC_STATE::Player_Detected;
}

TEST(EnemyAIController, StartUpLeavesAnOptimizedEnemyDormant) {
    for (AI::OPTIMIZED_AI optimized : {AI::OPTIMIZED_AI::YES, AI::OPTIMIZED_AI::NO}) {
        EnemyArena a;
        // Has to be set before start(), because start-up decides there which parts to switch off.
        a.thug().Optimized_AI = optimized;
        a.start();
        const bool dormant = optimized == AI::OPTIMIZED_AI::YES;
        GameObject& o = a.g.object("Thug");
        EXPECT_EQ(o.getComponent<NavMeshAgent>()->enabled(), !dormant);
        EXPECT_EQ(o.getComponent<CharacterDriver>()->enabled(), !dormant);
        EXPECT_EQ(o.getComponent<Animator>()->enabled(), !dormant);
        // Runs opposite to the three checks above: a dormant body is kinematic, an awake one is
        // not.
        EXPECT_EQ(o.getComponent<Rigidbody>()->isKinematic, dormant);
        // Start-up caches the level manager and the object's own parts.
        EXPECT_EQ(a.thug().gameManager.get(), &a.gm());
        EXPECT_EQ(a.thug().nma.get(), o.getComponent<NavMeshAgent>());
        EXPECT_FALSE(hunting(a.thug()));
    }
}

TEST(EnemyAIController, StartAnimPlaysItsStateAndHoldsItUntilTheEnemyReacts) {
    EnemyArena a;
    a.thug().startAnim = "Sit";
    a.start();
    a.g.frames(2);
    const Animator& anim = a.g.component<Animator>("Thug");
    EXPECT_TRUE(anim.getBool("StartAnim"));
    EXPECT_EQ(anim.currentState(0).nameHash, Animator::stateId("Sit"));
    // The flag drops within the call, but the animator leaves the state only as frames pass, hence
    // the half second before the second check.
    a.thug().PlayerDetected();
    EXPECT_FALSE(anim.getBool("StartAnim"));
    a.g.seconds(0.5);
    EXPECT_NE(anim.currentState(0).nameHash, Animator::stateId("Sit"));
}

TEST(EnemyAIController, DesignerSetDetectionHuntsFromTheStart) {
    EnemyArena a;
    // Only the state is set here; the flag, tag, target and speed checked below must all come from
    // start-up acting on it.
    a.thug().NPCState = AI::NPC_STATE::Player_Detected;
    a.start();
    EXPECT_TRUE(a.thug().playerDetected);
    EXPECT_EQ(a.g.object("Thug").tag(), "Enemy");
    EXPECT_EQ(a.g.component<CharacterDriver>("Thug").target.get(), &a.player().transform());
    EXPECT_FLOAT_EQ(a.g.component<NavMeshAgent>("Thug").speed, 3.f);  // the attack speed, as chase speed
}

TEST(EnemyAIController, StoppingDistanceBeforeAndAfterDetection) {
    struct Case {
        AI::ATTACK_TYPE type;
        const char* carried;  // the weapon below the right forearm that is carried
        // Agent stopping distances in metres: before is read once start-up has run, after once
        // PlayerDetected has been called.
        float before, after;
    };
    const Case cases[] = {
        {AI::ATTACK_TYPE::HandToHand, nullptr, 0.7f, 1.2f},  // then Hand2Hand_AttackRange
        {AI::ATTACK_TYPE::MeleeWeapon, "RightForearm/Knife", 1.5f, 1.5f},
        {AI::ATTACK_TYPE::RangedWeapon, "RightForearm/Pistol", 25.f, 10.f},  // the gun's range forced to 10
    };
    for (const Case& c : cases) {
        EnemyArena a;
        AI& thug = a.thug();
        thug.Current_Attack_Type = c.type;
        if (c.carried) {
            Transform* weapon = a.g.object("Thug").transform().find(c.carried);
            ASSERT_NE(weapon, nullptr);
            // The two weapon kinds are equipped differently. A gun carries a WeaponScript and is
            // also named as the current weapon; a knife has no such component and needs only the
            // hasWeapon flag on its HitCheck.
            if (auto* gun = weapon->gameObject().getComponent<WeaponScript>()) {
                gun->hasWeapon = true;
                a.g.component<RangedWeapons>("Thug").Current_Equipped_Weapon = gun;
            } else {
                weapon->gameObject().getComponent<HitCheck>()->hasWeapon = true;
            }
        }
        // Runs after the weapon is in place, since the distance before detection already depends
        // on it: 25 with the pistol against 0.7 with bare hands.
        a.start();
        const NavMeshAgent& agent = a.g.component<NavMeshAgent>("Thug");
        // The unarmed case streams a null name, which gtest prints as (null).
        EXPECT_FLOAT_EQ(agent.stoppingDistance, c.before) << c.carried;
        thug.PlayerDetected();
        EXPECT_FLOAT_EQ(agent.stoppingDistance, c.after) << c.carried;
        if (c.type == AI::ATTACK_TYPE::RangedWeapon) {
            const WeaponScript* gun = a.g.component<RangedWeapons>("Thug").Current_Equipped_Weapon.get();
            ASSERT_NE(gun, nullptr);
            // The range is written into the gun itself, not only into the agent, so the two agree
            // on 10.
            EXPECT_FLOAT_EQ(gun->Weapon_Attack_Range, 10.f);
        }
    }
}

TEST(EnemyAIController, InitializeWeaponsGathersTheCarriedWeaponsUnderTheRightForearm) {
    EnemyArena a;
    GameObject& thug = a.g.object("Thug");
    // The flag is what makes a weapon count as carried, and it must be set before start-up gathers
    // the weapons.
    thug.transform().find("RightForearm/Knife")->gameObject().getComponent<HitCheck>()->hasWeapon = true;
    a.start();
    const MeleeWeapons& mw = a.g.component<MeleeWeapons>("Thug");
    // The forearm's own fist volume is no melee weapon, and the pistol is not carried.
    ASSERT_EQ(mw.AvailableMeleeWeapon.size(), 1u);
    EXPECT_EQ(mw.AvailableMeleeWeapon[0]->gameObject().name(), "Knife");
    EXPECT_TRUE(a.g.component<RangedWeapons>("Thug").AvailableRangedWeapons.empty());
}

TEST(EnemyAIController, PartnerAlerting) {
    using After = AI::AlertPartnersAfter;
    enum class By { Detection, Death };
    struct Case {
        After first, second;
        By by;
        bool secondHunts, thirdHunts, firstAlerted;
    };
    // Tracing the second row: the first enemy has Both, so its detection sets the second hunting;
    // the second has None, so the call ends there and the third stays unaware. In the Killed rows
    // the first enemy alerts nobody, so the settings of the second no longer matter.
    const Case cases[] = {
        {After::PlayerDetected, After::PlayerDetected, By::Detection, true, true, true},  // transitive
        {After::Both, After::None, By::Detection, true, false, true},  // the second alerts nobody
        {After::Both, After::Both, By::Death, true, true, true},       // a fatal hit alerts too
        {After::Killed, After::Both, By::Detection, false, false, false},
        {After::Killed, After::Both, By::Death, false, false, false},  // never, not even at death
        {After::None, After::Both, By::Detection, false, false, false},
    };
    for (const Case& c : cases) {
        EnemyArena a;
        AI& first = a.thug();
        // Both copies are taken before the first enemy gets its settings and partners, so they
        // don't inherit them. Each one is then set up separately below.
        AI& second = a.copy("Second", {4, 0, 0});
        AI& third = a.copy("Third", {8, 0, 0});
        first.alertPartnersAfter = c.first;
        second.alertPartnersAfter = c.second;
        third.alertPartnersAfter = After::Both;
        first.partners = {&second.gameObject()};
        // The first enemy is hunting or dead by the time the alert comes back to it, and neither
        // may start a new round; otherwise the two would alert each other without end.
        second.partners = {&third.gameObject(), &first.gameObject()};  // a loop back ends at a hunter
        a.start();
        if (c.by == By::Detection)
            first.PlayerDetected();
        else
            first.GetHit(1000, false);
        // No frame runs between the cause and these checks: the alert travels the whole chain
        // inside the one call.
        EXPECT_EQ(hunting(second), c.secondHunts) << int(c.first) << " " << int(c.by);
        EXPECT_EQ(hunting(third), c.thirdHunts) << int(c.first) << " " << int(c.by);
        EXPECT_EQ(first.partnersAlerted, c.firstAlerted) << int(c.first);
    }
}

TEST(EnemyAIController, AlertingSkipsDeadPartners) {
    EnemyArena a;
    AI& partner = a.copy("Partner", {4, 0, 0});
    a.thug().alertPartnersAfter = AI::AlertPartnersAfter::Both;
    a.thug().partners = {&partner.gameObject()};
    a.start();
    // The partner dies first and so loses its Enemy tag. An alert that reached it anyway would
    // show in its flag or its tag.
    partner.GetHit(1000, false);
    ASSERT_TRUE(partner.isDead);
    a.thug().PlayerDetected();
    EXPECT_FALSE(partner.playerDetected);
    EXPECT_EQ(partner.gameObject().tag(), "Untagged");
    // The flag records that the alerting was done, not that a partner answered.
    EXPECT_TRUE(a.thug().partnersAlerted);
}

TEST(EnemyAIController, APartnerAlertedBeforeItsOwnStartUpStillHunts) {
    // The thug starts first and alerts its partner before the partner's own start-up has run.
    EnemyArena a;
    AI& partner = a.copy("Partner", {4, 0, 0});
    a.thug().NPCState = AI::NPC_STATE::Player_Detected;
    a.thug().alertPartnersAfter = AI::AlertPartnersAfter::PlayerDetected;
    a.thug().partners = {&partner.gameObject()};
    a.start();
    EXPECT_TRUE(hunting(partner));
    const CharacterDriver& driver = *partner.gameObject().getComponent<CharacterDriver>();
    // These are the things the partner's own start-up, which runs after the alert, could
    // overwrite: it must neither switch the driver off again nor drop the target.
    EXPECT_TRUE(driver.enabled());
    EXPECT_EQ(driver.target.get(), &a.player().transform());
}

TEST(EnemyAIController, DetectionAndWatchingDoNothingOnADeadEnemy) {
    EnemyArena a;
    a.start();
    AI& thug = a.thug();
    thug.GetHit(1000, false);
    ASSERT_TRUE(thug.isDead);
    thug.PlayerDetected();
    EXPECT_FALSE(thug.playerDetected);
    // The state is set by hand to a value that IdleWatch would replace, so an unchanged Patrolling
    // proves that the call did nothing.
    thug.NPCState = AI::NPC_STATE::Patrolling;
    thug.IdleWatch();
    EXPECT_EQ(thug.NPCState, AI::NPC_STATE::Patrolling);
}

TEST(EnemyAIController, IdleWatchStandsAHunterDownWithoutForgettingThePlayer) {
    EnemyArena a;
    a.start();
    AI& thug = a.thug();
    thug.PlayerDetected();
    // Standing down clears the target and sets the speed to 0 but keeps playerDetected, so code
    // that asks whether this enemy hunts must look at the state as well.
    thug.IdleWatch();
    EXPECT_EQ(thug.NPCState, AI::NPC_STATE::Idle_Watch);
    EXPECT_TRUE(thug.playerDetected);
    EXPECT_TRUE(a.g.component<Animator>("Thug").getBool("StartAnim"));
    EXPECT_EQ(a.g.component<CharacterDriver>("Thug").target.get(), nullptr);
    EXPECT_FLOAT_EQ(a.g.component<NavMeshAgent>("Thug").speed, 0.f);
}

TEST(EnemyAIController, RunToPointRunsWithoutHunting) {
    EnemyArena a;
    a.start();
    Transform& spot = a.g.world->createObject("Spot").transform();
    spot.setPosition({6, 0, 0});
    a.thug().RunToPoint(&spot);
    EXPECT_FALSE(a.thug().playerDetected);
    EXPECT_EQ(a.g.component<CharacterDriver>("Thug").target.get(), &spot);
    // An undetected run uses speed 1, not the 3 of a chase.
    EXPECT_FLOAT_EQ(a.g.component<NavMeshAgent>("Thug").speed, 1.f);
    // The spot is 6 m away and an unarmed enemy stops 0.7 m short of its target, so about 5.3 m at
    // speed 1 fits well into 8 s and ends inside the 1 m limit.
    a.g.seconds(8.0);
    EXPECT_LT(glm::distance(a.g.object("Thug").transform().position(), spot.position()), 1.f);
}

TEST(EnemyAIController, ResetDetectionOnAWatcherChangesNothing) {
    EnemyArena a;
    a.start();
    AI& thug = a.thug();
    thug.NPCState = AI::NPC_STATE::Patrolling;
    // A routine runs up to its first wait inside startRoutine, so its immediate effects can be
    // checked on the next line.
    thug.startRoutine("ResetDetection");
    EXPECT_EQ(thug.NPCState, AI::NPC_STATE::Patrolling);
    EXPECT_TRUE(a.g.object("Thug/EnemyVision").activeSelf());
    // The extra half second would catch a routine that blinds the watcher late.
    a.g.seconds(0.5);
    EXPECT_TRUE(a.g.object("Thug/EnemyVision").activeSelf());
}

TEST(EnemyAIController, ResetDetectionMakesAHunterLoseThePlayerAndBlindsItForSevenSeconds) {
    EnemyArena a;
    a.start();
    AI& thug = a.thug();
    PlayerDetected& cone = a.g.component<PlayerDetected>("Thug/EnemyVision/FrontCone");
    thug.PlayerDetected();
    thug.inFightingStance = true;
    thug.hitting = true;
    // Both rhythms are started by hand, whatever the attack type, to show that the reset stops
    // either one. The stance and hitting flags are raised for the same reason.
    thug.startRoutine("StartPunching");
    thug.startRoutine("StartMeleeAttack");
    cone.castLine = true;
    thug.startRoutine("ResetDetection");
    EXPECT_FALSE(thug.playerDetected);
    EXPECT_FALSE(thug.hitting);
    EXPECT_FALSE(thug.inFightingStance);
    EXPECT_EQ(thug.NPCState, AI::NPC_STATE::Idle_Watch);
    EXPECT_FALSE(cone.castLine);
    EXPECT_FALSE(a.g.object("Thug/EnemyVision").activeSelf());
    EXPECT_EQ(thug.runningRoutines("StartPunching"), 0u);
    EXPECT_EQ(thug.runningRoutines("StartMeleeAttack"), 0u);
    EXPECT_EQ(a.g.component<CharacterDriver>("Thug").target.get(), nullptr);
    EXPECT_FLOAT_EQ(a.g.component<NavMeshAgent>("Thug").speed, 0.f);
    EXPECT_EQ(a.g.object("Thug").tag(), "Enemy");  // the tag stays
    // The two waits close in on the 7 s from both sides: still blind at 6.9 s, seeing again at 7.1
    // s.
    a.g.seconds(6.9);
    EXPECT_FALSE(a.g.object("Thug/EnemyVision").activeSelf());
    a.g.seconds(0.2);
    EXPECT_TRUE(a.g.object("Thug/EnemyVision").activeSelf());
}

TEST(EnemyAIController, ActivateEnemyMode) {
    struct Case {
        bool unkillable, videoMode, on;
        // Expected results after the call. Vision follows the on argument in each row, while the
        // bar also depends on the other two settings.
        bool vision, bar;
    };
    const Case cases[] = {
        {true, false, true, true, false},  // start-up hid the bar; it stays hidden
        {false, false, true, true, true},
        {false, true, true, true, false},  // no bars in a video
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EnemyArena a;
        a.thug().isUnKillable = c.unkillable;
        a.gm().GameVideoMode = c.videoMode;
        a.start();
        GameObject& vision = a.g.object("Thug/EnemyVision");
        GameObject& bar = a.g.object("Thug/HealthBar");
        // Vision and bar are first put into the opposite of the expected state, so a call that did
        // nothing would fail. In the video row, for instance, the bar is shown first and must end
        // hidden.
        vision.setActive(!c.on);
        // An unkillable enemy's bar is left as start-up set it, because the point of that row is
        // that switching the enemy on does not show it again.
        if (!c.unkillable) bar.setActive(!c.bar);
        a.thug().ActivateEnemyMode(c.on);
        EXPECT_EQ(vision.activeSelf(), c.vision) << c.unkillable << c.videoMode << c.on;
        EXPECT_EQ(bar.activeSelf(), c.bar) << c.unkillable << c.videoMode << c.on;
    }
}

TEST(EnemyAIController, TheMeleeWindowSwitchesBothForearms) {
    EnemyArena a;
    a.start();
    const BoxCollider& right = a.g.component<BoxCollider>("Thug/RightForearm");
    const BoxCollider& left = a.g.component<BoxCollider>("Thug/LeftForearm");
    // One call moves three things together, the flag and the colliders of both forearms, whichever
    // arm strikes. They must close together too, or a fist could stay live after the blow.
    a.thug().SetMeleeHittingTrue();
    EXPECT_TRUE(a.thug().hitting);
    EXPECT_TRUE(right.enabled());
    EXPECT_TRUE(left.enabled());
    a.thug().SetMeleeHittingFalse();
    EXPECT_FALSE(a.thug().hitting);
    EXPECT_FALSE(right.enabled());
    EXPECT_FALSE(left.enabled());
}

TEST(EnemyAIController, PunchStatesOpenTheDamageWindowInsideTheBlowOnly) {
    EnemyArena a;
    a.start();
    Animator& anim = a.g.component<Animator>("Thug");
    // Punches play on the Arms layer, so layer 0 would not show them.
    const int arms = anim.layerIndex("Arms");
    anim.setTrigger("PunchA");
    // The blow lasts 0.6 s and hurts from 0.3 to 0.6 of it.
    bool openedEarly = false, openedInside = false, closedAfter = false;
    // 90 frames are 1.5 s, enough for the 0.6 s blow and the blend into it.
    for (int i = 0; i < 90; ++i) {
        a.g.frames(1);
        const StateInfo s = anim.currentState(arms);
        if (s.nameHash != Animator::stateId("PunchA")) continue;
        // The limits keep 0.05 clear of the window's edges at 0.3 and 0.6. One frame of a 0.6 s
        // blow advances it by about 0.028, so a switch that lands a frame late does not fail the
        // test.
        if (s.normalizedTime < 0.25f && a.thug().hitting) openedEarly = true;
        if (s.normalizedTime > 0.35f && s.normalizedTime < 0.55f && a.thug().hitting) openedInside = true;
        // Needs at least one frame seen late in the same state, so an animation that broke off
        // early would leave this false.
        if (s.normalizedTime > 0.65f && !a.thug().hitting) closedAfter = true;
    }
    EXPECT_FALSE(openedEarly);
    EXPECT_TRUE(openedInside);
    EXPECT_TRUE(closedAfter);
}

// Runs the thug's hunt until it stands in reach of the player; whether it came there.
bool reachPlayer(EnemyArena& a) {
    // Returns at once if the stance is already up. To measure a second arrival, first wait until
    // the stance has dropped.
    return a.until([&] { return a.thug().inFightingStance; }, 15.0);
}

TEST(EnemyAIController, EachReturnIntoRangeAddsAPunchingRhythm) {
    EnemyArena a;
    a.player().transform().setPosition({0, 0, 6});
    a.start();
    AI& thug = a.thug();
    thug.PlayerDetected();
    // From 6 m away to the 1.2 m stopping distance is 4.8 m, or about 1.6 s at chase speed 3, so
    // the 15 s limit is generous.
    ASSERT_TRUE(reachPlayer(a));
    EXPECT_TRUE(a.g.component<Animator>("Thug").getBool("FightStance"));
    EXPECT_EQ(thug.runningRoutines("StartPunching"), 1u);

    // The player steps out of reach: the stance drops, the rhythm goes on.
    a.player().transform().setPosition({0, 0, -20});
    ASSERT_TRUE(a.until([&] { return !thug.inFightingStance; }, 2.0));
    EXPECT_FALSE(a.g.component<Animator>("Thug").getBool("FightStance"));
    EXPECT_EQ(thug.runningRoutines("StartPunching"), 1u);

    // Back beside the thug: a second rhythm beside the first.
    const glm::vec3 at = a.g.object("Thug").transform().position();
    // One metre is inside the 1.2 m stopping distance, so the thug takes up its stance again
    // without a long walk.
    a.player().transform().setPosition(at + glm::vec3(0, 0, 1));
    ASSERT_TRUE(reachPlayer(a));
    EXPECT_EQ(thug.runningRoutines("StartPunching"), 2u);

    // One rhythm throws PunchA once every 6 s (3 s before each blow); two throw it twice.
    Animator& anim = a.g.component<Animator>("Thug");
    const int arms = anim.layerIndex("Arms");
    int punches = 0;
    bool inPunch = false;
    // 360 frames at 60 a second are the 6 s of one full cycle, in which each running rhythm throws
    // PunchA once, whatever its phase.
    for (int i = 0; i < 6 * 60; ++i) {
        a.g.frames(1);
        const bool now = anim.currentState(arms).nameHash == Animator::stateId("PunchA");
        // Counts only the entry into the state. A 0.6 s blow stays in it for about 36 frames and
        // would otherwise be counted on each of them.
        if (now && !inPunch) ++punches;
        inPunch = now;
    }
    EXPECT_EQ(punches, 2);
}

TEST(EnemyAIController, AMeleeFighterInReachSwapsThePunchesForItsWeaponRhythm) {
    EnemyArena a;
    a.player().transform().setPosition({0, 0, 6});
    a.thug().Current_Attack_Type = AI::ATTACK_TYPE::MeleeWeapon;
    a.g.object("Thug")
        .transform()
        .find("RightForearm/Knife")
        ->gameObject()
        .getComponent<HitCheck>()
        ->hasWeapon = true;
    a.start();
    AI& thug = a.thug();
    // Started by hand so that there is a punching rhythm for the arrival to stop; without it the
    // count of 0 below would prove nothing.
    thug.startRoutine("StartPunching");
    thug.PlayerDetected();
    ASSERT_TRUE(reachPlayer(a));
    EXPECT_EQ(thug.runningRoutines("StartPunching"), 0u);
    EXPECT_EQ(thug.runningRoutines("StartMeleeAttack"), 1u);
    // The knife's first trigger comes after its re-hit time of 1 s (and the frame a weapon fighter waits).
    Animator& anim = a.g.component<Animator>("Thug");
    const int arms = anim.layerIndex("Arms");
    // The 1.5 s cover the 1 s re-hit time and the extra frame, and leave some room for the blend
    // into the attack.
    EXPECT_TRUE(
        a.until([&] { return anim.currentState(arms).nameHash == Animator::stateId("WeaponAttackA"); }, 1.5));
}

TEST(EnemyAIController, AGunmanInRangeAimsAndFiresOnceAndStopsAimingOutOfRange) {
    EnemyArena a;
    // 8 m lies inside the 10 m the gun gets on detection, so no approach is needed; the 30 m used
    // later lies well outside it.
    a.player().transform().setPosition({0, 0, 8});
    a.thug().Current_Attack_Type = AI::ATTACK_TYPE::RangedWeapon;
    auto* gun =
        a.g.object("Thug").transform().find("RightForearm/Pistol")->gameObject().getComponent<WeaponScript>();
    gun->hasWeapon = true;
    RangedWeapons& rw = a.g.component<RangedWeapons>("Thug");
    rw.Current_Equipped_Weapon = gun;
    a.start();
    a.thug().PlayerDetected();
    const Animator& anim = a.g.component<Animator>("Thug");
    // Within 10 m from the start: it aims and turns to the player without moving in.
    ASSERT_TRUE(a.until([&] { return anim.getBool("Aim"); }, 1.0));
    EXPECT_TRUE(rw.isFiring);
    // The shooting animation's event starts the shot.
    EXPECT_TRUE(a.until([&] { return rw.runningRoutines("FireWeapon") > 0; }, 1.0));
    a.g.frames(2);
    const glm::vec3 facing = a.g.object("Thug").transform().forward();
    // Facing the player means looking along +z; 0.99 allows an error of about 8 degrees.
    EXPECT_GT(facing.z, 0.99f);
    a.player().transform().setPosition({0, 0, -30});
    ASSERT_TRUE(a.until([&] { return !anim.getBool("Aim"); }, 1.0));
    EXPECT_FALSE(rw.isFiring);
}

TEST(EnemyAIController, AShippedThugHuntingForLongStaysOnTheGround) {
    // Agents hold their bodies a little above the ground: a body that fell under gravity there would gather
    // speed it never loses and drop through the world once its agent let go.
    EnemyArena a;
    // Uses the shipped template instead of the fixture's thug, because the test is about the body
    // settings that the template brings with it.
    GameObject* templ = a.g.loader->loadTemplate("templates/enemies/Thug.json");
    ASSERT_NE(templ, nullptr);
    GameObject& o = a.g.world->instantiate(*templ, glm::vec3(10, 0, 0), glm::quat(1.f, 0.f, 0.f, 0.f));
    auto& thug = *o.getComponent<AI>();
    // Keeps this enemy awake from start-up, with its agent and driver on.
    thug.Optimized_AI = AI::OPTIMIZED_AI::NO;
    a.start();
    thug.PlayerDetected();
    a.g.seconds(20.0);
    EXPECT_TRUE(o.getComponent<NavMeshAgent>()->isOnNavMesh());
    // The tolerance leaves room for the small height at which an agent holds its body.
    EXPECT_NEAR(o.transform().position().y, 0.f, 0.3f);
    // Shows that it really walked to the player during the 20 s; a thug that stood still would
    // pass the two checks above.
    EXPECT_TRUE(thug.inFightingStance);
}

TEST(EnemyAIController, ATapTurnsThePlayerFullOnTowardTheEnemy) {
    EnemyArena a;
    a.start();
    // With the enemy at the origin the direction to it is (0, -3, -4) / 5 = (0, -0.6, -0.8). A
    // turn about the vertical axis alone would look along (0, 0, -1) and give a dot product of
    // only 0.8 below.
    a.player().transform().setPosition({0, 3, 4});
    a.thug().onTap();
    const glm::vec3 toEnemy =
        glm::normalize(a.g.object("Thug").transform().position() - a.player().transform().position());
    const glm::vec3 look = a.player().transform().forward();
    EXPECT_LT(toEnemy.y, -0.5f);  // pitched down toward the enemy's root
    EXPECT_NEAR(glm::dot(look, toEnemy), 1.f, 1e-4f);
}

TEST(EnemyAIController, AKnockOutVictimReadsAsOneAndItsAnimationEndsIt) {
    EnemyArena a;
    a.start();
    CharacterFigure& figure = a.g.component<CharacterFigure>("Thug/Body");
    EXPECT_FALSE(figure.poses.empty());  // the enemy graph's names, given at creation
    Animator& anim = a.g.component<Animator>("Thug");
    // The victim state is played directly, with no attacker involved, so the death checked below
    // can come only from the animation itself.
    anim.play("GetKnockOutAnim1");
    a.g.seconds(1.0);
    // bodyPose() gives the result of the last pose() call, so the figure is posed for the current
    // game time before each reading.
    figure.pose(a.g.world->time().time());
    EXPECT_EQ(figure.bodyPose(), FigurePose::Crouch);
    EXPECT_FALSE(a.thug().isDead);
    // The 4.5 s victim animation ends in the blow that kills.
    a.g.seconds(3.6);
    EXPECT_TRUE(a.thug().isDead);
    // The death has its own animation state, and the figure reads as lying only once the animator
    // has moved on to it.
    a.g.seconds(0.3);
    figure.pose(a.g.world->time().time());
    EXPECT_EQ(figure.bodyPose(), FigurePose::Lie);
}

}  // namespace
}  // namespace bc::test
