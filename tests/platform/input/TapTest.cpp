/*
 * Checks the way from a pointer going down to onTap on the object beneath it. The fixture sets up
 * a world with physics, input, a tagged main camera and colliders that carry listeners, and each
 * listener writes to a shared journal. A test turns a world position into a screen point, taps
 * there and compares the journal, which shows both who heard the tap and in what order. Other
 * tests take away one thing a tap needs, such as a free pointer, a camera, the physics or a
 * visible layer.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TapDispatcher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

using Journal = std::vector<std::string>;

// Writes "<object>.<name>" for each tap it hears.
class TapListener : public Behaviour {
    BC_COMPONENT(TapListener, Behaviour)
  public:
    TapListener() = default;
    TapListener(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    void onTap() override {
        // Written before the callback runs, so a listener that throws still leaves its entry.
        journal->push_back(gameObject().name() + "." + name);
        if (then) then();
    }
    Journal* journal = nullptr;
    std::string name;
    std::function<void()> then;
};

// A behaviour that does not listen: it must not stand in the way.
class Bystander : public Behaviour {
    BC_COMPONENT(Bystander, Behaviour)
};

// Claims every new pointer in its update, as a UI drawn by behaviours would.
class Claimer : public Behaviour {
    BC_COMPONENT(Claimer, Behaviour)
  public:
    void onUpdate() override {
        // Runs during the behaviours' update, later in the frame than the input phase in which the
        // pointer arrived.
        if (Input* in = world().service<Input>()) in->consumePointer();
    }
};

// The tag and layer names the tests use are declared here, as setTag and layerId work with names.
WorldSettings settings() {
    WorldSettings s;
    s.tags = {"MainCamera"};
    s.layers[0] = "Default";
    s.layers[9] = "Hidden";
    return s;
}

// A camera at z = -10 looking along +Z at two crates (x = 0 and x = 3), a wall behind them at z = 5.
class TapTest : public ::testing::Test {
  protected:
    // Order matters: the world is built first because physics and input are constructed on it, and
    // being destroyed in reverse order they go before it does.
    World world{settings()};
    PhysicsWorld physics{world, nullptr};
    Input input{world};
    ScriptedInput& script = input.addSource<ScriptedInput>();
    Journal heard;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        crate("Left", {0, 0, 0});
        crate("Right", {3, 0, 0});
        crate("Wall", {0, 0, 5}, {20, 20, 1});
    }

    // The size is the full edge length: a default crate at x = 0 reaches from -0.5 to 0.5, and the
    // wall from -10 to 10.
    GameObject& crate(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.f)) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        o.addComponent<TapListener>(&heard, "tap");
        return o;
    }
    // Uses the input service's screen size, the same one that pointer positions refer to, so the
    // point lands where the camera would show it.
    glm::vec2 screenPointOf(glm::vec3 world) const {
        const glm::vec3 p = camera->worldToScreenPoint(world, static_cast<float>(input.screenWidth()),
                                                       static_cast<float>(input.screenHeight()));
        return {p.x, p.y};
    }
    std::int64_t next() const { return world.time().framesBegun() + 1; }
    void frame() { world.frame(1.f / 60.f); }
    void tapAt(glm::vec2 p, int pointer = 1) {
        // Both events are timed before any frame runs: down in the next frame, up in the one
        // after. The two frame() calls below then play them, leaving the pointer up for the next
        // tap.
        script.pointerDown(pointer, p, next()).pointerUp(pointer, p, next() + 1);
        frame();
        frame();
    }
};

TEST_F(TapTest, ReachesTheListenersOfTheObjectUnderThePointer) {
    struct Case {
        const char* name;
        glm::vec3 aim;
        Journal expected;
    } const cases[] = {
        {"the left crate", {0, 0, 0}, {"Left.tap"}},
        {"the right crate", {3, 0, 0}, {"Right.tap"}},
        {"the wall between them", {1.5f, 0, 0}, {"Wall.tap"}},
        {"the sky above the wall", {0, 40, 5}, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        tapAt(screenPointOf(c.aim));
        EXPECT_EQ(heard, c.expected) << c.name;
    }
}

TEST_F(TapTest, EveryLiveListenerOnTheObjectHearsItOnceOnTheDownFrameOnly) {
    GameObject& left = *world.find("Left");
    left.addComponent<Bystander>();
    left.addComponent<TapListener>(&heard, "second");
    // A disabled listener is passed over, although its object is hit and its neighbours are
    // called.
    left.addComponent<TapListener>(&heard, "off").setEnabled(false);
    // Pressed and never released, so the frames after the first test holding and not a new tap.
    script.pointerDown(Input::kMousePointer, screenPointOf({0, 0, 0}), next());
    frame();
    // The expected order is the one in which the components were added.
    EXPECT_EQ(heard, (Journal{"Left.tap", "Left.second"}));
    frame();
    frame();
    EXPECT_EQ(heard.size(), 2u) << "held down, it does not tap again";
}

TEST_F(TapTest, NotWhenTheUiTookThePointer) {
    struct Case {
        const char* name;
        std::function<void(Input&)> ui;  // what the UI does in its input hook this frame
        bool tapped;
    } const cases[] = {
        {"the UI took it", [](Input& in) { in.consumePointer(1); }, false},
        {"the UI took every new pointer", [](Input& in) { in.consumePointer(); }, false},
        {"the UI took another pointer", [](Input& in) { in.consumePointer(2); }, true},
        {"the UI let it through", [](Input&) {}, true},
    };
    std::function<void(Input&)> ui;
    // The hook is added once and calls whatever ui currently holds, so each case can swap its
    // behaviour without adding further hooks to the world.
    world.addHook(FramePhase::Input, [&](World&) {
        if (ui) ui(input);
    });
    for (const Case& c : cases) {
        heard.clear();
        ui = c.ui;
        // Goes down in the same frame as the tap below, so claiming every new pointer and claiming
        // pointer 2 alone are different things.
        script.pointerDown(2, {5, 5}, next());  // a second finger, elsewhere
        tapAt(screenPointOf({0, 0, 0}));
        ui = nullptr;
        // The second finger is lifted before the next case, which needs it to go down anew.
        script.pointerUp(2, {5, 5}, next());
        frame();
        EXPECT_EQ(heard == Journal{"Left.tap"}, c.tapped) << c.name;
        // Together with the line above this allows two outcomes only, exactly one tap on Left or
        // silence; any other journal fails.
        EXPECT_EQ(heard.empty(), !c.tapped) << c.name;
    }
}

TEST_F(TapTest, UiThatClaimsThePointerInItsUpdateAlsoStopsTheTap) {
    world.createObject("Canvas").addComponent<Claimer>();
    // No tap may be heard, so the decision has to wait until the behaviours' updates have had
    // their chance to claim the pointer.
    tapAt(screenPointOf({0, 0, 0}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(TapTest, NothingHappensWithoutAMainCamera) {
    struct Case {
        const char* name;
        std::function<void(Camera&)> change;
    } const cases[] = {
        {"camera disabled", [](Camera& c) { c.setEnabled(false); }},
        {"camera untagged", [](Camera& c) { c.gameObject().setTag("Untagged"); }},
        {"camera destroyed", [](Camera& c) { c.world().destroyImmediate(c.gameObject()); }},
    };
    // Each case builds its own world, since disabling, untagging or destroying the camera would
    // carry over to the next.
    for (const Case& c : cases) {
        World w{settings()};
        PhysicsWorld p{w, nullptr};
        Input in{w};
        auto& s = in.addSource<ScriptedInput>();
        GameObject& cam = w.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        Journal j;
        GameObject& target = w.createObject("Target");
        target.addComponent<BoxCollider>();
        target.addComponent<TapListener>(&j, "tap");
        // The change is made once the camera is complete and before the first frame, so a tap
        // never sees it working.
        c.change(cam.addComponent<Camera>());
        s.pointerDown(1, {640, 360}, 1);
        w.frame(1.f / 60.f);
        EXPECT_TRUE(j.empty()) << c.name;
    }
}

TEST_F(TapTest, NothingHappensWithoutThePhysics) {
    World w{settings()};
    Input in{w};
    auto& s = in.addSource<ScriptedInput>();
    GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    Journal j;
    w.createObject("Target").addComponent<TapListener>(&j, "tap");
    s.pointerDown(1, {640, 360}, 1);
    w.frame(1.f / 60.f);
    EXPECT_TRUE(j.empty());
    // Asked directly, the dispatcher returns false for a tap that reaches nobody, and does not
    // fail for want of physics.
    EXPECT_FALSE(in.taps().tap(Pointer{}, 1280, 720));
}

TEST_F(TapTest, OnlyTheCameraLayersCount) {
    world.find("Left")->setLayer(world.layerId("Hidden"));
    // Clears the Hidden bit and keeps all others. With the layer at index 9, the mask is ~(1 <<
    // 9).
    camera->cullingMask = ~(1 << world.layerId("Hidden"));
    tapAt(screenPointOf({0, 0, 0}));
    EXPECT_EQ(heard, (Journal{"Wall.tap"})) << "the ray passes the hidden crate and meets the wall";
}

TEST_F(TapTest, TriggerVolumesLetTapsThroughUnlessAsked) {
    // Spans z = -3.5 to -2.5, so it lies between the camera and the Left crate, whose front is at
    // -0.5.
    GameObject& zone = crate("Zone", {0, 0, -3}, {4, 4, 1});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    tapAt(screenPointOf({0, 0, 0}));
    EXPECT_EQ(heard, (Journal{"Left.tap"}));
    heard.clear();
    // With triggers included the same ray stops at the zone, and Left behind it hears nothing: a
    // tap goes to the nearest hit alone.
    input.taps().triggers = QueryTriggers::Collide;
    tapAt(screenPointOf({0, 0, 0}));
    EXPECT_EQ(heard, (Journal{"Zone.tap"}));
}

TEST_F(TapTest, AFailingOrDestroyingListenerLeavesTheOthersSafe) {
    GameObject& left = *world.find("Left");
    auto& thrower = left.addComponent<TapListener>(&heard, "thrower");
    auto& doomed = left.addComponent<TapListener>(&heard, "doomed");
    left.addComponent<TapListener>(&heard, "last");
    // Removes a listener whose turn is still to come and then throws, both while the tap is being
    // handed round. The reference to doomed is dead after this, so the lambda may run only once;
    // the single tap sees to that.
    thrower.then = [&] {
        world.destroyImmediate(doomed);
        throw std::runtime_error("listener failed");
    };
    tapAt(screenPointOf({0, 0, 0}));
    // The doomed entry is absent and the last one present: the destroyed listener is skipped, and
    // the exception neither ends the round nor escapes from the frame.
    EXPECT_EQ(heard, (Journal{"Left.tap", "Left.thrower", "Left.last"}));
}

}  // namespace
