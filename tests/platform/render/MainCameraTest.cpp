/*
 * Checks which camera of a world counts as the main one, in what order the cameras are listed, how
 * the callbacks around a camera's rendering run, and how an image effect keeps its parameters. The
 * camera tests change tags, activation, enabled flags or lifetimes and then ask again, so an
 * answer remembered from before a change would fail them.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

WorldSettings withCameraTags() {
    WorldSettings s;
    // The tags that the tests hand to setTag are declared here; a World with default settings has
    // no MainCamera tag.
    s.tags = {"MainCamera", "Player"};
    return s;
}

// The tag is set before the camera is added, so the camera finds it in place from the start. A
// null tag leaves the object untagged.
Camera& cameraOn(World& w, const char* name, const char* tag = nullptr, Transform* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    if (tag) o.setTag(tag);
    return o.addComponent<Camera>();
}

std::vector<std::string> names(const std::vector<Camera*>& cams) {
    std::vector<std::string> out;
    for (const Camera* c : cams)
        out.push_back(c->gameObject().name());
    return out;
}

}  // namespace

TEST(MainCamera, FollowsTheTagActivationAndEnabledFlag) {
    World w(withCameraTags());
    EXPECT_EQ(Camera::main(w), nullptr) << "no cameras at all";
    Camera& minimap = cameraOn(w, "Minimap");
    EXPECT_EQ(Camera::main(w), nullptr) << "an untagged camera is not the main one";
    Camera& first = cameraOn(w, "First", "MainCamera");
    Camera& second = cameraOn(w, "Second", "MainCamera");
    EXPECT_EQ(Camera::main(w), &first);

    struct Step {
        const char* what;
        std::function<void()> change;
        Camera* expected;
    };
    // The steps build on each other, so their order matters. Among tagged, live cameras the one
    // enabled earliest wins: First loses its place by being switched off and on, while the
    // minimap, enabled before the others, wins as soon as it is tagged. At the end First is still
    // tagged Player, so nothing is left. No step touches an object that an earlier one destroyed.
    const Step steps[] = {
        {"the first one's object deactivated", [&] { first.gameObject().setActive(false); }, &second},
        {"the first one back: enabled after the second", [&] { first.gameObject().setActive(true); },
         &second},
        {"the second one disabled", [&] { second.setEnabled(false); }, &first},
        {"the first one retagged", [&] { first.gameObject().setTag("Player"); }, nullptr},
        {"the second one enabled again", [&] { second.setEnabled(true); }, &second},
        {"the minimap tagged", [&] { minimap.gameObject().setTag("MainCamera"); }, &minimap},
        {"the minimap destroyed", [&] { w.destroyImmediate(minimap.gameObject()); }, &second},
        {"the second one's camera removed", [&] { w.destroyImmediate(second); }, nullptr},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(Camera::main(w), s.expected) << s.what;
    }
}

TEST(MainCamera, NoticesItsObjectGoingAtTheEndOfTheFrame) {
    World w(withCameraTags());
    Camera& c = cameraOn(w, "Camera", "MainCamera");
    ASSERT_EQ(Camera::main(w), &c);
    // Unlike destroyImmediate, this takes effect only when the frame ends, so a frame has to run
    // before the camera is gone.
    w.destroy(c.gameObject());
    w.frame(1.f / 60.f);
    EXPECT_EQ(Camera::main(w), nullptr);
    EXPECT_TRUE(Camera::allCameras(w).empty());
}

TEST(MainCamera, CameraUnderAnInactiveParentIsNotMain) {
    World w(withCameraTags());
    GameObject& rig = w.createObject("Rig");
    Camera& c = cameraOn(w, "Camera", "MainCamera", &rig.transform());
    // The camera's own object and flag are left alone; the inactive parent is enough to rule it
    // out, and reactivating the parent brings it back.
    rig.setActive(false);
    EXPECT_EQ(Camera::main(w), nullptr);
    rig.setActive(true);
    EXPECT_EQ(Camera::main(w), &c);
}

TEST(MainCamera, ProjectWithoutTheTagHasNoMainCamera) {
    World w;
    cameraOn(w, "Camera");
    EXPECT_EQ(Camera::main(w), nullptr);
    // Having no main camera does not keep a camera out of the full list.
    EXPECT_EQ(Camera::allCameras(w).size(), 1u);
}

TEST(AllCameras, ByDepthThenEnableOrderAndOnlyLiveOnes) {
    World w(withCameraTags());
    Camera& world = cameraOn(w, "World", "MainCamera");
    Camera& map = cameraOn(w, "Map");
    Camera& ui = cameraOn(w, "Ui");
    Camera& off = cameraOn(w, "Off");
    // Lower depths come first, and World and Ui tie at 0, so the order in which they were enabled
    // decides. Off has the lowest depth and would lead the list if disabled cameras were not left
    // out.
    world.depth = 0;
    map.depth = -1;
    ui.depth = 0;
    off.depth = -5;
    off.setEnabled(false);
    EXPECT_EQ(names(Camera::allCameras(w)), (std::vector<std::string>{"Map", "World", "Ui"}));
    map.depth = 10;  // depth is read when asked
    std::vector<Camera*> reused;
    Camera::allCameras(w, reused);
    EXPECT_EQ(names(reused), (std::vector<std::string>{"World", "Ui", "Map"}));
}

TEST(AllCameras, ATemplateCopyIsACameraOfItsOwn) {
    World w(withCameraTags());
    Camera& original = cameraOn(w, "Camera", "MainCamera");
    int calls = 0;
    original.beforeRender().add([&](Camera&) { ++calls; });
    GameObject& copy = w.instantiate(original.gameObject());
    Camera* copied = copy.getComponent<Camera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Camera::allCameras(w).size(), 2u);
    EXPECT_EQ(copied->beforeRender().size(), 0u) << "callbacks stay with the camera they were added to";
    copied->runBeforeRender();
    EXPECT_EQ(calls, 0);
    // The copy took over the tag, so it becomes the main camera once the original is gone.
    w.destroyImmediate(original.gameObject());
    EXPECT_EQ(Camera::main(w), copied);
}

TEST(RenderCallbacks, RunInOrderAndSurviveChangesAndFailures) {
    World w;
    Camera& c = cameraOn(w, "Camera");
    std::vector<std::string> log;
    RenderCallbackList& before = c.beforeRender();
    // Declared ahead of the callbacks because the first one captures it by reference; it gets its
    // real value only when the second callback is added, before anything runs.
    RenderCallbackList::Id second = 0;
    before.add([&](Camera& cam) {
        log.push_back("first:" + cam.gameObject().name());
        before.remove(second);                                 // removal takes effect at once
        before.add([&](Camera&) { log.push_back("added"); });  // waits for the next run
    });
    second = before.add([&](Camera&) { log.push_back("second"); });
    // An exception from one callback must neither leave runBeforeRender nor keep the later
    // callbacks from running.
    before.add([](Camera&) { throw std::runtime_error("effect failed"); });
    before.add([&](Camera&) { log.push_back("after the failure"); });
    c.runBeforeRender();
    EXPECT_EQ(log, (std::vector<std::string>{"first:Camera", "after the failure"}));
    log.clear();
    // The callback added during the first run now gets its turn. The first callback adds another
    // one in this run too, but that waits for a third, so "added" appears once. Removing the same
    // id again does nothing.
    c.runBeforeRender();
    EXPECT_EQ(log, (std::vector<std::string>{"first:Camera", "after the failure", "added"}));
    EXPECT_FALSE(before.remove(second)) << "already gone";
    EXPECT_TRUE(c.afterRender().size() == 0u);
}

TEST(ImageEffect, ParametersByIndexLookedUpOnce) {
    ImageEffect fx;
    // Without a material the effect is not active; naming one is enough to change that.
    EXPECT_FALSE(fx.active());
    fx.material = "Blur";
    const int radius = fx.addParameter("radius", 2.f);
    const int strength = fx.addParameter("strength");
    // The value passed with the repeated name is dropped as well: radius still reads 2 further
    // down, not 9.
    EXPECT_EQ(fx.addParameter("radius", 9.f), radius) << "adding a name twice finds the first";
    EXPECT_EQ(fx.parameterIndex("strength"), strength);
    EXPECT_EQ(fx.parameterIndex("missing"), -1);
    fx.setParameter(strength, 0.75f);
    // Indices out of range are ignored. As -1 is also what parameterIndex gives for an unknown
    // name, its result can be passed on without a check.
    fx.setParameter(-1, 5.f);
    fx.setParameter(99, 5.f);
    EXPECT_TRUE(fx.active());
    EXPECT_FLOAT_EQ(fx.parameter(radius), 2.f);
    EXPECT_FLOAT_EQ(fx.parameter(strength), 0.75f);
    EXPECT_FLOAT_EQ(fx.parameter(99, -1.f), -1.f);
}
