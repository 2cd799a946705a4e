/*
 * Checks what hits, burning, collisions and death do to an enemy character and to the level around
 * it. Each test builds its own EnemyArena, calls start(), acts on the character, often through
 * GetHit, and reads the result from its components, the level manager, the HUD or the objects in
 * the world. Character setup mostly comes before start(), while kill counts and the HUD text are
 * written after it, so that they hold at the moment of the hit. Delayed effects are checked by
 * stepping game time to shortly before and shortly after the moment they are due.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/UIController.h"
#include "game/enemies/HealthManager.h"
#include "game/enemies/HitCheck.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "tests/game/enemies/EnemyAIArena.h"

namespace bc::test {
namespace {

using AI = EnemyAI_Alternate;

int health(EnemyArena& a, const char* who = "Thug") {
    return a.g.component<HealthManager>(who).health;
}

// An event list calling the level manager's AddLockPick(n): the lock-pick count tells which lists ran.
EventList countBy(EnemyArena& a, int n) {
    // Lists with distinct amounts can be told apart by their sum: with 1, 10 and 40, a count of 11
    // means the first two ran and 41 the first and the last.
    EventList list;
    EventAction action;
    action.target = &a.g.object("GameManager");
    action.component = &GameManager::staticType();
    action.operation = "AddLockPick";
    // The operation is looked up on the same type that `component` names, so the two must be
    // changed together.
    action.op = GameManager::staticType().findOperation("AddLockPick");
    action.argument = Argument::of(n);
    list.actions.push_back(action);
    return list;
}

// Counts only active objects that are not being destroyed, so a hidden template or a copy on its
// way out does not add to the result.
std::size_t copiesOf(EnemyArena& a, const std::string& name) {
    std::size_t n = 0;
    for (const GameObject* o : a.g.world->objects())
        if (o->name() == name && o->activeSelf() && !o->destroying()) ++n;
    return n;
}

TEST(EnemyAIHits, HealthAndDamage) {
    struct Case {
        int health, damage;
        bool unkillable;
        int after;
        bool dies;
    };
    // The third row would reach 3 - 10 = -7 without a floor at 0. The last row shows that death is
    // not decided by health alone: an unkillable character at 0 takes the hit and lives.
    const Case cases[] = {
        {1, 1, false, 0, true},                              // health 1 dies from a hit of 1
        {2, 1, false, 1, false},   {5, 0, false, 5, false},  // no damage, still the whole reaction
        {3, 10, false, 0, true},                             // health is 0 at death, not below
        {5, 1000, true, 5, false},                           // an unkillable character never loses health
        {0, 10, true, 0, false},                             // and never dies, whatever it was given
    };
    for (const Case& c : cases) {
        EnemyArena a;
        // Health and the unkillable flag are in place before start(), so the character begins its
        // life with them.
        a.g.component<HealthManager>("Thug").health = c.health;
        a.thug().isUnKillable = c.unkillable;
        a.start();
        a.thug().GetHit(c.damage, false);
        EXPECT_EQ(health(a), c.after) << c.health << " " << c.damage;
        EXPECT_EQ(a.thug().isDead, c.dies) << c.health << " " << c.damage;
        // The reaction, and a survivor hunts the player.
        EXPECT_EQ(a.thug().playerDetected, !c.dies) << c.health << " " << c.damage;
        EXPECT_TRUE(a.g.component<Animator>("Thug").getBool("GetHit"));  // every hit, fatal or not
    }
}

TEST(EnemyAIHits, BloodAndAHitClipOnlyOnASurvivingHit) {
    struct Case {
        bool showBlood;
        int damage;
        std::size_t copies, clips;
    };
    // Burst and pool share one template and therefore one clone name, so a bloody hit gives 2
    // copies. Without blood the clip still plays, and a fatal hit of 1000 gives neither blood nor
    // clip, even with showBlood set.
    const Case cases[] = {{true, 10, 2, 1}, {false, 10, 0, 1}, {true, 1000, 0, 0}};
    for (const Case& c : cases) {
        EnemyArena a;
        AI& thug = a.thug();
        // Any small template stands in for the scene's blood burst and pool.
        thug.bloodParticle.path = "templates/weapons/MuzzleFlash.json";
        thug.bloodSplash_Ground.path = "templates/weapons/MuzzleFlash.json";
        thug.getHitAudio = {AssetRef{"sounds/click.wav"}};
        a.g.object("Thug").transform().setPosition({3, 0, 2});
        a.start();
        // Taken after start(), so the offsets below are measured from where the body stands when
        // it is hit.
        const glm::vec3 at = a.g.object("Thug").transform().position();
        // A baseline: only the voices that the hit itself adds are compared with `clips`.
        const std::size_t voices = a.g.services->audio().voiceCount();
        thug.GetHit(c.damage, c.showBlood);
        EXPECT_EQ(copiesOf(a, "MuzzleFlash(Clone)"), c.copies) << c.showBlood << c.damage;
        EXPECT_EQ(a.g.services->audio().voiceCount() - voices, c.clips) << c.showBlood << c.damage;
        if (c.copies == 0) continue;
        std::vector<float> heights;
        for (const GameObject* o : a.g.world->objects())
            if (o->name() == "MuzzleFlash(Clone)") {
                const glm::vec3 p = o->transform().position() - at;
                heights.push_back(p.y);
                // Height tells the two copies apart, as the burst sits at 1.37 and the pool at
                // 0.1. The sideways offset is checked for the burst alone.
                if (p.y > 1.f) {
                    EXPECT_NEAR(p.x, 0.007f, 1e-4f);
                    EXPECT_NEAR(p.z, -0.13f, 1e-4f);
                }
            }
        // Sorting puts the pool first whatever order the world lists its objects in.
        std::sort(heights.begin(), heights.end());
        // Must be an ASSERT, since the next two lines index both entries.
        ASSERT_EQ(heights.size(), 2u);
        EXPECT_NEAR(heights[0], 0.1f, 1e-4f);   // the pool on the ground
        EXPECT_NEAR(heights[1], 1.37f, 1e-4f);  // the burst at the chest
    }
}

// With levelFailIfKilled set, a hit of 10 that the character survives is enough to start the
// LevelFailed routine; its death is not needed.
TEST(EnemyAIHits, AProtectedCharacterFailsTheLevelOnItsFirstHitAndSurvives) {
    EnemyArena a;
    a.thug().levelFailIfKilled = true;
    a.start();
    a.thug().GetHit(10, false);
    EXPECT_FALSE(a.thug().isDead);
    EXPECT_EQ(a.gm().runningRoutines("LevelFailed"), 1u);
    UIController& hud = a.g.component<UIController>("UIController");
    // The panel opens with a delay of about a second: still shut 0.9 s after the hit, open at 1.1
    // s.
    a.g.seconds(0.9);
    EXPECT_FALSE(hud.LevelFailedPanel->isOpen());
    a.g.seconds(0.2);
    EXPECT_TRUE(hud.LevelFailedPanel->isOpen());
}

// The first hit drops the agent's speed from 3 to 0 for one second. The second lands at 0.5 s; if
// it restarted the wait, the speed would come back only at 1.5 s.
TEST(EnemyAIHits, ASecondHitDoesNotExtendTheSpeedPause) {
    EnemyArena a;
    a.start();
    AI& thug = a.thug();
    const NavMeshAgent& agent = a.g.component<NavMeshAgent>("Thug");
    thug.PlayerDetected();
    EXPECT_FLOAT_EQ(agent.speed, 3.f);
    thug.GetHit(1, false);
    EXPECT_FLOAT_EQ(agent.speed, 0.f);
    a.g.seconds(0.5);
    thug.GetHit(1, false);
    // Now 0.95 s after the first hit, still inside its pause; the next step takes the time to 1.02
    // s.
    a.g.seconds(0.45);
    EXPECT_FLOAT_EQ(agent.speed, 0.f);
    a.g.seconds(0.07);
    EXPECT_FLOAT_EQ(agent.speed, 3.f);  // 1 s after the first hit, not the second
}

// SetCanBeHit closes the window at once and opens it again later by itself. The checks at 0.35 s
// and 0.45 s bracket that moment, so a change to the delay must stay between them or move them
// too.
TEST(EnemyAIHits, PlayerMeleeHitsAreSpacedByTheCanBeHitWindow) {
    EnemyArena a;
    a.start();
    a.thug().SetCanBeHit();
    EXPECT_FALSE(a.thug().canBeHit);
    a.g.seconds(0.35);
    EXPECT_FALSE(a.thug().canBeHit);
    a.g.seconds(0.1);
    EXPECT_TRUE(a.thug().canBeHit);
}

TEST(EnemyAIHits, DeathTagsReportsAndStopsTheBody) {
    EnemyArena a;
    a.start();
    AI& thug = a.thug();
    // An attack is put under way first, with its routine running and `hitting` set, so that the
    // checks below can show that death cancels both.
    thug.startRoutine("StartPunching");
    thug.hitting = true;
    thug.GetHit(1000, false);
    GameObject& o = a.g.object("Thug");
    EXPECT_TRUE(thug.isDead);
    EXPECT_EQ(o.tag(), "Untagged");
    EXPECT_EQ(a.gm().enemiesDefeated, 1);
    // The HUD shows kills over the level's total, which is 3 in this arena; other tests here rely
    // on that total as well.
    EXPECT_EQ(a.g.component<UIController>("UIController").people_text_UI->text, "1 / 3");
    EXPECT_FALSE(thug.hitting);
    EXPECT_EQ(thug.runningRoutines("StartPunching"), 0u);
    // Death switches off the AI itself, its driver and its agent, and makes the rigidbody
    // kinematic, so that forces no longer move the body.
    EXPECT_FALSE(thug.enabled());
    EXPECT_TRUE(a.g.component<Animator>("Thug").getBool("Dead"));
    EXPECT_FALSE(a.g.component<CharacterDriver>("Thug").enabled());
    EXPECT_FALSE(a.g.component<NavMeshAgent>("Thug").enabled());
    EXPECT_TRUE(a.g.component<Rigidbody>("Thug").isKinematic);
}

TEST(EnemyAIHits, TheBodyStaysOnlyWithDontDisableOnDeath) {
    // The flag decides only whether the whole object is deactivated later. The radar sprite, the
    // colliders and the hit check go off at death in both runs.
    for (bool stays : {false, true}) {
        EnemyArena a;
        a.thug().DontDisableOnDeath = stays;
        a.start();
        a.thug().GetHit(1000, false);
        GameObject& o = a.g.object("Thug");
        EXPECT_FALSE(a.g.object("Thug/radarSprite").activeSelf()) << stays;
        EXPECT_FALSE(a.g.component<CapsuleCollider>("Thug").enabled()) << stays;
        EXPECT_FALSE(a.g.component<BoxCollider>("Thug/RightForearm").enabled()) << stays;
        EXPECT_FALSE(a.g.component<HitCheck>("Thug/RightForearm").enabled()) << stays;
        ASSERT_EQ(a.thug().s.size(), 1u);
        EXPECT_EQ(a.thug().s[0]->gameObject().name(), "radarSprite");
        // The body goes 5 s after death: still there at 4.9 s, and at 5.1 s only if the flag is
        // set.
        a.g.seconds(4.9);
        EXPECT_TRUE(o.activeSelf()) << stays;
        a.g.seconds(0.2);
        EXPECT_EQ(o.activeSelf(), stays);
    }
}

TEST(EnemyAIHits, AHitOnADeadBodyRepeatsTheTeardownOnly) {
    EnemyArena a;
    AI& thug = a.thug();
    thug.ThisKilled = countBy(a, 1);
    thug.levelFailIfKilled = true;
    a.start();
    thug.GetHit(1000, false);
    // Long enough for the first LevelFailed routine to end, yet short of the 5 s at which Disable
    // is due, so the second hit finds the body still active.
    a.g.seconds(3.0);
    // Something woke the body's parts since: the next hit puts them down again.
    a.g.component<CapsuleCollider>("Thug").setEnabled(true);
    thug.GetHit(10, false);
    // The kill was counted by the first hit; counting it again here would give 2.
    EXPECT_EQ(a.gm().enemiesDefeated, 1);
    EXPECT_EQ(a.gm().lockpickCount, 1);  // ThisKilled ran once
    EXPECT_FALSE(a.g.component<CapsuleCollider>("Thug").enabled());
    EXPECT_EQ(a.gm().runningRoutines("LevelFailed"), 1u);  // the first one has ended; this is the second
    EXPECT_TRUE(thug.isInvoking("Disable"));
    // 3.0 + 2.1 = 5.1 s after the first hit. Had the second hit restarted the delay, the body
    // would stay until 8 s.
    a.g.seconds(2.1);  // the first hit's Disable still comes 5 s after it
    EXPECT_FALSE(a.g.object("Thug").activeSelf());
}

TEST(EnemyAIHits, DeathListsAndObjectivesByKillCount) {
    struct Case {
        int defeatedBefore;
        bool counts;
        int noKilled;
        int lists;  // ThisKilled 1 + NoOfKilled 10 + AllKilled 40
        int defeatedAfter;
    };
    // The conditions look at the count after this kill. In the first row 2 + 1 = 3 equals the
    // level's total, so AllKilled runs and the sum is 41; in the second 1 + 1 = 2 equals NoKilled
    // and the sum is 11. An uncounted kill leaves the count alone but still compares it.
    const Case cases[] = {
        {2, true, 0, 1 + 40, 3},   // the last counted kill: AllKilled
        {1, true, 2, 1 + 10, 2},   // the kill count of NoOfKilled reached
        {0, true, 5, 1, 1},        // neither
        {3, false, 0, 1 + 40, 3},  // not counted, but the count already equals the level's
        {1, false, 1, 1 + 10, 1},  // not counted, the count stays where NoKilled is
    };
    for (const Case& c : cases) {
        EnemyArena a;
        AI& thug = a.thug();
        thug.ThisKilled = countBy(a, 1);
        thug.NoOfKilled = countBy(a, 10);
        thug.AllKilled = countBy(a, 40);
        thug.NoKilled = c.noKilled;
        thug.incrementEnemiesKilled = c.counts;
        a.start();
        // Written after start(), directly before the hit, to stand for the kills made earlier in
        // the level.
        a.gm().enemiesDefeated = c.defeatedBefore;
        thug.GetHit(1000, false);
        EXPECT_EQ(a.gm().lockpickCount, c.lists) << c.defeatedBefore << c.counts;
        EXPECT_EQ(a.gm().enemiesDefeated, c.defeatedAfter) << c.defeatedBefore << c.counts;
    }
}

TEST(EnemyAIHits, TheLastCountedKillCompletesTheLevel) {
    EnemyArena a;
    a.start();
    // This kill makes it 2 + 1 = 3, the level's total, which starts the LevelComplete routine.
    a.gm().enemiesDefeated = 2;
    a.thug().GetHit(1000, false);
    EXPECT_EQ(a.gm().runningRoutines("LevelComplete"), 1u);
}

TEST(EnemyAIHits, SummaryPointTexts) {
    struct Case {
        bool thisOn, countOn, allOn;
        const char* shown;
    };
    // At the level's last kill with NoKilled reached too: all, then the count, then this kill's text.
    const Case cases[] = {
        {false, false, true, "All down"},
        {false, true, true, "Three down"},
        {true, true, true, "Got him"},
        {false, false, false, "before"},
    };
    for (const Case& c : cases) {
        EnemyArena a;
        AI& thug = a.thug();
        // With 2 kills before this one, the count reaches 3, so the conditions for the kill count
        // and for all enemies hold together. The texts are written in turn and the last one
        // enabled stays, which is why "Got him" wins when all three are on.
        thug.NoKilled = 3;
        thug.UpdateSummaryPoint_iskilled = c.thisOn;
        thug.SummaryPoint_iskilled = "Got him";
        thug.UpdateSummaryPoint_no_ofkilled = c.countOn;
        thug.SummaryPoint_no_ofkilled = "Three down";
        thug.UpdateSummaryPoint_Allkilled = c.allOn;
        thug.SummaryPoint_Allkilled = "All down";
        a.start();
        a.gm().enemiesDefeated = 2;
        Text& text = *a.g.component<UIController>("UIController").SummaryPointText;
        // A marker text: it survives only if the death writes no summary at all, as in the last
        // row.
        text.text = "before";
        thug.GetHit(1000, false);
        EXPECT_EQ(text.text, c.shown);
    }
}

TEST(EnemyAIHits, ObjectsAppearAtDeathByTheirCondition) {
    using E = AI::EnableAfter;
    struct Case {
        E when;
        int count;  // InstantiateAfter_NoKilled
        int defeatedBefore;
        bool appears;
    };
    // The count includes this kill: with a required number of 2, one earlier kill gives 2 and the
    // object appears, while none gives 1 and it does not. AllEnemiesKilled needs 2 + 1 = 3. The
    // `count` column matters only for NumberOfEnemies.
    const Case cases[] = {
        {E::ThisEnemyKilled, 0, 0, true},   {E::NumberOfEnemies, 2, 1, true},
        {E::NumberOfEnemies, 2, 0, false},  {E::AllEnemiesKilled, 0, 2, true},
        {E::AllEnemiesKilled, 0, 1, false},
    };
    for (const Case& c : cases) {
        EnemyArena a;
        AI& thug = a.thug();
        GameObject& marker = a.g.object("Marker");
        // Turned by 90 degrees so that a copy that lost the original's rotation would be noticed.
        marker.transform().setRotation(Transform::fromEuler({0, 90, 0}));
        // These three lists run in parallel: entry i of each describes the same object, its
        // condition and its kill count.
        thug.instantiateObject = {&marker};
        thug.instantiateAfter = {c.when};
        thug.InstantiateAfter_NoKilled = {c.count};
        a.g.object("Thug").transform().setPosition({2, 0, 3});
        a.start();
        a.gm().enemiesDefeated = c.defeatedBefore;
        thug.GetHit(1000, false);
        ASSERT_EQ(copiesOf(a, "Marker(Clone)"), c.appears ? 1u : 0u) << int(c.when) << c.defeatedBefore;
        if (!c.appears) continue;
        const GameObject* copy = a.g.world->find("Marker(Clone)");
        ASSERT_NE(copy, nullptr);
        const glm::vec3 at = copy->transform().position();
        EXPECT_NEAR(at.x, 2.f, 1e-4f);
        EXPECT_NEAR(at.z, 3.f, 1e-4f);
        // The copy appears 0.1 above the body's position, compared as a difference so that the
        // height of the ground does not matter.
        EXPECT_NEAR(at.y - a.g.object("Thug").transform().position().y, 0.1f, 1e-4f);
        EXPECT_NEAR(copy->transform().eulerAngles().y, 90.f, 1e-3f);  // the original's rotation
    }
}

TEST(EnemyAIHits, DeathListEntriesWithoutTheirPartnerEntriesAreSkipped) {
    EnemyArena a;
    AI& thug = a.thug();
    GameObject& marker = a.g.object("Marker");
    // Three objects, two conditions, no counts: only the first has all it needs.
    thug.instantiateObject = {&marker, &marker, &marker};
    // The second object's condition needs a kill count and the list of counts is empty; the third
    // object has no condition at all. ThisEnemyKilled needs no count, so the first still appears.
    thug.instantiateAfter = {AI::EnableAfter::ThisEnemyKilled, AI::EnableAfter::NumberOfEnemies};
    thug.InstantiateAfter_NoKilled.clear();
    a.start();
    thug.GetHit(1000, false);
    EXPECT_EQ(copiesOf(a, "Marker(Clone)"), 1u);
    // Missing entries are passed over without cutting the death short.
    EXPECT_TRUE(thug.isDead);
}

TEST(EnemyAIHits, CarsRunCharactersOverOnlyAboveWalkingPace) {
    struct Case {
        const char* tag;
        float speed;
        bool dies;
    };
    // The limit is strict: a speed of 1 spares the character and 1.01 kills it. Both car tags
    // count, while another tag does nothing even at 20.
    const Case cases[] = {
        {"PlayerCar", 1.f, false},  // exactly 1 does nothing
        {"PlayerCar", 1.01f, true},
        {"Delivery", 1.01f, true},
        {"Pedestrian", 20.f, false},  // not a car
    };
    for (const Case& c : cases) {
        EnemyArena a;
        a.start();
        GameObject& car = a.g.world->createObject("Car");
        car.setTag(c.tag);
        Rigidbody& body = car.addComponent<Rigidbody>();
        body.setVelocity({0.f, 0.f, c.speed});
        // The collision is built by hand and given straight to the handler, so the speed is
        // exactly the one in the table, with no physics step to alter it.
        Collision hit;
        hit.gameObject = &car;
        hit.rigidbody = &body;
        a.thug().onCollisionEnter(hit);
        EXPECT_EQ(a.thug().isDead, c.dies) << c.tag << " " << c.speed;
    }
}

TEST(EnemyAIHits, ACollisionWithAListedTagCostsTheWholeHealth) {
    EnemyArena a;
    a.thug().OnCollsionHit_Tags = {"Tank", "Missile"};
    a.g.component<HealthManager>("Thug").health = 60;  // before creation: maxHealth takes it
    a.start();
    a.g.component<HealthManager>("Thug").health = 200;  // healed above it since
    GameObject& rock = a.g.world->createObject("Rock");
    rock.setTag("Tank");
    // No rigidbody is set on this collision: a listed tag does its damage without any speed,
    // unlike the cars.
    Collision hit;
    hit.gameObject = &rock;
    a.thug().onCollisionEnter(hit);
    // The hit costs 100: 200 - 100 = 100. A cost equal to the current health would leave 0.
    EXPECT_EQ(health(a), 100);  // maxHealth, as the fixture gave it
}

// Unlike the hand-made collisions above, this one must come from the physics step, so it also
// covers the path from the colliders to onCollisionEnter.
TEST(EnemyAIHits, ACarThatHitsTheBodyInThePhysicsKillsIt) {
    EnemyArena a;
    a.start();
    GameObject& car = a.g.world->createObject("Car");
    car.setTag("PlayerCar");
    car.transform().setPosition({0, 0.6f, -4});
    car.addComponent<BoxCollider>().size = {1.6f, 1.f, 3.f};
    Rigidbody& body = car.addComponent<Rigidbody>();
    // Without gravity the car keeps its height on the way and needs no ground under it. Its front
    // starts at z = -4 + 1.5 = -2.5 and, at speed 8, passes z = 0 after about 0.3 s, well within
    // the 1.5 s allowed.
    body.useGravity = false;
    body.mass = 1000.f;
    body.setVelocity({0, 0, 8});
    EXPECT_TRUE(a.until([&] { return a.thug().isDead; }, 1.5));
}

TEST(EnemyAIHits, LeavingTheFlamesCostsOneMoreHitOfFive) {
    struct Case {
        int health;
        bool keepsBurning;
    };
    const Case cases[] = {{100, false}, {17, true}};  // 17 - 10 - 5 = 2: a body at 2 burns on
    for (const Case& c : cases) {
        EnemyArena a;
        GameObject& flames = a.g.world->createObject("Flames");
        // Starts hidden, so that finding it active later proves that ContinuousDamage lit it.
        flames.setActive(false);
        AI& thug = a.thug();
        thug.fireparticle = &flames;
        a.g.component<HealthManager>("Thug").health = c.health;
        a.start();
        thug.fire = true;  // the flamethrower sets it before it burns
        thug.ContinuousDamage(true, 10, 0.5f, false);
        EXPECT_EQ(health(a), c.health - 10);  // the first tick at once
        EXPECT_TRUE(flames.activeSelf());
        // Stopping deals a fixed 5, not the 10 passed in: 100 - 10 - 5 = 85. It ends the ticks and
        // clears `fire` at once, but the flames stay lit for a while.
        thug.ContinuousDamage(false, 10, 0.5f, false);
        EXPECT_EQ(health(a), c.health - 15);
        EXPECT_FALSE(thug.fire);
        a.g.seconds(1.3);
        EXPECT_EQ(health(a), c.health - 15);  // no further ticks
        EXPECT_TRUE(flames.activeSelf());
        // At 1.5 s after leaving, the after-burn is over. At 85 health the flames go out; at 2
        // they stay and `fire` is set again.
        a.g.seconds(0.2);
        EXPECT_EQ(flames.activeSelf(), c.keepsBurning) << c.health;
        EXPECT_EQ(thug.fire, c.keepsBurning) << c.health;
    }
}

TEST(EnemyAIHits, ContinuousDamageTicksAtItsSpeedUntilStopped) {
    EnemyArena a;
    a.start();
    AI& thug = a.thug();
    // Starting deals one tick at once, 100 - 4 = 96, and then one each 0.5 s.
    thug.ContinuousDamage(true, 4, 0.5f, false);
    EXPECT_EQ(health(a), 96);
    EXPECT_EQ(thug.SRA_DamageAmount, 4);
    a.g.seconds(1.02);
    EXPECT_EQ(health(a), 88);  // at 0.5 and 1.0
    // Going back into the flames before the after-burn ends keeps them lit.
    thug.ContinuousDamage(false, 4, 0.5f, false);
    EXPECT_EQ(health(a), 83);
    thug.fire = true;
    thug.ContinuousDamage(true, 4, 0.5f, false);
    EXPECT_EQ(health(a), 79);
    // Stops the ticks by routine name. The 2 s that follow would hold several more ticks and also
    // outlast the after-burn of the earlier exit, which must not clear `fire` now.
    thug.stopRoutine("ContinuousNRD");
    a.g.seconds(2.0);
    EXPECT_EQ(health(a), 79);
    EXPECT_TRUE(thug.fire);
}

// This routine takes health away without going through death: the animator shows "Dead", but
// isDead stays false and no kill is counted.
TEST(EnemyAIHits, StartGettingHitDrainsWithoutCountingAKill) {
    EnemyArena a;
    a.g.component<HealthManager>("Thug").health = 60;
    a.start();
    AI& thug = a.thug();
    thug.startRoutine("StartGettingHit");
    a.g.seconds(4.05);
    EXPECT_EQ(health(a), 10);
    a.g.seconds(4.0);
    // Another 50 in the next 4 s, 10 - 50 = -40: the drain has no floor at 0, unlike GetHit.
    EXPECT_EQ(health(a), -40);
    EXPECT_TRUE(a.g.component<Animator>("Thug").getBool("Dead"));
    EXPECT_FALSE(thug.isDead);
    EXPECT_EQ(a.gm().enemiesDefeated, 0);
}

TEST(EnemyAIHits, AnAnimationEventDealsTheFinishingBlow) {
    EnemyArena a;
    a.start();
    // One call kills a character at the arena's full health of 100.
    a.thug().CallGetHitFromAnimator();
    EXPECT_TRUE(a.thug().isDead);
}

}  // namespace
}  // namespace bc::test
