/*
 * Checks how a procedural figure picks its body and arms poses from the states of an animator, and
 * how it blends between them. Tests change animator parameters or play a state, advance the world
 * so the animation system acts on it, then call pose() with a time and read the chosen poses or
 * the head's height. Head height serves as a single measure of the whole figure, compared with
 * poses built directly by the rig.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/CharacterFigure.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

class CharacterFigureTest : public ::testing::Test {
  protected:
    // The body runs once all members are built, so the animation types are registered before any
    // test adds a component. The world and registry are declared first because the members below
    // take references to them.
    CharacterFigureTest() { registerAnimationTypes(registry); }
    TypeRegistry registry;
    World world;
    AnimatorGraphLibrary graphs{world, registry, BC_ASSETS};
    AnimationSystem animation{world};

    // An object with a figure and an animator playing `graph`.
    GameObject& character(const char* graph = "animators/Humanoid.json") {
        GameObject& o = world.createObject("Character");
        // The object stays inactive until its components are complete, so the graph path is
        // already set when activation reaches the animator.
        o.setActive(false);
        o.addComponent<Animator>().graph.path = graph;
        o.addComponent<CharacterFigure>();
        o.setActive(true);
        return o;
    }
    // Column 3 of a transform matrix holds the translation, so its y is the height of the head.
    static float headHeight(const FigureParts& p) { return p[FigurePart::Head][3].y; }
    // Builds the expected height straight from the rig, bypassing CharacterFigure and its
    // blending. It uses the reference height, so it compares only with figures of that height.
    static float headHeight(FigurePose body) {
        FigureParts p;
        FigureRig::build(FigureRig::pose(body, 0.f), FigureRig::kReferenceHeight, p);
        return headHeight(p);
    }
    double now() const { return world.time().time(); }
};

TEST_F(CharacterFigureTest, WithoutAnAnimatorItStandsIdle) {
    CharacterFigure& f = world.createObject("Statue").addComponent<CharacterFigure>();
    world.advance(0.5f);
    const FigureParts& p = f.pose(now());
    EXPECT_EQ(f.bodyPose(), FigurePose::Idle);
    EXPECT_EQ(f.armsPose(), FigurePose::Rest);
    FigureParts idle;
    // Uses the figure's own height, so the matrices can be compared for exact equality, part by
    // part.
    FigureRig::build(FigureRig::pose(FigurePose::Idle, 0.f), f.height, idle);
    for (std::size_t i = 0; i < kFigurePartCount; ++i)
        EXPECT_EQ(p.model[i], idle.model[i]) << i;
}

TEST_F(CharacterFigureTest, TheHumanoidsStatesChooseTheBodyAndArmsPoses) {
    GameObject& o = character();
    Animator& a = *o.getComponent<Animator>();
    CharacterFigure& f = *o.getComponent<CharacterFigure>();
    struct Step {
        const char* what;
        void (*set)(Animator&);
        FigurePose body, arms;
    };
    // The steps build on each other, and each sets only what changes. Aiming keeps Forward at 1,
    // so the body still runs while the arms aim, and leaving the ground changes the body but not
    // the arms.
    const Step steps[] = {
        {"at rest", [](Animator&) {}, FigurePose::Idle, FigurePose::Rest},
        {"forward", [](Animator& x) { x.setFloat("Forward", 0.3f); }, FigurePose::Walk, FigurePose::Rest},
        {"faster", [](Animator& x) { x.setFloat("Forward", 1.f); }, FigurePose::Run, FigurePose::Rest},
        {"aiming", [](Animator& x) { x.setBool("Aim", true); }, FigurePose::Run, FigurePose::Aim},
        {"off the ground", [](Animator& x) { x.setBool("OnGround", false); }, FigurePose::Fall,
         FigurePose::Aim},
        {"landed, stopped, crouched",
         [](Animator& x) {
             x.setBool("OnGround", true);
             x.setBool("Aim", false);
             x.setFloat("Forward", 0.f);
             x.setBool("Crouch", true);
         },
         FigurePose::Crouch, FigurePose::Rest},
        {"dead", [](Animator& x) { x.setBool("Dead", true); }, FigurePose::Lie, FigurePose::Rest},
    };
    for (const Step& s : steps) {
        s.set(a);
        // A full second gives the state transitions time to finish before the poses are read.
        world.advance(1.f);
        // The returned parts are not needed here; the call makes the figure look at its animator
        // before the two getters are read.
        f.pose(now());
        EXPECT_EQ(f.bodyPose(), s.body) << s.what;
        EXPECT_EQ(f.armsPose(), s.arms) << s.what;
    }
    // A punch shows while the arms layer plays it, then the arms rest again.
    a.setTrigger("Punch");
    // Dead is still set from the last step, so the punch also shows that the arms layer plays on
    // its own. At 0.1 seconds it is under way, and a second later it is over.
    world.advance(0.1f);
    f.pose(now());
    EXPECT_EQ(f.armsPose(), FigurePose::Punch);
    world.advance(1.f);
    f.pose(now());
    EXPECT_EQ(f.armsPose(), FigurePose::Rest);
}

TEST_F(CharacterFigureTest, TheAnimatorOfTheNearestParentPosesAChildFigure) {
    GameObject& root = world.createObject("Rider");
    root.setActive(false);
    root.addComponent<Animator>().graph.path = "animators/Humanoid.json";
    root.setActive(true);
    // The seat has no animator, so the search has to go past the direct parent to reach the
    // rider's.
    GameObject& mid = world.createObject("Seat");
    mid.transform().setParent(&root.transform());
    GameObject& body = world.createObject("Body");
    body.transform().setParent(&mid.transform());
    CharacterFigure& f = body.addComponent<CharacterFigure>();
    root.getComponent<Animator>()->setBool("Dead", true);
    world.advance(1.f);
    f.pose(now());
    EXPECT_EQ(f.bodyPose(), FigurePose::Lie);
    // Compares the built parts as well as the pose's name, so the figure must really have been
    // laid down.
    EXPECT_NEAR(headHeight(f.parts()), headHeight(FigurePose::Lie), 1e-4f);
}

TEST_F(CharacterFigureTest, ItsOwnListNamesAGraphsStatesBeforeTheKnownNames) {
    // Registers the graph under a path from memory, before the animator that refers to that path
    // becomes active.
    graphs.put("animators/Swimmer.json", R"({
      "layers": [{"name": "Base", "defaultState": "Sprint", "states": [
        {"name": "Sprint", "length": 1, "loop": true}, {"name": "Swim", "length": 1, "loop": true},
        {"name": "Dance", "length": 1, "loop": true}, {"name": "Idle", "length": 1, "loop": true}]}]})");
    GameObject& o = world.createObject("Swimmer");
    o.setActive(false);
    o.addComponent<Animator>().graph.path = "animators/Swimmer.json";
    CharacterFigure& f = o.addComponent<CharacterFigure>();
    // Swim is left out on purpose and must be found among the built-in names, while the entry for
    // Idle has to win over the built-in one.
    f.poses = {{"Sprint", FigurePose::Run}, {"Idle", FigurePose::Crouch}};
    o.setActive(true);
    Animator& a = *o.getComponent<Animator>();
    struct Case {
        const char* state;
        FigurePose body;
    };
    // "Dance" is nobody's name: the figure stands idle. "Idle" is the figure's own crouch.
    for (const Case& c : {Case{"Sprint", FigurePose::Run}, Case{"Swim", FigurePose::Swim},
                          Case{"Dance", FigurePose::Idle}, Case{"Idle", FigurePose::Crouch}}) {
        a.play(c.state);
        world.advance(0.1f);
        f.pose(now());
        EXPECT_EQ(f.bodyPose(), c.body) << c.state;
    }
    FigurePose p;
    // Aim is neither in this graph nor in the figure's list, so only the built-in names can
    // answer. For an unknown name the function returns false; standing idle is what the figure
    // falls back to afterwards.
    EXPECT_TRUE(f.poseFor(Animator::stateId("Aim"), p));
    EXPECT_EQ(p, FigurePose::Aim);
    EXPECT_FALSE(f.poseFor(Animator::stateId("Dance"), p));
}

TEST_F(CharacterFigureTest, AChangeOfPoseBlendsOverTheBlendTimeFromWhereTheFigureStands) {
    // States that stay until told: the animator jumps, the figure blends.
    graphs.put("animators/Plain.json", R"({"layers": [{"name": "Base", "states": [
        {"name": "Idle", "length": 1, "loop": true}, {"name": "Crouch", "length": 1, "loop": true}]}]})");
    GameObject& o = character("animators/Plain.json");
    Animator& a = *o.getComponent<Animator>();
    CharacterFigure& f = *o.getComponent<CharacterFigure>();
    f.blendTime = 0.4f;
    world.advance(0.5f);
    const float standing = headHeight(f.pose(now()));
    const float crouching = headHeight(FigurePose::Crouch);
    EXPECT_NEAR(standing, headHeight(FigurePose::Idle), 1e-4f);

    a.play("Crouch");
    // One short frame lets the animator act on play(). From t0 on, pose() is given times ahead of
    // the world's clock, so the blend can be sampled at chosen moments without advancing the
    // world.
    world.frame(1.f / 60.f);
    const double t0 = now();
    // The blend starts at the time of the first pose() call that sees the new state, so at that
    // moment the figure has not moved yet.
    EXPECT_NEAR(headHeight(f.pose(t0)), standing, 1e-4f) << "no snap on the frame of the change";
    EXPECT_EQ(f.bodyPose(), FigurePose::Crouch);
    // Half of the 0.4 second blend has passed, so the head must be clearly away from both ends.
    const float half = headHeight(f.pose(t0 + 0.2));
    EXPECT_LT(half, standing - 0.1f);
    EXPECT_GT(half, crouching + 0.15f);
    EXPECT_NEAR(headHeight(f.pose(t0 + 0.4)), crouching, 1e-4f);
    EXPECT_NEAR(headHeight(f.pose(t0 + 0.4)), crouching, 1e-4f) << "asked again at the same time";

    // Turned back halfway down: it rises from the height it reached.
    a.play("Idle");
    world.frame(1.f / 60.f);
    // The figure first sees Idle at t0 + 0.5, so this call starts the rise and still returns the
    // crouching height.
    EXPECT_NEAR(headHeight(f.pose(t0 + 0.5)), crouching, 1e-4f);
    a.play("Crouch");
    world.frame(1.f / 60.f);
    // The rise has run for 0.2 of its 0.4 seconds when Crouch is seen again, so the new blend
    // starts near the middle. The bound is the midpoint between crouching and standing plus a
    // small margin.
    const float down = headHeight(f.pose(t0 + 0.7));
    EXPECT_LT(down, crouching + 0.5f * (standing - crouching) + 0.05f);
    a.play("Idle");
    world.frame(1.f / 60.f);
    // The same time with a new target must give the same height, which shows that the blend starts
    // from the current pose and not from either full one.
    EXPECT_NEAR(headHeight(f.pose(t0 + 0.7)), down, 1e-4f);
    const float rising = headHeight(f.pose(t0 + 0.9));
    EXPECT_GT(rising, down + 0.05f);
    EXPECT_LT(rising, standing - 0.02f);

    // A blend time of 0 snaps.
    f.blendTime = 0.f;
    a.play("Crouch");
    world.frame(1.f / 60.f);
    // The rise begun at t0 + 0.7 would have lasted until t0 + 1.1, so the snap also has to cut off
    // a blend still in progress.
    EXPECT_NEAR(headHeight(f.pose(t0 + 1.0)), crouching, 1e-4f);
}

TEST_F(CharacterFigureTest, ACopyFollowsItsOwnAnimatorAndOneWhoseAnimatorWentStandsIdle) {
    GameObject& original = character();
    GameObject& copy = world.instantiate(original);
    // Set after the copy was made, so only the original dies. A copied figure that still looked at
    // the original's animator would lie down too.
    original.getComponent<Animator>()->setBool("Dead", true);
    world.advance(1.f);
    CharacterFigure& a = *original.getComponent<CharacterFigure>();
    CharacterFigure& b = *copy.getComponent<CharacterFigure>();
    a.pose(now());
    b.pose(now());
    EXPECT_EQ(a.bodyPose(), FigurePose::Lie);
    EXPECT_EQ(b.bodyPose(), FigurePose::Idle);

    // The figure has just been posed by this animator, so it must notice that the component is
    // gone rather than keep using it or hold its last pose.
    world.destroyImmediate(*original.getComponent<Animator>());
    world.advance(1.f);
    a.pose(now());
    EXPECT_EQ(a.bodyPose(), FigurePose::Idle);
}

}  // namespace
