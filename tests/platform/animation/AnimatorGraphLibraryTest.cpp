/*
 * Checks how loaded graphs are kept and shared, and the ways an animator comes to play one: a path
 * set in code, a scene file, a copy of an object, or a system made after the animator. The library
 * keeps a graph under its path, so animators with the same path hold the same pointer, while
 * parameters, speed and current state belong to each animator. Several tests set the path on an
 * inactive object and activate it afterwards, so that the graph is bound from the start.
 */
#include <filesystem>
#include <fstream>

#include "AnimationFixture.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"

namespace bc::test {
namespace {

using AnimatorGraphLibraryTest = AnimationTest;

TEST_F(AnimatorGraphLibraryTest, AFileIsReadOnceAndSharedByPath) {
    // A copy in a folder of our own, so that changing it after the first read shows whether it is read again.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("bc-animation-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Both calls accept what is already there: an existing folder is no error, and an existing
    // copy is overwritten.
    std::filesystem::create_directories(root / "animators");
    std::filesystem::copy_file(BC_FIXTURES "/animation/animators/Walker.json", root / "animators/Walker.json",
                               std::filesystem::copy_options::overwrite_existing);
    AnimatorGraphLibrary own(world, registry, root);
    const auto first = own.get("animators/Walker.json");
    ASSERT_NE(first, nullptr) << describe(own.errors("animators/Walker.json"));
    // Opening for output empties the file, and the temporary stream is closed at the end of this
    // statement. The bad text is on disk before the library is asked again, so a second read would
    // fail.
    std::ofstream(root / "animators/Walker.json") << "not json";
    EXPECT_EQ(own.get("animators/Walker.json"), first);
    // The path is normalised before the lookup. Otherwise this spelling would make a second entry
    // and read the spoiled file.
    EXPECT_EQ(own.get("animators/../animators/Walker.json"), first) << "one path, however it is spelled";
    EXPECT_EQ(own.size(), 1u);
    EXPECT_FALSE(own.validate("animators/Walker.json").empty()) << "validate reads the file as it is now";
    std::filesystem::remove_all(root);
}

TEST_F(AnimatorGraphLibraryTest, AnimatorsOfOneGraphShareIt) {
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B");
    for (GameObject* o : {&a, &b}) {
        o->setActive(false);
        o->addComponent<Animator>().graph.path = "animators/Walker.json";
        o->setActive(true);
    }
    // Checked first, because two null pointers would pass the comparison below.
    ASSERT_NE(a.getComponent<Animator>()->boundGraph(), nullptr);
    EXPECT_EQ(a.getComponent<Animator>()->boundGraph(), b.getComponent<Animator>()->boundGraph());
    EXPECT_EQ(library.size(), 1u);
}

TEST_F(AnimatorGraphLibraryTest, ASceneFileSetsUpAnAnimatorThatPlaysItsGraph) {
    const ProjectSettings project;
    SceneLoader loader(world, registry, project, BC_FIXTURES "/animation");
    const LoadResult r = loader.loadSceneText(R"({"objects": [{"name": "Walker", "components": [
        {"type": "Journal"}, {"type": "EventProbe"},
        {"type": "Animator", "fields": {"graph": "animators/Walker.json", "speed": 2, "applyRootMotion": true}}]}]})",
                                              "scenes/Walkers.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    Animator& a = *world.find("Walker")->getComponent<Animator>();
    EXPECT_FLOAT_EQ(a.speed, 2.f);
    EXPECT_TRUE(a.applyRootMotion);
    static const int kSpeed = Animator::parameterId("Speed");
    a.setFloat(kSpeed, 1.f);
    world.advance(0.1);
    EXPECT_TRUE(a.currentState(0).isName("Walk"));
    // 0.5 s at speed 2 is 1 s of clip time. The journal is compared whole, so an extra or a
    // different event would fail as well.
    world.advance(0.5);  // one play of Walk at speed 2: two footsteps
    EXPECT_EQ(journal(a), (std::vector<std::string>{"Footstep", "Footstep"}));
}

TEST_F(AnimatorGraphLibraryTest, EventListsReachTheAnimatorsOperations) {
    library.get("animators/Walker.json");
    GameObject& o = world.createObject("Hero");
    o.setActive(false);
    Animator& a = o.addComponent<Animator>();
    a.graph.path = "animators/Walker.json";
    o.setActive(true);
    const ComponentType& t = Animator::staticType();
    struct Case {
        const char* op;
        Argument arg;
    };
    const Case cases[] = {{"SetTrigger", Argument::of("Jump")},
                          {"ResetTrigger", Argument::of("Jump")},
                          {"SetTrigger", Argument::of("Jump")},
                          {"SetSpeed", Argument::of(0.5f)},
                          {"Play", Argument::of("Walk")}};
    // Mirrors what the trigger should hold. SetSpeed and Play leave it alone, so it stays true
    // from the third row on.
    bool jump = false;
    for (const Case& c : cases) {
        const Operation* op = t.findOperation(c.op);
        ASSERT_NE(op, nullptr) << c.op;
        op->invoke(a, *op, c.arg);
        if (std::string_view(c.op) == "SetTrigger") jump = true;
        if (std::string_view(c.op) == "ResetTrigger") jump = false;
        EXPECT_EQ(a.getBool("Jump"), jump) << c.op;
    }
    EXPECT_FLOAT_EQ(a.speed, 0.5f);
    // One pass handles both requests: Play enters Walk, then the trigger takes the transition to
    // Jump. Taking it uses the trigger up, so it reads false afterwards.
    frames(1);
    EXPECT_TRUE(a.currentState(0).isName("Jump")) << "Play applied first, then the trigger's any-state transition";
    EXPECT_FALSE(a.getBool("Jump"));
}

TEST_F(AnimatorGraphLibraryTest, ACopyHasTheGraphAndStartsAfresh) {
    Animator& a = animated(R"({"parameters": [{"name": "Speed", "type": "float"}],
        "layers": [{"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1, "loop": true}]}]})");
    a.speed = 1.5f;
    a.setFloat("Speed", 4.f);
    a.play("Run");
    frames(5);
    // The copy takes over the graph and the speed field, but not the run-time data: the parameter
    // is back at 0 and the state at Idle, the first in its layer.
    GameObject& copy = world.instantiate(a.gameObject());
    Animator& c = *copy.getComponent<Animator>();
    EXPECT_EQ(c.boundGraph(), a.boundGraph());
    EXPECT_FLOAT_EQ(c.speed, 1.5f);
    EXPECT_FLOAT_EQ(c.getFloat("Speed"), 0.f);
    EXPECT_TRUE(c.currentState(0).isName("Idle"));
    // One frame at speed 1.5 on a 1 s clip gives 1/60 * 1.5 = 0.025, counted from zero and not
    // from the time the original had reached.
    frames(1);
    EXPECT_NEAR(c.currentState(0).normalizedTime, 1.5 / 60.0, 1e-5);
    EXPECT_TRUE(a.currentState(0).isName("Run"));
}

TEST_F(AnimatorGraphLibraryTest, ASystemMadeLaterPicksUpLiveAnimatorsAndOneGoneLeavesThemStill) {
    // A world apart from the fixture's, so that the fixture's system does not drive this animator.
    World w;
    AnimatorGraphLibrary lib(w, registry, BC_FIXTURES "/animation");
    GameObject& o = w.createObject("Hero");
    o.setActive(false);
    Animator& a = o.addComponent<Animator>();
    a.graph.path = "animators/Walker.json";
    o.setActive(true);
    {
        // The animator is active before the system exists, so the system has to find it on
        // construction.
        AnimationSystem late(w);
        EXPECT_EQ(late.animatorCount(), 1u);
        w.advance(0.5);
        EXPECT_NEAR(a.currentState(0).normalizedTime, 0.25, 1e-3);
    }
    w.advance(0.5);
    EXPECT_NEAR(a.currentState(0).normalizedTime, 0.25, 1e-3) << "no system, no pass";
    // Disabling, enabling and destroying happen with no system left, and must not reach for the
    // one that went at the end of the block.
    a.setEnabled(false);
    a.setEnabled(true);
    w.destroyImmediate(o);
}

}  // namespace
}  // namespace bc::test
