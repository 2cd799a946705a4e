/*
 * Checks when behaviours attached to animator states are told of enter, update and exit, and in
 * what order. Recording behaviours write lines such as "a.enter A 0" to a journal, holding their
 * label, the call, the state and the layer index. Tests clear the journal after the setup frames
 * so that the comparison covers just the step of interest. Others check that animators do not
 * share behaviour instances and that a state behaviour placed on a scene object is removed.
 */
#include "AnimationFixture.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "tests/platform/device/CapturedLog.h"

namespace bc::test {
namespace {

using StateBehaviours = AnimationTest;
using Journal_ = std::vector<std::string>;

// Both states record every call, and the caller supplies the transition from A to B as a JSON
// object, with or without a blend duration.
std::string twoStates(const char* transition) {
    return std::string(R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"states": [
        {"name": "A", "length": 1, "loop": true, "behaviours": [{"type": "RecordingState", "fields": {"label": "a"}}],
         "transitions": [)") +
           transition + R"(]},
        {"name": "B", "length": 1, "loop": true, "behaviours": [{"type": "RecordingState", "fields": {"label": "b"}}]}]}]})";
}

TEST_F(StateBehaviours, AnInstantTransitionExitsThenEntersThenUpdates) {
    Animator& a = animated(twoStates(R"({"to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]})"));
    frames(2);
    // A state is updated in the same frame it is entered, so two frames give one enter and two
    // updates.
    EXPECT_EQ(journal(a), (Journal_{"a.enter A 0", "a.update A 0", "a.update A 0"}));
    journal(a).clear();
    a.setTrigger("Go");
    frames(1);
    // The old state gets no update in the frame that leaves it.
    EXPECT_EQ(journal(a), (Journal_{"a.exit A 0", "b.enter B 0", "b.update B 0"}));
}

// Entering B comes at the start of the blend and leaving A at its end, so in between both are
// active and updated, the old one first.
TEST_F(StateBehaviours, ABlendUpdatesBothStatesAndExitsTheOldOneAtItsEnd) {
    Animator& a = animated(
        twoStates(R"({"to": "B", "conditions": [{"parameter": "Go", "mode": "if"}], "duration": 0.05})"));
    frames(1);
    journal(a).clear();
    a.setTrigger("Go");
    frames(1);
    EXPECT_EQ(journal(a), (Journal_{"b.enter B 0", "a.update A 0", "b.update B 0"}));
    journal(a).clear();
    // At 1/60 s a frame, 0.05 s is three frames. The first two update both states; the third
    // completes the blend, so A exits without another update and B goes on alone.
    frames(3);  // 0.05 s of blend
    EXPECT_EQ(journal(a), (Journal_{"a.update A 0", "b.update B 0", "a.update A 0", "b.update B 0",
                                    "a.exit A 0", "b.update B 0"}));
}

TEST_F(StateBehaviours, PlayExitsWhatWasEnteredAndEntersTheNewState) {
    Animator& a = animated(
        twoStates(R"({"to": "B", "conditions": [{"parameter": "Go", "mode": "if"}], "duration": 1})"));
    // Called before the first frame, so A has not been entered and must not get an exit either.
    a.play("B");
    frames(1);
    EXPECT_EQ(journal(a), (Journal_{"b.enter B 0", "b.update B 0"})) << "the default state was never entered";
    journal(a).clear();
    a.play("A");
    frames(1);
    a.setTrigger("Go");
    frames(1);
    journal(a).clear();
    // The blend lasts 1 s, so it is still under way here. Both states exit before A is entered
    // afresh, although A was one of them.
    a.play("A");  // while A -> B blends, both were entered
    frames(1);
    EXPECT_EQ(journal(a), (Journal_{"a.exit A 0", "b.exit B 0", "a.enter A 0", "a.update A 0"}));
}

// Two animators use the same graph text, started four frames apart. The behaviour adds its step of
// 3 once per frame, so 6 frames give 18 and 2 frames give 6; a shared instance or counter would
// mix the two.
TEST_F(StateBehaviours, EachAnimatorPlaysItsOwnCopyWithTheDesignerValues) {
    const char* graph = R"({"parameters": [{"name": "Count", "type": "int"}], "layers": [{"states": [
        {"name": "S", "length": 1, "behaviours": [{"type": "CountingState", "fields": {"step": 3}}]}]}]})";
    Animator& first = animated(graph, "Counting", "First");
    frames(4);
    Animator& second = animated(graph, "Counting", "Second");
    frames(2);
    EXPECT_EQ(first.getInteger("Count"), 18);
    EXPECT_EQ(second.getInteger("Count"), 6);
}

TEST_F(StateBehaviours, LayersPassTheirIndex) {
    Animator& a = animated(R"({"layers": [
        {"states": [{"name": "Idle", "length": 1, "behaviours": [{"type": "RecordingState", "fields": {"label": "base", "quietUpdates": true}}]}]},
        {"states": [{"name": "Aim", "length": 1, "behaviours": [{"type": "RecordingState", "fields": {"label": "arms", "quietUpdates": true}}]}]}]})");
    frames(1);
    // The last number is the layer index, and the layers enter in the order the graph lists them.
    EXPECT_EQ(journal(a), (Journal_{"base.enter Idle 0", "arms.enter Aim 1"}));
}

// Loading succeeds, so the refusal is no load error: it shows as a log message and as the
// component being gone after one frame.
TEST_F(StateBehaviours, OnASceneObjectOneIsRefusedAndRemoved) {
    CapturedLog log;
    const ProjectSettings project;
    SceneLoader loader(world, registry, project, BC_FIXTURES "/animation");
    const LoadResult r = loader.loadSceneText(
        R"({"objects": [{"name": "Stray", "components": [{"type": "RecordingState"}]}]})",
        "scenes/Stray.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    frames(1);
    EXPECT_EQ(world.find("Stray")->getComponent<RecordingState>(), nullptr);
    EXPECT_TRUE(Log::contains("a state behaviour belongs to an animator graph state"));
}

}  // namespace
}  // namespace bc::test
