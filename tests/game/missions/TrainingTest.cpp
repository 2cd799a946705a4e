/*
 * Checks training targets made from their templates, struck in three ways: by calling
 * Customhealth, by a projectile's trigger entry, and by the character's melee damage window. Each
 * way takes the target's damage from the health in its HealthManager, and hitobj stays true for as
 * long as the target stands. Defeat then runs events, feeds the level's count of defeated
 * pedestrians and takes the target out of the player's aim. Frames are run between blow and
 * expectation wherever the effect is delayed or found by the character's own update.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/HealthManager.h"
#include "game/missions/Training.h"
#include "game/player/ProjectilePrefab.h"
#include "platform/animation/RotationTween.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/missions/CutsceneRig.h"
#include "tests/game/player/PlayerScriptRig.h"

namespace bc::test {
namespace {

// The HUD fixture level with training targets placed from their templates.
struct Yard : CutsceneRig {
    Yard() { g.frames(1); }
    // Makes a copy of a training template, unturned, at the given place. It is switched on
    // explicitly, so it does not matter whether the template is stored active, and one frame is
    // run so that its components have started before the caller uses it.
    Training& place(const std::string& templ, const std::string& name, const glm::vec3& at) {
        const GameObject* t = g.loader->loadTemplate("templates/training/" + templ + ".json");
        EXPECT_NE(t, nullptr) << templ;
        GameObject& o = g.world->instantiate(*t, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        o.setName(name);
        o.setActive(true);
        g.frames(1);
        return *o.getComponent<Training>();
    }
    static int health(const Training& t) { return t.gameObject().getComponent<HealthManager>()->health; }
    std::size_t dust() const {
        std::size_t n = 0;
        for (const GameObject* o : g.world->objects())
            if (o->name() == "HitDust(Clone)" && !o->destroying()) ++n;
        return n;
    }
};

// A bag loses 25 a hit, so the fourth brings it to 0, runs the event once and clears hitobj. A
// fifth hit changes nothing: neither health, dust nor the counter moves.
TEST(Training, APunchingBagFallsToTheFourthHitWithDustAfterEachAndIgnoresTheRest) {
    Yard y;
    Training& bag = y.place("PunchingBag", "Bag", {0.f, 0.f, 5.f});
    Yard::calls(bag.ThisObjecthit, y.counter("Defeated"));
    for (int hit = 1; hit <= 4; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        bag.Customhealth();
        EXPECT_EQ(Yard::health(bag), 100 - 25 * hit);
        EXPECT_EQ(bag.hitobj, hit < 4);
        // Right after the hit only the dust of earlier hits is there; the four frames below
        // outlast the delay and bring this one's.
        EXPECT_EQ(y.dust(), static_cast<std::size_t>(hit - 1)) << "the dust comes 0.05 s after the hit";
        y.g.frames(4);
        EXPECT_EQ(y.dust(), static_cast<std::size_t>(hit));
        EXPECT_EQ(y.g.component<EventCounter>("Defeated").count, hit < 4 ? 0 : 1);
    }
    bag.Customhealth();
    y.g.frames(4);
    EXPECT_EQ(Yard::health(bag), 0);
    EXPECT_EQ(y.dust(), 4u);
    EXPECT_EQ(y.g.component<EventCounter>("Defeated").count, 1);
    EXPECT_TRUE(bag.gameObject().activeSelf()) << "a bag stays where it hangs";
}

// The projectile sets the target's damage to 105 before the blow is taken. Health 105 ends at 0
// and 40 at -65, both defeated with no clamping at 0; 106 is left with 1 and still stands.
TEST(Training, AProjectileDefeatsATargetOf105OrLessWithOneHit) {
    struct Case {
        int health;
        bool defeated;
    };
    for (const Case& k : {Case{105, true}, Case{40, true}, Case{106, false}}) {
        SCOPED_TRACE(k.health);
        Yard y;
        Training& dummy = y.place("Dummy", "Dummy", {0.f, 0.f, 5.f});
        dummy.gameObject().getComponent<HealthManager>()->health = k.health;
        GameObject& shot = y.g.world->createObject("Bullet");
        shot.addComponent<Rigidbody>().useGravity = false;
        auto& projectile = shot.addComponent<ProjectilePrefab>();
        projectile.onTriggerEnter(*dummy.gameObject().getComponent<Collider>());
        EXPECT_EQ(dummy.damage, 105);
        EXPECT_EQ(dummy.hitobj, !k.defeated);
        EXPECT_EQ(Yard::health(dummy), k.health - 105);
    }
}

TEST(Training, TheThirdSwordDummyCompletesTheLevelThreeSecondsLater) {
    Yard y;
    GameManager& gm = y.gm();
    // The level is set to end on three defeated pedestrians instead of on all enemies killed.
    gm.allKilledComplete = false;
    gm.allKilledPedComplete = true;
    gm.Levelpedestrian = 3;
    y.g.seconds(6.0);  // past the level start
    std::vector<Training*> dummies;
    EventCounter& all = y.counter("All");
    for (int i = 0; i < 3; ++i) {
        dummies.push_back(&y.place("SwordDummy", "Sword" + std::to_string(i), {2.f * i, 0.f, 5.f}));
        // All three dummies report to one counter, so a count of 0 after two defeats and 1 after
        // the third shows that only the last defeat runs this event.
        Yard::calls(dummies.back()->ALLObjecthit, all);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Training& d = *dummies[i];
        d.Customhealth();
        EXPECT_TRUE(d.hitobj) << "a sword dummy takes two blows";
        d.Customhealth();
        EXPECT_FALSE(d.hitobj);
        // On defeat the body is handed over to physics and the tween is enabled.
        EXPECT_FALSE(d.gameObject().getComponent<Rigidbody>()->isKinematic);
        EXPECT_TRUE(d.gameObject().getComponent<RotationTween>()->enabled());
        EXPECT_EQ(gm.pedestrianDefeated, i + 1);
        EXPECT_EQ(all.count, i < 2 ? 0 : 1);
    }
    // 2.8 seconds fall short of the three, and the further 0.4 makes 3.2, by when both the dummy's
    // removal and the complete panel are due.
    y.g.seconds(2.8);
    EXPECT_TRUE(dummies[2]->gameObject().activeSelf());
    EXPECT_FALSE(y.hud().LevelCompletePanel->isOpen());
    y.g.seconds(0.4);
    EXPECT_FALSE(dummies[2]->gameObject().activeSelf()) << "gone 3 s after its defeat";
    EXPECT_TRUE(y.hud().LevelCompletePanel->isOpen());
}

// The window stays open for six frames, yet the near dummy loses a single 10. Closing and
// reopening it allows one more blow, from 90 to 80.
TEST(Training, TheCharactersOwnBlowStrikesATargetInReachOncePerWindow) {
    Yard y;
    ThirdPersonController& body = y.player();
    Training& near = y.place("Dummy", "Near", {0.f, 0.f, 0.8f});
    Training& far = y.place("Dummy", "Far", {0.f, 0.f, 3.5f});
    // As far ahead as the near dummy and only 0.4 to the side, so its changed tag is what spares
    // it.
    Training& untagged = y.place("Dummy", "Decoy", {0.4f, 0.f, 0.8f});
    untagged.gameObject().setTag("Enemy");
    for (Training* t : {&near, &far, &untagged})
        t->damage = 10;
    body.SetMeleeDamageWindow(true);
    y.g.frames(6);
    EXPECT_EQ(Yard::health(near), 90);
    EXPECT_EQ(Yard::health(far), 100) << "out of reach";
    EXPECT_EQ(Yard::health(untagged), 100) << "not a target";
    body.SetMeleeDamageWindow(false);
    y.g.frames(2);
    body.SetMeleeDamageWindow(true);
    y.g.frames(2);
    EXPECT_EQ(Yard::health(near), 80) << "the next blow strikes again";
    // Ending the attack must close the window too, without SetMeleeDamageWindow(false) being
    // called.
    body.SetMeleeAttack_End();
    y.g.frames(2);
    EXPECT_FALSE(body.meleeWindowOpen());
    EXPECT_EQ(Yard::health(near), 80);
}

// The bag is set 0.7 ahead of the player, within reach of the blow. PlayerScript's hitting calls
// open and close the window on the character's controller, and the blow takes the bag from 100 to
// 75.
TEST(Training, ThePlayersDamageWindowOpensTheBlowAndItsAimSkipsDefeatedTargets) {
    PlayerLevel level;
    const GameObject* t = level.g.loader->loadTemplate("templates/training/PunchingBag.json");
    ASSERT_NE(t, nullptr);
    GameObject& bag = level.g.world->instantiate(*t, level.at() + level.player().transform().forward() * 0.7f,
                                                 glm::quat(1.f, 0.f, 0.f, 0.f));
    bag.setActive(true);
    level.g.frames(1);
    Training& training = *bag.getComponent<Training>();
    PlayerScript& ps = level.ps();
    ps.Enemyhit = false;  // the training level aims at its targets
    ps.targethit = true;
    ps.enemiesInSight = {Handle<GameObject>(&bag)};
    ps.CheckDistance();
    EXPECT_EQ(ps.currentFireTarget.get(), &bag) << "a standing target is aimed at";
    ps.SetMeleeHittingTrue();
    EXPECT_TRUE(level.body().meleeWindowOpen());
    level.g.frames(3);
    ps.SetMeleeHittingFalse();
    EXPECT_FALSE(level.body().meleeWindowOpen());
    EXPECT_EQ(bag.getComponent<HealthManager>()->health, 75);
    // Three more hits of 25 take the remaining 75 and defeat the bag.
    for (int i = 0; i < 3; ++i)
        training.Customhealth();
    // Cleared so that the second CheckDistance has to choose afresh and cannot pass on the earlier
    // target.
    ps.currentFireTarget.reset();
    ps.CheckDistance();
    EXPECT_FALSE(ps.currentFireTarget) << "a defeated one is not";
}

}  // namespace
}  // namespace bc::test
