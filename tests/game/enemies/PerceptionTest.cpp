#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "game/core/GameManager.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "game/enemies/PlayerDetected.h"
#include "game/enemies/RangedWeapons.h"
#include "game/enemies/WeaponScript.h"
#include "game/player/PlayerScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/data/SceneFaults.h"
#include "platform/device/Log.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/HumanoidLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/game/enemies/PerceptionRig.h"

namespace bc::test {
namespace {

// The yard: a guard at the origin looking along +Z behind a wall 4 m off, a lookout at x = 30 and a
// security camera at x = -30, both looking along +Z; the player starts far off.
struct Yard : PerceptionRig {
    Yard() : PerceptionRig("PerceptionYard.json") {}
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    // By the level's reference: the disguise renames the player.
    GameObject& player() { return *gm().player; }
    ThirdPersonController& body() { return *player().getComponent<ThirdPersonController>(); }
    // Counts the LevelFailed routines running at this moment, so overlapping failures add up and a
    // test can tell one failure from one per step.
    int failures() { return static_cast<int>(gm().runningRoutines("LevelFailed")); }
};

TEST(PerceptionTest, AFrontConeIsBlindBehindAWall) {
    Yard y;
    y.place("Player", {0.f, 0.f, 8.f});  // inside the cone, the wall between
    // Long enough for the contact report and many sight lines, so a missing alert is down to the
    // wall and not to a test that looked too early.
    y.steps(25);
    // castLine only says that the cone holds the player and is testing the line; the alert needs
    // the line to come back clear as well.
    EXPECT_TRUE(y.g.component<PlayerDetected>("Guard/EnemyVision/FrontCone").castLine);
    EXPECT_FALSE(y.enemy("Guard").playerDetected);
    EXPECT_TRUE(y.active("Guard/EnemyVision"));

    y.g.object("Wall").setActive(false);
    // With contact already established, two steps are enough for a fresh line to be cast and
    // answered once the wall is gone.
    y.steps(2);
    EXPECT_TRUE(y.enemy("Guard").playerDetected);
    // The sighting blinds every volume under the vision root.
    EXPECT_FALSE(y.active("Guard/EnemyVision"));
}

// A queued sight line can outlive its cone. The test drives queueing and answering by hand so that
// it can destroy the cone between the two, and runs the same sequence with the cone kept to prove
// that the line would otherwise have raised the alert.
TEST(PerceptionTest, AConeGoneBeforeItsSightLineIsAnsweredAlertsNobody) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        Yard y;
        y.g.object("Wall").setActive(false);
        y.place("Player", {0.f, 0.f, 8.f});
        PlayerDetected& cone = y.g.component<PlayerDetected>("Guard/EnemyVision/FrontCone");
        // Stops at the first step that reports the contact. One step more would cast and answer
        // the line in the normal way, and the enemy would be alerted before the test takes over;
        // the limit of 25 keeps a broken contact from looping forever.
        for (int i = 0; i < 25 && !cone.castLine; ++i)  // the step's end reports the player in the cone
            y.steps(1);
        ASSERT_TRUE(cone.castLine);
        ASSERT_FALSE(y.enemy("Guard").playerDetected);
        PhysicsWorld& physics = *y.g.world->service<PhysicsWorld>();
        cone.onPhysicsStep();  // as the next step's dispatch does: the line is queued
        ASSERT_EQ(physics.queuedCasts(), 1u);
        // Immediate destruction matters here: the cone has to be gone before the queue runs, with
        // its line still waiting in it.
        if (gone) y.g.world->destroyImmediate(cone.gameObject());
        physics.runQueuedCasts();
        // The queue must drain in both cases, so an orphaned line is consumed and not left for a
        // later run.
        EXPECT_EQ(physics.queuedCasts(), 0u);
        EXPECT_EQ(y.enemy("Guard").playerDetected, !gone);
    }
}

// Only the standing player under the plain name is noticed. Crouching and the disguise are tried
// separately, so each is shown to be enough by itself.
TEST(PerceptionTest, RearZonesFeelAStandingPlayerButNotACrouchingOrDisguisedOne) {
    struct Case {
        const char* what;
        bool crouch;
        const char* name;
        bool noticed;
    };
    for (const Case& c : {Case{"standing", false, "Player", true}, Case{"crouching", true, "Player", false},
                          Case{"disguised", false, "PoliceDisguise", false}}) {
        SCOPED_TRACE(c.what);
        Yard y;
        // The disguise is nothing but the object's name here, which is why the player is then
        // moved by reference: the path "Player" no longer finds it.
        y.player().setName(c.name);
        ASSERT_TRUE(y.body().Crouch(c.crouch));
        y.place(y.player(), {0.f, 0.f, -1.2f});  // in the zone behind the guard, outside its cone
        y.steps(25);
        EXPECT_EQ(y.enemy("Guard").playerDetected, c.noticed);
        EXPECT_EQ(y.active("Guard/EnemyVision"), !c.noticed);
    }
}

// The player never leaves the zone between the two checks, so noticing has to come from looking
// again while contact lasts; a test made only on entry would miss the change of posture.
TEST(PerceptionTest, StandingUpInARearZoneIsNoticedAtTheNextStep) {
    Yard y;
    ASSERT_TRUE(y.body().Crouch(true));
    y.place("Player", {0.f, 0.f, -1.2f});
    y.steps(25);
    ASSERT_FALSE(y.enemy("Guard").playerDetected);
    ASSERT_TRUE(y.body().Crouch(false));
    y.steps(1);
    EXPECT_TRUE(y.enemy("Guard").playerDetected);
}

// Same disguise as in the rear zone test, opposite outcome: the front cone goes by its line of
// sight and takes no notice of the name.
TEST(PerceptionTest, TheDisguiseDoesNotFoolAFrontCone) {
    Yard y;
    y.player().setName("PoliceDisguise");
    y.g.object("Wall").setActive(false);
    y.place(y.player(), {0.f, 0.f, 8.f});
    y.steps(3);
    EXPECT_TRUE(y.enemy("Guard").playerDetected);
}

TEST(PerceptionTest, ALookoutFailsTheLevelAgainAtEveryStepItSeesThePlayer) {
    Yard y;
    y.place("Player", {30.f, 0.f, 8.f});
    y.steps(3);
    // A baseline taken after contact has settled, so the difference below counts exactly one new
    // failure per step, ten for ten steps.
    const int before = y.failures();
    ASSERT_GT(before, 0);
    y.steps(10);
    EXPECT_EQ(y.failures() - before, 10);
    EXPECT_TRUE(y.active("LookoutCaught"));
    // It runs to its place without hunting, and keeps watching.
    EXPECT_FALSE(y.enemy("Post/Lookout").playerDetected);
    // Compares addresses: the driver must be heading for the very RunPoint object, not merely for
    // the same position.
    EXPECT_EQ(y.g.component<CharacterDriver>("Post/Lookout").target.get(),
              &y.g.object("Post/RunPoint").transform());
    EXPECT_TRUE(y.active("Post/Lookout/EnemyVision"));
}

// Unlike the lookout, the camera switches off its vision when it catches the player, so ten steps
// in view still leave a single failure routine.
TEST(PerceptionTest, ACameraFailsTheLevelOnceAndGoesBlind) {
    Yard y;
    y.place("Player", {-30.f, 0.f, 5.f});
    y.steps(10);
    EXPECT_EQ(y.failures(), 1);
    EXPECT_TRUE(y.active("CameraCaught"));
    EXPECT_FALSE(y.active("Camera/Vision"));
    y.g.seconds(1.1);
    EXPECT_EQ(y.body().timeScale, 0.f);  // the level failed: the player is frozen
}

// A patrol's walker, known to the sight volume by its type's name alone.
class RunCirclesNavMesh : public Behaviour {
    BC_COMPONENT(RunCirclesNavMesh, Behaviour)
};

// Whether the parts that a dormant enemy switches off are on.
bool awake(GameObject& o) {
    // True only when each of the five parts is on, so a false result proves that at least one is
    // off and not that they all are. The object must carry all five components, since none is
    // checked for null.
    return o.getComponent<Animator>()->enabled() && o.getComponent<NavMeshAgent>()->enabled() &&
           o.getComponent<CharacterDriver>()->enabled() && o.getComponent<HumanoidLocomotion>()->enabled() &&
           !o.getComponent<Rigidbody>()->isKinematic;
}

TEST(PerceptionTest, TheSightVolumeWakesAndSleepsEnemiesButLeavesPatrolsAsTheyAre) {
    PerceptionRig r("PerceptionSight.json");
    GameObject& sleeper = r.g.object("Sleeper");
    GameObject& patrol = r.g.object("Patrol");
    patrol.addComponent<RunCirclesNavMesh>();
    // A dozing patrol: a copy of the dormant thug with a walker of its own.
    GameObject& dozer =
        r.g.world->instantiate(sleeper, glm::vec3(0.f, 0.f, -4.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    dozer.addComponent<RunCirclesNavMesh>();
    // Lets the components added after the rig's first frame start up before the resting states are
    // checked.
    r.g.frames(1);
    ASSERT_FALSE(awake(sleeper));
    ASSERT_TRUE(awake(patrol));
    ASSERT_FALSE(awake(dozer));
    // Held by reference, so the later size checks read the player's live list and not a snapshot.
    const std::vector<Handle<GameObject>>& aim = r.g.component<PlayerScript>("Player").enemiesInSight;

    r.place("Player", {0.f, 0.f, 2.f});
    r.steps(3);
    EXPECT_TRUE(awake(sleeper));
    EXPECT_TRUE(r.enemy("Sleeper").enabled());
    EXPECT_TRUE(awake(patrol));
    EXPECT_FALSE(awake(dozer));
    ASSERT_EQ(aim.size(), 3u);  // patrols are aimed at all the same, each once
    r.steps(10);
    EXPECT_EQ(aim.size(), 3u);

    // Far outside the volume, so each of the three leaves it. Only the sleeper changes state
    // again; the patrols keep theirs, yet all of them drop off the aim list.
    r.place("Player", {0.f, 0.f, 60.f});
    r.steps(3);
    EXPECT_FALSE(awake(sleeper));
    EXPECT_FALSE(r.enemy("Sleeper").enabled());
    EXPECT_TRUE(awake(patrol));
    EXPECT_FALSE(awake(dozer));
    EXPECT_TRUE(aim.empty());
}

// Repeats the waking check on the shipped player and thug, to catch templates whose volume, tags
// or layers no longer match what the small fixture assumes.
TEST(PerceptionTest, TheShippedPlayersSightWakesAShippedThugAndAimsAtIt) {
    PerceptionRig r("PerceptionShipped.json");
    GameObject& thug = r.g.object("Thug");
    ASSERT_FALSE(awake(thug));
    r.place("Player", {0.f, 0.f, 20.f});
    r.steps(3);
    EXPECT_TRUE(awake(thug));
    const std::vector<Handle<GameObject>>& aim = r.g.component<PlayerScript>("Player").enemiesInSight;
    ASSERT_EQ(aim.size(), 1u);
    EXPECT_EQ(aim[0].get(), &thug);
    EXPECT_FALSE(r.enemy("Thug").playerDetected);  // out of its cone: woken, not alerted
    // A body of its own, so that the player's scripts do not hear all that the sight touches.
    const Rigidbody* sightBody = r.g.component<SphereCollider>("Player/SightVolume").attachedRigidbody();
    ASSERT_NE(sightBody, nullptr);
    EXPECT_EQ(&sightBody->gameObject(), &r.g.object("Player/SightVolume"));
}

// Leaving the sight volume normally puts the sleeper back to sleep. Here it is alerted first, and
// the same departure must leave it awake so that the hunt goes on.
TEST(PerceptionTest, AHuntingEnemyIsNotPutToSleep) {
    PerceptionRig r("PerceptionSight.json");
    r.place("Player", {0.f, 0.f, 2.f});
    r.steps(3);
    r.enemy("Sleeper").PlayerDetected();
    r.place("Player", {0.f, 0.f, 60.f});
    r.steps(3);
    EXPECT_TRUE(awake(r.g.object("Sleeper")));
}

// Stand-ins for the training target, the pedestrian pool and its walker, which the sight volume knows by
// their names, fields and operations alone.
class Training : public Behaviour {
    BC_COMPONENT(Training, Behaviour)
  public:
    bool hitobj = false;
};
// Records the nodes handed to Shoot and spawns nothing, so a test can check both which nodes
// arrived and how often.
class PedestrianManager : public Behaviour {
    BC_COMPONENT(PedestrianManager, Behaviour)
  public:
    std::vector<Handle<GameObject>> shot;
    void Shoot(GameObject* node) { shot.emplace_back(node); }
};
class PedestrianBehaviour : public Behaviour {
    BC_COMPONENT(PedestrianBehaviour, Behaviour)
  public:
    Handle<GameObject> ParentNode;
    Handle<GameObject> currentTargetNode;
};

struct Town : PerceptionRig {
    Town() : PerceptionRig("PerceptionSight.json", false) {
        g.registry.add<Training>().field<&Training::hitobj>("hitobj");
        g.registry.add<PedestrianManager>().op<&PedestrianManager::Shoot>("Shoot");
        g.registry.add<PedestrianBehaviour>()
            .field<&PedestrianBehaviour::ParentNode>("ParentNode")
            .field<&PedestrianBehaviour::currentTargetNode>("currentTargetNode");
        pool = &g.world->createObject("PedestrianManager").addComponent<PedestrianManager>();
    }
    // A small solid ball with a tag, 25 m along +Z (the player's sight reaches it from z = 22).
    GameObject& thing(const std::string& name, const char* tag, float x) {
        GameObject& o = g.world->createObject(name);
        o.setTag(tag);
        o.transform().setPosition({x, 1.f, 25.f});
        // The collider is what the sight volume touches; without it the tag would never be looked
        // at.
        o.addComponent<SphereCollider>().radius = 0.5f;
        return o;
    }
    GameObject& target(const std::string& name, float x, bool hitobj, int health) {
        GameObject& o = thing(name, "Target", x);
        o.addComponent<Training>().hitobj = hitobj;
        o.addComponent<HealthManager>().health = health;
        return o;
    }
    // Matches by object identity, so targets sharing a tag or a name are not confused.
    bool aimed(const GameObject& o) {
        for (const Handle<GameObject>& h : g.component<PlayerScript>("Player").enemiesInSight)
            if (h.get() == &o) return true;
        return false;
    }
    // Not owned: the component belongs to the world inside the rig.
    PedestrianManager* pool;
};

// Three targets enter together: two already hit, which are aimed at, and one not hit, which is
// not. On the way out, health decides which of the two is let go.
TEST(PerceptionTest, TrainingTargetsAreAimedAtWhenHitAndDroppedOnlyOnceDown) {
    Town t;
    GameObject& live = t.target("Live", -3.f, true, 5);
    GameObject& spent = t.target("Spent", 0.f, true, 5);
    GameObject& idle = t.target("Idle", 3.f, false, 5);
    t.g.frames(1);
    spdlog::set_level(spdlog::level::debug);
    // Drops lines captured earlier, so the count of "In" below covers only this entry into sight.
    Log::clearCaptured();
    t.place("Player", {0.f, 0.f, 22.f});
    t.steps(3);
    // The log level is global, so it is put back before the checks and does not leak into later
    // tests.
    spdlog::set_level(spdlog::level::info);
    EXPECT_TRUE(t.aimed(live));
    EXPECT_TRUE(t.aimed(spent));
    EXPECT_FALSE(t.aimed(idle));
    const std::vector<std::string> lines = Log::lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "In"), 1);

    // Changed while the target is still in sight, so that leaving finds one target down at -1 and
    // one still up at 5; only the first is dropped.
    spent.getComponent<HealthManager>()->health = -1;
    t.place("Player", {0.f, 0.f, 60.f});
    t.steps(3);
    EXPECT_TRUE(t.aimed(live));
    EXPECT_FALSE(t.aimed(spent));
}

TEST(PerceptionTest, PedestrianNodesGoToThePoolAndPedestriansBackToIt) {
    Town t;
    GameObject& node = t.thing("Node", "PedestrianNode", 0.f);
    GameObject& walker = t.thing("Walker", "Pedestrian", 3.f);
    auto& steps = walker.addComponent<PedestrianBehaviour>();
    // Both handles start out set, so finding them empty later shows that the release cleared them.
    steps.ParentNode = &node;
    steps.currentTargetNode = &node;
    t.g.frames(1);
    t.place("Player", {0.f, 0.f, 22.f});
    t.steps(3);
    ASSERT_EQ(t.pool->shot.size(), 1u);
    EXPECT_EQ(t.pool->shot[0].get(), &node);
    EXPECT_TRUE(walker.activeSelf());

    t.place("Player", {0.f, 0.f, 60.f});
    t.steps(3);
    EXPECT_FALSE(walker.activeSelf());
    EXPECT_FALSE(steps.ParentNode);
    EXPECT_FALSE(steps.currentTargetNode);
    // Still one: the node going out of sight must not be sent to the pool again.
    EXPECT_EQ(t.pool->shot.size(), 1u);
}

TEST(PerceptionTest, FaultsOfTheSceneAreReportedAndDoNothingAtRunTime) {
    PerceptionRig r("PerceptionFaults.json");
    const std::vector<std::string> faults = SceneFaults::in(*r.g.world);
    // Stops the test on a wrong count, because the checks below index the list. They also fix the
    // order of the faults, and rfind from position 0 makes each a test of how the text begins.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].rfind("Statue/Vision/Eye: PlayerDetected: parentEnemyObject \"Statue\"", 0), 0u)
        << faults[0];
    EXPECT_EQ(faults[1].rfind("Rack/LooseGun: WeaponScript: no EnemyAI_Alternate", 0), 0u) << faults[1];
    EXPECT_EQ(faults[2].rfind("Unarmed: RangedWeapons: the controller fights with a gun", 0), 0u)
        << faults[2];

    // The player stands in the statue's sight: it looks, and tells nobody.
    r.steps(10);
    EXPECT_TRUE(r.g.component<PlayerDetected>("Statue/Vision/Eye").castLine);
    EXPECT_TRUE(r.active("Statue/Vision"));

    WeaponScript& loose = r.g.component<WeaponScript>("Rack/LooseGun");
    GameObject& flash = r.g.world->createObject("Flash");
    flash.setActive(false);
    // The gun gets a real flash object, switched off, so a shot that went ahead without a
    // controller would show as the flash turning on.
    loose.muzzleFlash = &flash;
    loose.Fire();
    EXPECT_EQ(loose.controller(), nullptr);
    EXPECT_FALSE(flash.activeSelf());

    RangedWeapons& unarmed = r.g.component<RangedWeapons>("Unarmed");
    unarmed.Fire();
    // No routine may even start; one that started and then waited would be counted here.
    EXPECT_EQ(unarmed.runningRoutines("FireWeapon"), 0u);
}

}  // namespace
}  // namespace bc::test
