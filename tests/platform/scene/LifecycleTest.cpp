/*
 * Checks the order and number of lifecycle calls as objects are built, switched on and off, and
 * destroyed. Recorders append each call to a journal owned by the test, and the test compares that
 * journal after stepping the world. Creation and enabling happen as soon as an object is live,
 * start waits for a frame, and an ordinary destroy takes effect at the end of one. Handles are
 * used where a test must ask whether something still exists.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace bc;
using bc::test::only;
using bc::test::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Drops entries by their ending, so frame calls do not clutter a comparison: with "update" in the
// list, "A.update" goes and "A.create" stays.
Journal without(const Journal& j, std::initializer_list<const char*> calls) {
    Journal out;
    for (const auto& e : j) {
        bool drop = false;
        for (const char* c : calls)
            drop |= e.ends_with(std::string(".") + c);
        if (!drop) out.push_back(e);
    }
    return out;
}

TEST(Lifecycle, CreatedObjectRunsCreateEnableThenStartBeforeFirstFrameCalls) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    w.createObject("A").addComponent<Recorder>(&j);
    EXPECT_EQ(j, (Journal{"A.create", "A.enable"}));
    // A frame of 0.02 s covers one physics step, hence the single A.step.
    w.frame(0.02f);
    EXPECT_EQ(j, (Journal{"A.create", "A.enable", "A.start", "A.step", "A.update", "A.late"}));
}

TEST(Lifecycle, SceneBuildCreatesAndEnablesEverythingBeforeAnyStart) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    w.beginBuild();
    auto& a = w.createObject("A");
    a.addComponent<Recorder>(&j);
    w.createObject("B", &a.transform()).addComponent<Recorder>(&j);
    w.createObject("C").addComponent<Recorder>(&j);
    EXPECT_TRUE(j.empty()) << "nothing runs while the scene is being built";
    EXPECT_EQ(w.find("B"), nullptr);
    w.endBuild();
    w.frame(1.f / 60.f);
    // Three creates, three enables and three starts make nine; the frame calls that follow are cut
    // off.
    const Journal head(j.begin(), j.begin() + 9);
    EXPECT_EQ(head, (Journal{"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable",
                             "A.start", "B.start", "C.start"}));
}

TEST(Lifecycle, DisabledBehaviourIsCreatedButNotEnabledOrStarted) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& o = w.createObject("A");
    // The build is opened so that r can be disabled before its callbacks run. On a live object
    // addComponent would have enabled it at once.
    w.beginBuild();
    auto& inner = w.createObject("Inner", &o.transform());
    auto& r = inner.addComponent<Recorder>(&j);
    r.setEnabled(false);
    w.endBuild();
    w.advance(0.1);
    EXPECT_EQ(j, (Journal{"Inner.create"}));
    r.setEnabled(true);
    w.frame(1.f / 60.f);
    EXPECT_EQ(without(j, {"step", "update", "late"}),
              (Journal{"Inner.create", "Inner.enable", "Inner.start"}));
}

TEST(Lifecycle, InactiveObjectIsNotCreatedUntilFirstActive) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& o = w.createObject("A");
    o.setActive(false);
    o.addComponent<Recorder>(&j);
    w.advance(0.1);
    EXPECT_TRUE(j.empty());
    o.setActive(true);
    EXPECT_EQ(j, (Journal{"A.create", "A.enable"}));
    o.setActive(false);
    // The second activation gives only an enable, since create already ran at the first.
    o.setActive(true);
    EXPECT_EQ(j, (Journal{"A.create", "A.enable", "A.disable", "A.enable"})) << "create runs once";
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& p = w.createObject("P");
    auto& c = w.createObject("C", &p.transform());
    c.addComponent<Recorder>(&j);
    auto& hidden = w.createObject("H", &p.transform());
    hidden.setActive(false);
    hidden.addComponent<Recorder>(&j);
    w.frame(1.f / 60.f);
    // Leaves only what the deactivation causes in the journal.
    j.clear();
    p.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    // Deactivating the parent does not touch the child's own flag, which is what lets the child
    // come back with it.
    EXPECT_TRUE(c.activeSelf());
    EXPECT_EQ(j, (Journal{"C.disable"}));
    w.frame(1.f / 60.f);
    EXPECT_EQ(j, (Journal{"C.disable"})) << "no frame calls while inactive";
    p.setActive(true);
    // H has its own flag off, so it gets no create or enable here.
    EXPECT_EQ(j, (Journal{"C.disable", "C.enable"})) << "an own-inactive child stays off";
    w.frame(1.f / 60.f);
    EXPECT_EQ(only(j, "start").size(), 0u) << "start ran once already";
}

TEST(Lifecycle, DestroyHappensAtEndOfFrameAndRunsDisableThenDestroyForTheSubtree) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& p = w.createObject("P");
    p.addComponent<Recorder>(&j);
    w.createObject("C", &p.transform()).addComponent<Recorder>(&j);
    w.frame(1.f / 60.f);
    j.clear();
    w.destroy(p);
    EXPECT_NE(w.find("P"), nullptr) << "still there until the end of the frame";
    w.frame(1.f / 60.f);
    // The whole subtree is disabled first, parent before child, and only then destroyed, so
    // P.destroy comes after C.disable.
    EXPECT_EQ(without(j, {"step", "update", "late"}),
              (Journal{"P.disable", "C.disable", "P.destroy", "C.destroy"}));
    EXPECT_EQ(w.find("P"), nullptr);
    EXPECT_EQ(w.find("C"), nullptr);
    EXPECT_EQ(w.objectCount(), 0u);
}

TEST(Lifecycle, NeverActiveObjectIsDestroyedWithoutCallbacks) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& o = w.createObject("A");
    o.setActive(false);
    o.addComponent<Recorder>(&j);
    // The recorder never got its create call, so it gets no disable or destroy either.
    w.destroyImmediate(o);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, DelayedDestroyWaitsGameTime) {
    World w;
    auto& o = w.createObject("A");
    Handle<GameObject> h(o);
    w.destroy(o, 1.f);
    // The delay is 1 s: at 0.9 the object is still there, at 1.1 it is gone.
    w.advance(0.9);
    EXPECT_TRUE(h);
    w.advance(0.2);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, ComponentDestroyedAloneLeavesTheObject) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& o = w.createObject("A");
    auto& r = o.addComponent<Recorder>(&j);
    Handle<Recorder> h(r);
    w.frame(1.f / 60.f);
    w.destroy(r);
    w.frame(1.f / 60.f);
    EXPECT_FALSE(h);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(only(j, "destroy").size(), 1u);
    EXPECT_EQ(w.find("A"), &o);
}

TEST(Lifecycle, ComponentAddedAtRunTimeJoinsTheFrameAfterItsStart) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& o = w.createObject("A");
    w.frame(1.f / 60.f);
    o.addComponent<Recorder>(&j);
    w.frame(1.f / 60.f);
    // Start and the first update fall in the same frame. Steps are filtered out because a frame of
    // 1/60 s is shorter than a physics step and need not contain one.
    EXPECT_EQ(without(j, {"step"}), (Journal{"A.create", "A.enable", "A.start", "A.update", "A.late"}));
}

TEST(Lifecycle, DisablingStopsFrameCallsOnly) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& r = w.createObject("A").addComponent<Recorder>(&j);
    w.frame(1.f / 60.f);
    j.clear();
    r.setEnabled(false);
    w.advance(0.1);
    EXPECT_EQ(j, (Journal{"A.disable"}));
    // A disabled behaviour is no longer among those called for update, so the count is zero rather
    // than one call that does nothing.
    EXPECT_EQ(w.dispatchCount(kOnUpdate), 0u);
}

// A behaviour that destroys another during its frame call: the victim's own call in that frame still
// happens or not, but nothing crashes and the victim is gone at the end of the frame.
class Killer : public Behaviour {
    BC_COMPONENT(Killer, Behaviour)
  public:
    Handle<GameObject> victim;
    bool immediate = false;
    void onUpdate() override {
        // The handle gives null once the victim is gone, so later frames do nothing.
        if (GameObject* v = victim.get()) {
            if (immediate)
                world().destroyImmediate(*v);
            else
                world().destroy(*v);
        }
    }
};

TEST(Lifecycle, DestroyingDuringDispatchIsSafe) {
    // Runs once with the victim removed at the end of the frame and once with it removed in the
    // middle of the update calls.
    for (bool immediate : {false, true}) {
        Journal j;
        World w;
        auto& k = w.createObject("K").addComponent<Killer>();
        auto& v = w.createObject("V");
        v.addComponent<Recorder>(&j);
        k.victim = v;
        k.immediate = immediate;
        w.frame(1.f / 60.f);
        EXPECT_FALSE(k.victim) << immediate;
        EXPECT_EQ(only(j, "destroy").size(), 1u);
        // More frames run with the victim gone, so a leftover entry for it in the update calls
        // would show up here.
        w.advance(0.1);
    }
}

TEST(Lifecycle, HandlesTestFalseAfterDestruction) {
    World w;
    auto& o = w.createObject("A");
    auto& r = o.addComponent<Recorder>();
    Handle<GameObject> ho(o);
    Handle<Recorder> hr(r);
    Handle<Transform> ht(o.transform());
    Handle<GameObject> copy = ho;
    EXPECT_TRUE(ho && hr && ht && copy);
    EXPECT_EQ(hr.get(), &r);
    w.destroy(o);
    w.frame(1.f / 60.f);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    // The transform goes with its object, so a handle to it turns false as well.
    EXPECT_FALSE(ht);
    EXPECT_FALSE(copy);
    EXPECT_EQ(hr.get(), nullptr);
    // Two handles to the same dead object still compare as the same, though both now give null.
    EXPECT_TRUE(copy.sameAs(ho));
}

TEST(Lifecycle, KeptObjectsSurviveSceneUnload) {
    Journal j;  // outlives the world, which writes to it as it goes
    World w;
    auto& keep = w.createObject("Keep");
    w.createObject("KeepChild", &keep.transform());
    w.keepAcrossLoads(keep);
    w.createObject("Level").addComponent<Recorder>(&j);
    w.unloadScene();
    EXPECT_NE(w.find("Keep"), nullptr);
    // The child was not marked itself; it stays because its parent was.
    EXPECT_NE(w.find("Keep/KeepChild"), nullptr);
    EXPECT_EQ(w.find("Level"), nullptr);
    EXPECT_EQ(j.back(), "Level.destroy");
}

TEST(Lifecycle, WorldTeardownDestroysEverything) {
    Journal j;
    {
        // The inner scope ends the world while the journal is still alive, so the calls made
        // during teardown can be read.
        World w;
        w.createObject("A").addComponent<Recorder>(&j);
    }
    // No frame ran, so there is no start, yet disable still comes before destroy.
    EXPECT_EQ(j, (Journal{"A.create", "A.enable", "A.disable", "A.destroy"}));
}

}  // namespace
