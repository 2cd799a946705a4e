// A component that throws, in every kind of dispatch: its failure is logged once, naming the call, the
// component's type and its object, and the next component is still called. Here because this binary stands
// on every service that calls into components (physics, input, UI, animation).
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/device/CapturedLog.h"

namespace bc::test {
namespace {

// One value for each way of dispatching. The entry points of Faulty pass their own value and
// called() compares it with the one its row asked for.
enum class Kind { Update, Contact, Routine, Ui, Tap, AnimationEvent };

// Writes its label into `heard` each time it is called the way its row dispatches it, and throws after
// when it is the failing one.
class Faulty : public Behaviour {
    BC_COMPONENT(Faulty, Behaviour)
  public:
    Kind kind = Kind::Update;
    std::string label;
    bool fails = false;
    // Borrowed from the Rig. called() writes through it unchecked, so it has to be set before the
    // first matching call, which Rig::faulty() does.
    std::vector<std::string>* heard = nullptr;

    void onUpdate() override { called(Kind::Update); }
    void onTriggerEnter(Collider&) override { called(Kind::Contact); }
    void onTap() override { called(Kind::Tap); }
    // Passes its own kind and so always gets through the filter: one operation serves both the UI
    // row and the animation row.
    void Act() { called(kind); }  // event lists and animation events
    // The failure comes after the wait, so it is thrown from a resumed routine and not from within
    // the startRoutine() call.
    Routine Later() {
        co_await wait::nextFrame();
        called(Kind::Routine);
    }

  private:
    void called(Kind k) {
        // A Faulty gets onUpdate in every row, since every row runs frames. Without this test
        // those calls would fill `heard` and throw in rows that are about something else.
        if (k != kind) return;
        // Recorded before the throw, so the failing component appears in the list too.
        heard->push_back(label);
        if (fails) throw std::runtime_error("boom");
    }
};

WorldSettings settings() {
    WorldSettings s;
    s.tags = {"MainCamera"};
    return s;
}

// One world with every dispatching service, made in the order the game makes them.
struct Rig {
    // The order of the members matters. The services are built on `world`, so they come after it
    // and are destroyed before it; `heard` comes first and so outlives the components that point
    // to it.
    std::vector<std::string> heard;
    TypeRegistry registry;
    World world{settings()};
    PhysicsWorld physics{world, nullptr};
    Input input{world};
    UiSystem ui{world};
    AnimationSystem animation{world};
    AnimatorGraphLibrary library{world, registry, BC_FIXTURES "/animation"};

    Rig() {
        registerAnimationTypes(registry);
        // The event list and the animation event reach Act by its name, so it must be registered
        // as an operation. The overrides are virtual calls and need no entry.
        registry.add<Faulty>().op<&Faulty::Act>("Act");
    }

    // The failing one first, then the one that must still be called.
    Faulty& faulty(GameObject& o, Kind kind, const std::string& label) {
        Faulty& f = o.addComponent<Faulty>();
        f.kind = kind;
        f.label = label;
        // The label decides who fails: "first" throws, any other label does not.
        f.fails = label == "first";
        f.heard = &heard;
        return f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.f / 60.f);
    }
    // Press and release get a frame each, so the press has been handled before the release
    // arrives.
    void pointerAt(glm::vec2 p) {
        input.post(InputEvent::pointerDown(Input::kMousePointer, p));
        frames(1);
        input.post(InputEvent::pointerUp(Input::kMousePointer, p));
        frames(1);
    }
};

void updates(Rig& r) {
    r.faulty(r.world.createObject("First"), Kind::Update, "first");
    r.faulty(r.world.createObject("Second"), Kind::Update, "second");
    // One frame is enough, and a second would call onUpdate again and make `heard` longer than the
    // two entries expected.
    r.frames(1);
}

void contacts(Rig& r) {
    // Neither object is moved, so the crate overlaps the zone from the start. Both Faulty
    // components sit on the zone, and one contact has to reach the two of them.
    GameObject& zone = r.world.createObject("Zone");
    zone.addComponent<BoxCollider>().isTrigger = true;
    r.faulty(zone, Kind::Contact, "first");
    r.faulty(zone, Kind::Contact, "second");
    GameObject& crate = r.world.createObject("Crate");
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>().isKinematic = true;
    r.world.frame(r.world.time().fixedDeltaTime());  // one physics step
}

void routines(Rig& r) {
    Faulty& first = r.faulty(r.world.createObject("First"), Kind::Routine, "first");
    Faulty& second = r.faulty(r.world.createObject("Second"), Kind::Routine, "second");
    first.startRoutine("Later", first.Later());
    second.startRoutine("Later", second.Later());
    // The routines wait for the next frame before they record anything, hence two frames.
    r.frames(2);
}

void clicks(Rig& r) {
    Faulty& first = r.faulty(r.world.createObject("First"), Kind::Ui, "first");
    Faulty& second = r.faulty(r.world.createObject("Second"), Kind::Ui, "second");
    GameObject& canvas = r.world.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& box = r.world.createObject("Box", &canvas.transform());
    auto& rect = box.addComponent<RectTransform>();
    // With both anchors at the lower corner the offsets are plain coordinates: the box covers 0 to
    // 100 each way, and the pointer at (50, 50) hits its middle.
    rect.setAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.setOffsets({0.f, 0.f}, {100.f, 100.f});
    box.addComponent<Image>();
    EventList& onClick = box.addComponent<Button>().onClick;
    // Both actions go into the list of one button, the failing one first, so a failure that ended
    // the list would leave "second" out of `heard`.
    for (Faulty* f : {&first, &second}) {
        EventAction a;
        a.target = Handle<GameObject>(&f->gameObject());
        a.component = &Faulty::staticType();
        a.operation = "Act";
        onClick.actions.push_back(std::move(a));
    }
    r.pointerAt({50.f, 50.f});
}

void taps(Rig& r) {
    GameObject& cam = r.world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    const Camera& camera = cam.addComponent<Camera>();
    GameObject& crate = r.world.createObject("Crate");
    crate.addComponent<BoxCollider>();
    r.faulty(crate, Kind::Tap, "first");
    r.faulty(crate, Kind::Tap, "second");
    // The tap position is the crate's own position, the origin, projected through the camera, so
    // it holds whatever the screen size or field of view.
    const glm::vec3 p = camera.worldToScreenPoint({0, 0, 0}, static_cast<float>(r.input.screenWidth()),
                                                  static_cast<float>(r.input.screenHeight()));
    r.pointerAt({p.x, p.y});
}

void animationEvents(Rig& r) {
    // Stored under the path that the animators name below, and before rebind() is called. The
    // event lies at time 0 of a state one second long that does not loop, so two frames of 1/60 s
    // reach it once and stay far from the end.
    r.library.put("animators/Act.json", R"({"layers": [{"states": [{"name": "S", "length": 1, "loop": false,
        "events": [{"time": 0, "operation": "Act"}]}]}]})");
    for (const char* name : {"First", "Second"}) {
        GameObject& o = r.world.createObject(name);
        // One side is made a std::string so that the text is compared; two char pointers would
        // compare addresses.
        r.faulty(o, Kind::AnimationEvent, name == std::string("First") ? "first" : "second");
        Animator& a = o.addComponent<Animator>();
        a.graph.path = "animators/Act.json";
        a.rebind();
    }
    r.frames(2);
}

TEST(FailingComponent, IsLoggedOnceAndTheNextOneStillRuns) {
    // The rows differ in whom the line names. Contact and tap name the one object that holds both
    // components, and the animation row names the Animator, whose pass failed, instead of Faulty.
    struct Case {
        const char* kind;
        std::function<void(Rig&)> run;
        const char* line;  // the line that names the failure
    } const cases[] = {
        {"update", updates, "onUpdate of Faulty on \"First\" failed: boom"},
        {"trigger contact", contacts, "onTriggerEnter of Faulty on \"Zone\" failed: boom"},
        {"routine", routines, "routine \"Later\" of Faulty on \"First\" failed: boom"},
        {"UI click", clicks, "event \"Act\" of Faulty on \"First\" failed: boom"},
        {"input tap", taps, "onTap of Faulty on \"Crate\" failed: boom"},
        {"animation event", animationEvents, "animation pass of Animator on \"First\" failed: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Made before the rig, so it is in place for all that the rig logs and is destroyed after
        // it. Both are new for each row, so no component or line carries over.
        CapturedLog log;
        Rig rig;
        c.run(rig);
        // The exact list also shows that neither component was called twice.
        EXPECT_EQ(rig.heard, (std::vector<std::string>{"first", "second"}));
        const std::vector<std::string> lines = Log::lines();
        // Counts lines that mention the failure in any wording, so a second report from another
        // layer would show; the check after it looks for the exact text.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("boom") != std::string::npos; }),
                  1);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    }
}

}  // namespace
}  // namespace bc::test
