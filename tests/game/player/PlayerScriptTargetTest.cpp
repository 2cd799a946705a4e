/*
 * Checks how the player chooses whom to fire at and turns to them. CheckDistance goes through
 * enemiesInSight, stores its choice in currentFireTarget and rotates the player; the Enemyhit and
 * targethit flags decide which candidates are valid. Tests call it directly or let the physics
 * steps run it while isFiring is set. The last test concerns another target, the one held by the
 * interaction zone, and how it is kept alert once the player is dead.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "tests/game/player/PlayerScriptRig.h"

namespace bc::test {
namespace {

// Each candidate becomes an object with both an enemy and a training-target component, so the mode
// flags alone decide which of the two values matters.
struct Candidate {
    glm::vec3 at;
    bool dead = false;    // an enemy's isDead
    bool hitobj = false;  // a training target's hitobj
};

TEST(PlayerScriptTarget, SelectionPicksTheNearestValidCandidate) {
    struct Case {
        const char* name;
        bool enemyhit, targethit;
        std::vector<Candidate> candidates;
        int previous;  // index of a candidate chosen before, -1: none
        int chosen;    // -1: none
        std::size_t left;
    };
    // The nearest candidate under 100 wins: from distances 8, 3 and 6 the second is taken, 99.5
    // still counts and 150 does not. On equal distances the one earlier in the list stays. When no
    // candidate is under 100 an earlier choice is kept, whereas switching both modes off drops it
    // and empties the list.
    const Case cases[] = {
        {"equal distances: the earlier one", true, false, {{{0, 0, 5}}, {{5, 0, 0}}}, -1, 0, 2},
        {"equal distances the other way round", true, false, {{{5, 0, 0}}, {{0, 0, 5}}}, -1, 0, 2},
        {"the nearer one", true, false, {{{0, 0, 8}}, {{-3, 0, 0}}, {{0, 0, 6}}}, -1, 1, 3},
        {"a dead enemy is passed over", true, false, {{{0, 0, 2}, true}, {{0, 0, 6}}}, -1, 1, 2},
        {"nothing within 100", true, false, {{{0, 0, 150}}}, -1, -1, 1},
        {"just inside 100", true, false, {{{0, 0, 99.5f}}}, -1, 0, 1},
        {"a stale target stays when nothing is nearer than 100",
         true,
         false,
         {{{0, 0, 150}}, {{0, 0, 120}}},
         0,
         0,
         2},
        {"a nearer target replaces the stale one", true, false, {{{0, 0, 150}}, {{0, 0, 20}}}, 0, 1, 2},
        {"training targets: only those hit", false, true, {{{0, 0, 2}}, {{0, 0, 7}, false, true}}, -1, 1, 2},
        {"the enemy mode wins over the training mode",
         true,
         true,
         {{{0, 0, 2}}, {{0, 0, 7}, false, true}},
         -1,
         0,
         2},
        {"both modes off: the list is emptied and the target cleared",
         false,
         false,
         {{{0, 0, 2}}, {{0, 0, 7}}},
         1,
         -1,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerLevel level;
        PlayerScript& ps = level.ps();
        ps.Enemyhit = k.enemyhit;
        ps.targethit = k.targethit;
        std::vector<GameObject*> made;
        for (std::size_t i = 0; i < k.candidates.size(); ++i) {
            GameObject& o = level.still("Candidate" + std::to_string(i), k.candidates[i].at);
            o.addComponent<EnemyAI_Alternate>().isDead = k.candidates[i].dead;
            o.addComponent<TrainingTargetProbe>().hitobj = k.candidates[i].hitobj;
            // The order of insertion matters, because the cases with equal distances are settled
            // by it.
            ps.enemiesInSight.emplace_back(&o);
            made.push_back(&o);
        }
        // Puts an earlier choice in place, which separates "keeps the old target" from "finds
        // none".
        if (k.previous >= 0) ps.currentFireTarget = made[static_cast<std::size_t>(k.previous)];
        ps.CheckDistance();
        EXPECT_EQ(ps.currentFireTarget.get(),
                  k.chosen < 0 ? nullptr : made[static_cast<std::size_t>(k.chosen)]);
        EXPECT_EQ(ps.enemiesInSight.size(), k.left);
        // Whatever was chosen, the stored distance must stand at the limit of 100 after the call,
        // not at the distance of the chosen candidate.
        EXPECT_FLOAT_EQ(ps.closestDistance, 100.f);
    }
}

TEST(PlayerScriptTarget, ThePlayerTurnsToTheTargetAboutTheVerticalOnly) {
    PlayerLevel level;
    PlayerScript& ps = level.ps();
    ps.Enemyhit = true;
    // The target is 5 to the right and 5 ahead, a yaw of 45 degrees. Its height of 4 would add a
    // pitch of about 30 degrees if the player looked straight at it.
    ps.enemiesInSight.emplace_back(&level.still("High", {5, 4, 5}));
    ps.CheckDistance();
    const glm::vec3 e = level.player().transform().eulerAngles();
    EXPECT_NEAR(e.y, 45.f, 0.01f);
    // The remainder lets a pitch such as 359.99 count as almost zero.
    EXPECT_NEAR(std::remainder(e.x, 360.f), 0.f, 0.01f) << "no pitch toward a target above";
}

TEST(PlayerScriptTarget, WhileFiringEveryPhysicsStepSelectsAgain) {
    PlayerLevel level;
    PlayerScript& ps = level.ps();
    ps.Enemyhit = true;
    GameObject& a = level.still("A", {0, 0, 10});
    GameObject& b = level.still("B", {10, 0, 0});
    // Both stand 10 away, so A wins by its place in the list. Once B moves to a distance of 3 it
    // must take over, which proves that the choice is made again and not kept.
    ps.enemiesInSight = {Handle<GameObject>(&a), Handle<GameObject>(&b)};
    level.g.frames(2);
    EXPECT_FALSE(ps.currentFireTarget) << "no selection before firing";
    ps.isFiring = true;
    level.g.frames(2);
    EXPECT_EQ(ps.currentFireTarget.get(), &a);
    b.transform().setPosition({3, 0, 0});
    level.g.frames(2);
    EXPECT_EQ(ps.currentFireTarget.get(), &b);
    EXPECT_NEAR(level.player().transform().eulerAngles().y, 90.f, 0.5f);
}

// A take-down target over a dead player: held in "Alert" as long as it lives.
constexpr const char* kEnemyGraph = R"({"layers": [{"name": "Base", "states": [
  {"name": "Idle", "length": 1, "loop": true}, {"name": "Alert", "length": 1, "loop": true}]}]})";

TEST(PlayerScriptTarget, ALivingTakedownTargetIsHeldAlertOverADeadPlayer) {
    struct Case {
        const char* name;
        bool playerDead;
        int targetHealth;
        bool alert;
    };
    // A health of 1 is the lowest that still counts as living; 0 must leave the target alone, as
    // must a living player.
    const Case cases[] = {
        {"dead player, living target", true, 40, true},
        {"dead player, target at 1", true, 1, true},
        {"dead player, dead target", true, 0, false},
        {"living player", false, 40, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerLevel level;
        // The graph goes into the library under the path the animator is given below, so it must
        // be there before the rebind. It has no transitions, so "Alert" cannot be reached from
        // "Idle" by the graph itself.
        level.g.world->service<AnimatorGraphLibrary>()->put("animators/TakedownTarget.json", kEnemyGraph);
        GameObject& target = level.g.world->createObject("Target");
        target.transform().setPosition({0, 0, 1});
        target.addComponent<HealthManager>().health = k.targetHealth;
        Animator& a = target.addComponent<Animator>();
        a.graph.path = "animators/TakedownTarget.json";
        a.rebind();
        level.zone().currentTarget = &target;
        if (k.playerDead) level.body().currentHealth = 0.f;
        level.g.seconds(0.5);
        // The next state counts too, as the animator may still be blending into "Alert".
        const bool alert = a.currentState(0).isName("Alert") || a.nextState(0).isName("Alert");
        EXPECT_EQ(alert, k.alert);
    }
}

}  // namespace
}  // namespace bc::test
