/*
 * Checks the cutscene pieces that run without a sequencer: an actor driven through its animator, a
 * camera moving by itself, and the validator's messages for incomplete cutscene data. The actor
 * tests share one animator graph registered in the fixture's constructor, and an actor's fields
 * are filled in while its object is inactive because enabling is what starts it. Poses and
 * parameters are then read after a fixed number of frames or game seconds, so the order of setting
 * up, activating and advancing time matters in each test. The validator test reads the world as
 * built and runs no frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/missions/CutSceneManager_New.h"
#include "game/missions/CutsceneCamera.h"
#include "game/missions/MyCutsceneScript.h"
#include "game/missions/PlayAnimationScript.h"
#include "game/missions/TriggerActionScript_Old.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/SceneFaults.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/missions/CutsceneRig.h"

namespace bc::test {
namespace {

// The names are case-sensitive keys that the tests read back, which is why "idle" and "stab" stay
// in lower case beside "Fall". There are no transitions, so setting a parameter moves the actor to
// no other state. Wave is listed second, so finding an actor in Wave shows that its `stateName`
// was played and not just the first state.
constexpr const char* kActorGraph = R"({"parameters": [
  {"name": "Cheering", "type": "bool"}, {"name": "idle", "type": "bool"}, {"name": "Carried", "type": "bool"},
  {"name": "Fall", "type": "bool"}, {"name": "Destroy", "type": "bool"}, {"name": "Smoking", "type": "bool"},
  {"name": "stab", "type": "bool"}, {"name": "Open", "type": "bool"}],
 "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true},
                                        {"name": "Wave", "length": 1, "loop": true}]}]})";

struct Actors : CutsceneRig {
    Actors() {
        // The graph has to be in the library before an actor is switched on, under the same path
        // that `actor` gives its Animator.
        g.world->service<AnimatorGraphLibrary>()->put("animators/CutsceneActorTest.json", kActorGraph);
        g.frames(1);
    }
    // An actor with the test graph, switched on: it plays `state` as it is enabled.
    PlayAnimationScript& actor(const std::string& name, const std::string& state = "Wave") {
        // Created inactive, so that the graph path, clip, state and trigger name are all in place
        // before `setActive(true)` enables the script.
        GameObject& o = inactive(name);
        Animator& a = o.addComponent<Animator>();
        a.graph.path = "animators/CutsceneActorTest.json";
        o.addComponent<AudioSource>().clip.path = "sounds/click.wav";
        PlayAnimationScript& s = o.addComponent<PlayAnimationScript>();
        s.stateName = state;
        // This is the parameter that the CAllAnimation case expects to be set: the script takes
        // the name from this field.
        s.triggerAnimation = "Open";
        o.setActive(true);
        g.frames(2);
        return s;
    }
    // Dereferences without a check, so it is meant for scripts made by `actor`, which adds the
    // Animator first.
    static Animator& anim(PlayAnimationScript& s) { return *s.gameObject().getComponent<Animator>(); }
};

// Table-driven: each row names an operation and the one parameter it must turn on. The parameter
// is read as false before the call, so a true afterwards comes from the operation.
TEST(CutsceneActor, EnablingPlaysItsStateAndEachOperationSetsItsParameter) {
    struct Case {
        const char* name;
        void (*act)(PlayAnimationScript&);
        const char* parameter;
    };
    const Case cases[] = {
        {"StartCheering", [](PlayAnimationScript& s) { s.StartCheering(); }, "Cheering"},
        {"CallIdle", [](PlayAnimationScript& s) { s.CallIdle(); }, "idle"},
        {"Fall without physics", [](PlayAnimationScript& s) { s.Fall(false); }, "Fall"},
        {"CAllAnimation", [](PlayAnimationScript& s) { s.CAllAnimation(true); }, "Open"},
        {"Destroy", [](PlayAnimationScript& s) { s.Destroy(); }, "Destroy"},
        {"Smoking", [](PlayAnimationScript& s) { s.Smoking(); }, "Smoking"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new world for each row, so that no parameter set by an earlier operation carries over.
        Actors r;
        PlayAnimationScript& s = r.actor("Actor");
        Animator& a = Actors::anim(s);
        EXPECT_TRUE(a.currentState(0).isName("Wave"));
        // Set by hand to see which operations clear it: CallIdle must turn "Carried" off, while
        // the other five must leave it on.
        a.setBool("Carried", true);
        EXPECT_FALSE(a.getBool(k.parameter));
        k.act(s);
        EXPECT_TRUE(a.getBool(k.parameter));
        EXPECT_EQ(a.getBool("Carried"), std::string(k.name) != "CallIdle");
    }
}

// The stab delay is bracketed: with 1 second asked for, the parameter is still off at 0.9 and on
// by 1.1.
TEST(CutsceneActor, DestroyPlaysItsSoundAndStabDeathWaitsItsDelay) {
    Actors r;
    PlayAnimationScript& s = r.actor("Actor");
    s.Destroy();
    EXPECT_TRUE(s.gameObject().getComponent<AudioSource>()->isPlaying());
    s.Stab_Death(1.f);
    r.g.seconds(0.9);
    EXPECT_FALSE(Actors::anim(s).getBool("stab"));
    r.g.seconds(0.2);
    EXPECT_TRUE(Actors::anim(s).getBool("stab"));
}

// With `isrigid` set, `Fall(false)` turns the limb's collider solid, frees its body and disables
// the animator in place of setting the "Fall" parameter. `Fall(true)` is the way back: collider a
// trigger, body kinematic, animator enabled.
TEST(CutsceneActor, FallingWithPhysicsLoosensTheBodyAndStandingUpGivesItBack) {
    Actors r;
    PlayAnimationScript& s = r.actor("Actor");
    s.isrigid = true;
    // A child of the actor, because the fall has to reach the bodies below the actor's own object.
    GameObject& limb = r.g.world->createObject("Limb", &s.transform());
    auto& box = limb.addComponent<BoxCollider>();
    auto& body = limb.addComponent<Rigidbody>();
    s.Fall(false);
    EXPECT_FALSE(box.isTrigger);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_FALSE(Actors::anim(s).enabled());
    EXPECT_FALSE(Actors::anim(s).getBool("Fall"));
    s.Fall(true);
    EXPECT_TRUE(box.isTrigger);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_TRUE(Actors::anim(s).enabled());
}

// The actor is placed 6 units short of the zone, then on it, then 10 beyond. `currentAreaOfBreak`
// must be empty, then the zone, then empty again, so leaving is tested as well as entering.
TEST(CutsceneActor, AnEscortedActorHandsTheConversationZoneItReachesToTheLevelManager) {
    Actors r;
    GameObject& zoneObject = r.g.world->createObject("Zone");
    zoneObject.transform().setPosition({0.f, 1.f, 10.f});
    zoneObject.addComponent<BoxCollider>().isTrigger = true;
    auto& zone = zoneObject.addComponent<TriggerActionScript_Old>();
    PlayAnimationScript& s = r.actor("Escort");
    s.gameObject().addComponent<BoxCollider>();
    // Kinematic, so gravity does not pull the actor away from the positions set by hand.
    s.gameObject().addComponent<Rigidbody>().isKinematic = true;
    s.transform().setPosition({0.f, 1.f, 4.f});
    // The contact comes from the physics, so a few frames must pass after each move before the
    // level manager is asked.
    r.g.frames(3);
    EXPECT_FALSE(r.gm().currentAreaOfBreak);
    s.transform().setPosition({0.f, 1.f, 10.f});
    r.g.frames(3);
    EXPECT_EQ(r.gm().currentAreaOfBreak.get(), &zone);
    s.transform().setPosition({0.f, 1.f, 20.f});
    r.g.frames(3);
    EXPECT_FALSE(r.gm().currentAreaOfBreak);
}

// Both moves last 4 seconds. The dolly goes from z -6 to -2 and is at -4 after 2 seconds. The
// orbit circles the subject at x 10 with radius 5: angle 0 puts it at z 5, and angle 90 at x 15, z
// 0, with the height of 2 kept.
TEST(CutsceneCamera, ADollyAndAnOrbitMoveOverTheShotsLengthFromEachEnable) {
    CutsceneRig r;
    r.g.frames(1);
    GameObject& subject = r.g.world->createObject("Subject");
    subject.transform().setPosition({10.f, 0.f, 0.f});
    GameObject& dollyObject = r.inactive("Dolly");
    auto& dolly = dollyObject.addComponent<CutsceneCamera>();
    dolly.from = {0.f, 2.f, -6.f};
    dolly.to = {0.f, 2.f, -2.f};
    dolly.duration = 4.f;
    GameObject& orbitObject = r.inactive("Orbit");
    auto& orbit = orbitObject.addComponent<CutsceneCamera>();
    orbit.move = CutsceneCamera::Move::Orbit;
    orbit.subject = &subject;
    orbit.radius = 5.f;
    orbit.height = 2.f;
    orbit.startAngle = 0.f;
    orbit.endAngle = 90.f;
    orbit.duration = 4.f;
    dollyObject.setActive(true);
    orbitObject.setActive(true);
    r.g.frames(1);
    EXPECT_NEAR(dollyObject.transform().position().z, -6.f, 0.05f);
    EXPECT_NEAR(orbitObject.transform().position().z, 5.f, 0.05f);
    r.g.seconds(2.0);
    EXPECT_NEAR(dollyObject.transform().position().z, -4.f, 0.1f) << "halfway, eased";
    // Now 4.5 seconds in, past the 4 second duration: both cameras must rest exactly on their end
    // poses and not run on.
    r.g.seconds(2.5);
    EXPECT_NEAR(dollyObject.transform().position().z, -2.f, 1e-3f);
    const glm::vec3 o = orbitObject.transform().position();
    EXPECT_NEAR(o.x, 15.f, 1e-3f);
    EXPECT_NEAR(o.y, 2.f, 1e-3f);
    EXPECT_NEAR(o.z, 0.f, 1e-3f);
    // The orbit camera looks at a point 1.2 above the subject's origin. A dot product over 0.999
    // allows it to be off by about 2.5 degrees.
    const glm::vec3 toSubject = glm::normalize(glm::vec3(10.f, 1.2f, 0.f) - o);
    EXPECT_GT(glm::dot(orbitObject.transform().forward(), toSubject), 0.999f);
    // Switching the object off and on must restart the move from `from`, since the same shot can
    // be shown again.
    dollyObject.setActive(false);
    dollyObject.setActive(true);
    r.g.frames(1);
    EXPECT_NEAR(dollyObject.transform().position().z, -6.f, 0.05f) << "the next showing starts over";
}

// Each object has one gap at most, so each expected message can be traced to one setting. Gate and
// Door are inactive, which shows that the validator looks at switched-off objects too.
TEST(CutsceneChecks, TheValidatorNamesCountsWithoutTheirEntries) {
    CutsceneRig r;
    CutSceneManager_New& empty = r.sequencer();
    empty.hasCutscene = true;
    // `hasCutscene` is not set here, yet the unset second entry must still be reported.
    auto& gap = r.g.world->createObject("Opening").addComponent<CutSceneManager_New>();
    gap.Intro_CutScenes = {Handle<GameObject>(&r.inactive("Shot")), Handle<GameObject>()};
    auto& shortList = r.inactive("Gate").addComponent<MyCutsceneScript>();
    // Two are announced and `TestTest` has two entries, so only the object list, with one, is
    // short.
    shortList.No_Of_Cutscenes = 2;
    shortList.My_TotalCutscenes = {Handle<GameObject>(&r.inactive("Scene"))};
    shortList.TestTest.resize(2);
    // Keeps the default count of 1 and has its one cutscene object, leaving only the missing
    // `TestTest` entry to report.
    auto& fewEntries = r.inactive("Door").addComponent<MyCutsceneScript>();
    fewEntries.My_TotalCutscenes = {Handle<GameObject>(&r.inactive("Scene2"))};
    // One object and one entry for a count of 1: this script must add no message.
    auto& fine = r.inactive("Fine").addComponent<MyCutsceneScript>();
    fine.My_TotalCutscenes = {Handle<GameObject>(&r.inactive("Scene3"))};
    fine.TestTest.resize(1);
    std::vector<std::string> faults;
    // Other faults of the fixture level are filtered out. Both class names contain "Cut", so the
    // messages under test pass the filter.
    for (const std::string& f : SceneFaults::in(*r.g.world))
        if (f.find("Cut") != std::string::npos) faults.push_back(f);
    // The comparison is exact, including the order, which follows the order in which the objects
    // were made.
    EXPECT_EQ(
        faults,
        (std::vector<std::string>{
            "Level/GameManager: CutSceneManager_New: hasCutscene is set but Intro_CutScenes is empty: the "
            "opening "
            "ends at once",
            "Opening: CutSceneManager_New: Intro_CutScenes[1] is not set: the opening ends there",
            "Gate: MyCutsceneScript: No_Of_Cutscenes is 2 but My_TotalCutscenes has 1: the cutscene ends at "
            "the first missing one",
            "Door: MyCutsceneScript: No_Of_Cutscenes is 1 but TestTest has 0 entries: the cutscene ends at "
            "the first missing one",
        }));
}

}  // namespace
}  // namespace bc::test
