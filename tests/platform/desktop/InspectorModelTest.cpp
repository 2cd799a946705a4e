/*
 * Drives an InspectorModel over real Worlds and checks the rows it reports and the changes it
 * makes. Gadget, Base and Derived are registered once by the static object registered, before the
 * first test body runs; tests then build objects, ask the model for rows and compare names, text
 * and depth. Edits go through InspectorModel::write on a field row or through setTransform, and
 * are confirmed on the component or Transform itself. The pause and frame-time tests play the main
 * loop's part by calling the model once per turn or per frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/InspectorModel.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// The gap at 1 is needed: the edit test writes 1 and expects it to be refused as no Mood.
enum class Mood { Calm = 0, Angry = 2 };

// Its members appear as rows of their own, one level below the row of the struct that holds them.
struct Spot {
    BC_DESIGNER_STRUCT
    glm::vec3 where{0.f};
    int count = 0;
};

// One field of every kind a designer can set.
class Gadget : public Behaviour {
    BC_COMPONENT(Gadget, Behaviour)
  public:
    bool armed = false;
    int ammo = 3;
    float speed = 1.5f;
    std::string label = "hi";
    glm::vec2 size{1.f, 2.f};
    glm::vec3 offset{1.f, 2.f, 3.f};
    glm::vec4 weights{0.5f, 0.f, 0.f, 1.f};
    Color tint{1.f, 0.5f, 0.f, 1.f};
    // glm's constructor takes w first, so this is the identity rotation, shown as Euler angles (0,
    // 0, 0).
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    Mood mood = Mood::Angry;
    Handle<GameObject> target;
    // A handle to a component, where target is one to an object; the two are shown differently.
    Handle<Gadget> peer;
    AssetRef sound{"sounds/hit.wav"};
    std::vector<int> list{4, 5};
    Spot spot;
    EventList onFire;
};

// Base and Derived each register only their own member, so the row for fromBase on a Derived has
// to be found by way of Base.
class Base : public Behaviour {
    BC_COMPONENT(Base, Behaviour)
  public:
    int fromBase = 1;
};
class Derived : public Base {
    BC_COMPONENT(Derived, Base)
  public:
    int own = 2;
};

// Counts the world frames that really ran. It is also the one Behaviour here left out of the
// registration, which gives the test for a component with no field rows.
class FrameCounter : public Behaviour {
    BC_COMPONENT(FrameCounter, Behaviour)
  public:
    int frames = 0;
    void onUpdate() override { ++frames; }
};

// Does its work in the constructor and holds nothing. The registry is a local that is gone when
// the constructor returns, so the tests rely on the registration outlasting it.
struct Registered {
    Registered() {
        TypeRegistry r;
        r.enumeration<Mood>("Mood", {{"Calm", 0}, {"Angry", 2}});
        r.structure<Spot>("Spot").field<&Spot::where>("where").field<&Spot::count>("count");
        r.add<Gadget>()
            .field<&Gadget::armed>("armed")
            .field<&Gadget::ammo>("ammo")
            .field<&Gadget::speed>("speed")
            .field<&Gadget::label>("label")
            .field<&Gadget::size>("size")
            .field<&Gadget::offset>("offset")
            .field<&Gadget::weights>("weights")
            .field<&Gadget::tint>("tint")
            .field<&Gadget::turn>("turn")
            .field<&Gadget::mood>("mood")
            .field<&Gadget::target>("target")
            .field<&Gadget::peer>("peer")
            .field<&Gadget::sound>("sound")
            .field<&Gadget::list>("list")
            .field<&Gadget::spot>("spot")
            .field<&Gadget::onFire>("onFire");
        r.add<Base>().field<&Base::fromBase>("fromBase");
        r.add<Derived>().field<&Derived::own>("own");
    }
};
// Must stay at namespace scope: static initialisation builds it before the tests run, and without
// it m.fields(g) would have no Gadget fields to list.
const Registered registered;

// Names layer 8 and leaves layer 5 without a name, so the tree test can show both.
WorldSettings settings() {
    WorldSettings s;
    s.tags = {"Player"};
    s.layers[8] = "Player";
    return s;
}

// Returns the first row with that name, struct members included, or null. The result points into
// the rows passed in.
const InspectorField* find(std::span<const InspectorField> fields, std::string_view name) {
    for (const InspectorField& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Writes each row as its name behind one dot per level, so "..Hand" sits two levels down. One
// comparison then checks names, order and nesting together.
std::vector<std::string> names(std::span<const InspectorRow> rows) {
    std::vector<std::string> out;
    for (const InspectorRow& r : rows)
        out.push_back(std::string(r.depth, '.') + std::string(r.name));
    return out;
}

// Objects start collapsed, and an inactive object keeps its row, marked as not active.
TEST(InspectorModel, TreeListsRootsThenTheChildrenOfExpandedObjects) {
    World w(settings());
    auto& player = w.createObject("Player");
    player.setTag("Player");
    player.setLayer(8);
    auto& arm = w.createObject("Arm", &player.transform());
    w.createObject("Hand", &arm.transform());
    auto& hidden = w.createObject("Hidden", &player.transform());
    hidden.setActive(false);
    auto& odd = w.createObject("Odd");
    odd.setLayer(5);  // a layer the project leaves unnamed

    InspectorModel m(w);
    EXPECT_EQ(names(m.rows()), (std::vector<std::string>{"Player", "Odd"}));
    m.setExpanded(player, true);
    EXPECT_EQ(names(m.rows()), (std::vector<std::string>{"Player", ".Arm", ".Hidden", "Odd"}));
    m.setExpanded(arm, true);
    // The indices below follow this order: 0 Player, 1 Arm, 2 Hand, 3 Hidden, 4 Odd.
    const auto rows = m.rows();
    ASSERT_EQ(names(rows), (std::vector<std::string>{"Player", ".Arm", "..Hand", ".Hidden", "Odd"}));
    EXPECT_TRUE(rows[0].expanded && rows[0].hasChildren && rows[0].active);
    EXPECT_EQ(rows[0].object, &player);
    EXPECT_EQ(rows[0].tag, "Player");
    EXPECT_EQ(rows[0].layer, "Player");
    EXPECT_EQ(rows[2].tag, "Untagged");
    EXPECT_EQ(rows[2].layer, "Default");
    EXPECT_FALSE(rows[2].hasChildren);
    EXPECT_FALSE(rows[3].active);  // greyed
    // A layer without a name gives empty text, so the number is what still identifies it.
    EXPECT_EQ(rows[4].layer, "");
    EXPECT_EQ(rows[4].layerId, 5);

    // Collapsing a parent hides the children of its expanded children too.
    m.setExpanded(player, false);
    EXPECT_EQ(names(m.rows()), (std::vector<std::string>{"Player", "Odd"}));
    // Being out of sight does not clear the flag: Arm is still expanded although its own row is
    // gone.
    EXPECT_TRUE(m.expanded(arm));
}

TEST(InspectorModel, AnObjectDestroyedUnderTheInspectorLeavesNoSelectionAndNoRow) {
    World w;
    auto& a = w.createObject("A");
    auto& child = w.createObject("Child", &a.transform());
    InspectorModel m(w);
    m.setExpanded(a, true);
    m.select(&child);
    EXPECT_EQ(m.selected(), &child);
    // From here on the reference child is dead. The model has to notice by itself, as nobody tells
    // it to drop the selection.
    w.destroyImmediate(child);
    EXPECT_EQ(m.selected(), nullptr);
    const auto rows = m.rows();
    EXPECT_EQ(names(rows), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(rows[0].hasChildren);
    m.select(nullptr);
    EXPECT_EQ(m.selected(), nullptr);
}

// Checks the text, depth and editability of each row, then changes the component and asks again.
TEST(InspectorModel, FieldsBecomeNameValueRowsOfEveryKind) {
    World w;
    auto& o = w.createObject("Gun");
    auto& g = o.addComponent<Gadget>();
    auto& enemy = w.createObject("Enemy");
    g.target = enemy;
    // The gadget refers to itself, so the expected text is its own object's name with the type in
    // brackets.
    g.peer = g;
    g.spot.count = 7;
    g.onFire.actions.resize(2);
    InspectorModel m(w);
    const auto fields = m.fields(g);

    struct Case {
        const char* name;
        const char* text;
        bool editable;
        int depth;
    };
    // Sixteen registered fields give eighteen rows, because spot is a heading that cannot be
    // edited, followed by its members where and count at depth 1. Lists and events show only how
    // many entries they have.
    const Case cases[] = {
        {"armed", "false", true, 0},
        {"ammo", "3", true, 0},
        {"speed", "1.5", true, 0},
        {"label", "hi", true, 0},
        {"size", "(1, 2)", true, 0},
        {"offset", "(1, 2, 3)", true, 0},
        {"weights", "(0.5, 0, 0, 1)", true, 0},
        {"tint", "(1, 0.5, 0, 1)", true, 0},
        {"turn", "(0, 0, 0)", true, 0},
        {"mood", "Angry", true, 0},
        {"target", "Enemy", false, 0},
        {"peer", "Gun (Gadget)", false, 0},
        {"sound", "sounds/hit.wav", false, 0},
        {"list", "2 items", false, 0},
        {"spot", "Spot", false, 0},
        {"where", "(0, 0, 0)", true, 1},
        {"count", "7", true, 1},
        {"onFire", "2 actions", false, 0},
    };
    // An ASSERT, because the loop indexes cases by the row number and would run past its end if
    // there were more rows.
    ASSERT_EQ(fields.size(), std::size(cases));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(fields[i].name, cases[i].name);
        EXPECT_EQ(fields[i].text, cases[i].text);
        EXPECT_EQ(fields[i].editable, cases[i].editable);
        EXPECT_EQ(fields[i].depth, cases[i].depth);
        // A row holds a value exactly when it can be edited; the others carry monostate.
        EXPECT_EQ(std::holds_alternative<std::monostate>(fields[i].value), !cases[i].editable);
    }
    // The text of an enum row is the name, but its value is the number behind it: Angry is 2.
    EXPECT_EQ(std::get<int>(find(fields, "mood")->value), 2);

    // Live: the rows follow the component, and a reference whose target went says so.
    g.ammo = 9;
    // Two ways for a reference to be empty: a target that was destroyed reads "missing", a handle
    // that was cleared reads "none".
    w.destroyImmediate(enemy);
    g.peer = Handle<Gadget>();
    const auto live = m.fields(g);
    EXPECT_EQ(find(live, "ammo")->text, "9");
    EXPECT_EQ(find(live, "target")->text, "missing");
    EXPECT_EQ(find(live, "peer")->text, "none");
}

TEST(InspectorModel, BaseTypesFieldsComeFirst) {
    World w;
    auto& d = w.createObject("D").addComponent<Derived>();
    InspectorModel m(w);
    const auto fields = m.fields(d);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].name, "fromBase");
    EXPECT_EQ(fields[1].name, "own");
    auto& plain = w.createObject("P").addComponent<FrameCounter>();  // never registered
    EXPECT_TRUE(m.fields(plain).empty());
}

// write reports whether it took the value. A value of another kind is refused and not converted,
// even between int and float.
TEST(InspectorModel, EditsAreWrittenBackOfTheRightKindOnly) {
    World w;
    auto& g = w.createObject("Gun").addComponent<Gadget>();
    InspectorModel m(w);

    struct Case {
        const char* field;
        InspectorValue value;
        bool written;
    };
    // The refused writes come after the accepted ones, so the checks below also show that they
    // changed nothing: ammo is still 12 after 2.f, and mood is still Calm after 1.
    const Case cases[] = {
        {"armed", true, true},
        {"ammo", 12, true},
        {"speed", 4.25f, true},
        {"label", std::string("loaded"), true},
        {"size", glm::vec2(3.f, 4.f), true},
        {"offset", glm::vec3(7.f, 8.f, 9.f), true},
        {"weights", glm::vec4(1.f, 2.f, 3.f, 4.f), true},
        {"tint", Color{0.f, 1.f, 0.f, 0.5f}, true},
        {"turn", glm::vec3(0.f, 90.f, 0.f), true},  // Euler degrees
        {"mood", 0, true},
        {"count", 5, true},    // a struct's member
        {"ammo", 2.f, false},  // a float for an int
        {"armed", 1, false},
        {"mood", 1, false},  // no Mood has the value 1
        {"target", std::monostate{}, false},
        {"list", 3, false},
        {"sound", std::string("x.wav"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const InspectorField* f = find(m.fields(g), c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(InspectorModel::write(*f, c.value), c.written);
    }
    EXPECT_TRUE(g.armed);
    EXPECT_EQ(g.ammo, 12);
    EXPECT_EQ(g.speed, 4.25f);
    EXPECT_EQ(g.label, "loaded");
    EXPECT_EQ(g.size, glm::vec2(3.f, 4.f));
    EXPECT_EQ(g.offset, glm::vec3(7.f, 8.f, 9.f));
    EXPECT_EQ(g.weights, glm::vec4(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(g.tint, (Color{0.f, 1.f, 0.f, 0.5f}));
    // Tests the rotation by what it does to a vector, since q and -q are the same turn and
    // comparing components could fail on a correct result.
    const glm::vec3 turned = g.turn * glm::vec3(0.f, 0.f, 1.f);  // yaw 90: forward becomes +x
    EXPECT_NEAR(turned.x, 1.f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.f, 1e-5f);
    EXPECT_EQ(g.mood, Mood::Calm);
    EXPECT_EQ(g.spot.count, 5);
    EXPECT_EQ(g.sound.path, "sounds/hit.wav");
    EXPECT_EQ(g.list.size(), 2u);
    EXPECT_EQ(find(m.fields(g), "turn")->text, "(0, 90, 0)");
}

// One rotation has several sets of Euler angles. The model keeps the typed ones for as long as
// they still describe the Transform, so the numbers do not jump while someone edits.
TEST(InspectorModel, TypedEulerAnglesReadBackAsTypedUntilTheGameTurnsTheObject) {
    World w;
    auto& o = w.createObject("Cam");
    Transform& t = o.transform();
    InspectorModel m(w);

    InspectorTransform v = m.transformOf(t);
    v.euler = {100.f, 0.f, 0.f};  // past straight down: the house order reads it back as (80, 180, 180)
    m.setTransform(t, v);
    EXPECT_EQ(m.transformOf(t).euler, glm::vec3(100.f, 0.f, 0.f));
    // The Transform itself gives x as 180 - 100 = 80, which proves that the 100 above came from
    // the model's memory.
    const glm::vec3 fresh = t.localEulerAngles();
    EXPECT_NEAR(fresh.x, 80.f, 1e-3f);

    // A position edit leaves the rotation exactly as it was.
    const glm::quat before = t.localRotation();
    v.position = {1.f, 2.f, 3.f};
    v.scale = {2.f, 2.f, 2.f};
    m.setTransform(t, v);
    EXPECT_EQ(t.localPosition(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(t.localScale(), glm::vec3(2.f));
    EXPECT_EQ(t.localRotation(), before);

    // The rotation no longer matches what was typed, so the typed angles must give way to those
    // read from the Transform.
    t.setLocalEulerAngles({0.f, 45.f, 0.f});  // the game turns it
    const glm::vec3 now = m.transformOf(t).euler;
    EXPECT_NEAR(now.y, 45.f, 1e-3f);
    EXPECT_NEAR(now.x, 0.f, 1e-3f);
}

// The range is 0 to 2: 5 is cut to 2 and -1 is raised to 0. World and model must agree after each
// change.
TEST(InspectorModel, TimeScaleIsClampedToTheSlidersRange) {
    World w;
    InspectorModel m(w);
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {2.f, 2.f}, {5.f, 2.f}, {-1.f, 0.f}, {0.f, 0.f}};
    for (auto [set, expected] : cases) {
        m.setTimeScale(set);
        EXPECT_EQ(w.time().timeScale(), expected) << set;
        EXPECT_EQ(m.timeScale(), expected);
    }
    // Set to a known value first, so it shows that NaN is ignored and the old scale kept.
    m.setTimeScale(1.f);
    m.setTimeScale(std::nanf(""));
    EXPECT_EQ(w.time().timeScale(), 1.f);
}

TEST(InspectorModel, PausedLoopRunsNoFrameAndAStepRunsExactlyOne) {
    World w;
    auto& counter = w.createObject("C").addComponent<FrameCounter>();
    InspectorModel m(w);
    // Stands in for the main loop: each turn asks the model once and runs a world frame only if
    // told to. The ask uses up a pending step, so it must not be made twice per turn.
    auto turns = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (m.takeWorldFrame()) w.frame(1.f / 60.f);
    };
    turns(3);
    EXPECT_EQ(counter.frames, 3);
    m.step();  // running: a step means nothing
    m.setPaused(true);
    turns(10);
    EXPECT_EQ(counter.frames, 3);
    // Ten turns follow but only the first runs a frame, taking the count from 3 to 4.
    m.step();
    turns(10);
    EXPECT_EQ(counter.frames, 4);
    m.step();
    m.step();  // two clicks before the loop came round: still one frame
    turns(5);
    EXPECT_EQ(counter.frames, 5);
    m.step();
    m.setPaused(false);  // a step left pending does not run an extra frame later
    m.setPaused(true);
    turns(5);
    EXPECT_EQ(counter.frames, 5);
    // Running again, each turn gives a frame: 5 + 2 = 7.
    m.setPaused(false);
    turns(2);
    EXPECT_EQ(counter.frames, 7);
}

TEST(InspectorModel, FrameTimeIsTheMeanOfTheLastFrames) {
    World w;
    InspectorModel m(w);
    // With no frames noted both figures are 0, so there is no division by an empty count.
    EXPECT_EQ(m.frameMilliseconds(), 0.f);
    EXPECT_EQ(m.framesPerSecond(), 0.f);
    m.noteFrame(0.010f);
    m.noteFrame(0.030f);
    m.noteFrame(-1.f);  // not a frame time
    m.noteFrame(std::nanf(""));
    // The mean of 10 ms and 30 ms is 20 ms, and 1000 / 20 gives 50 frames per second. Averaging
    // the two rates would give about 67 instead. The negative and NaN times are not counted.
    EXPECT_NEAR(m.frameMilliseconds(), 20.f, 1e-3f);
    EXPECT_NEAR(m.framesPerSecond(), 50.f, 1e-2f);
    // A full window of 4 ms frames pushes the earlier ones out, leaving 1000 / 4 = 250 frames per
    // second.
    for (int i = 0; i < InspectorModel::kFrameWindow; ++i)
        m.noteFrame(0.004f);  // the slow ones have left the window
    EXPECT_NEAR(m.frameMilliseconds(), 4.f, 1e-3f);
    EXPECT_NEAR(m.framesPerSecond(), 250.f, 0.1f);
}

}  // namespace

namespace {

// A component that shows one red line from its object up 2 m.
class Mast : public Component {
    BC_COMPONENT(Mast, Component)
};
// Adds to out and does not clear it. The line starts at the object's world position, so an object
// at (1, 0, 0) gets one that ends at (1, 2, 0).
void mastLine(const Component& c, std::vector<GizmoLine>& out) {
    const glm::vec3 at = c.gameObject().transform().position();
    out.push_back({at, at + glm::vec3(0.f, 2.f, 0.f), Color{1.f, 0.f, 0.f, 1.f}});
}

TEST(InspectorModel, GizmoLinesAreTheSelectedObjectsOnly) {
    TypeRegistry r;
    // The drawing function is attached to the type, so both objects below could show a line; only
    // the selection decides which one does.
    r.add<Mast>().gizmo(mastLine);
    World w;
    InspectorModel m(w);
    GameObject& a = w.createObject("A");
    a.transform().setPosition({1.f, 0.f, 0.f});
    a.addComponent<Mast>();
    GameObject& b = w.createObject("B");
    b.addComponent<Mast>();
    EXPECT_TRUE(m.gizmoLines().empty());
    m.select(&a);
    const auto lines = m.gizmoLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, glm::vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(lines[0].to, glm::vec3(1.f, 2.f, 0.f));
    EXPECT_EQ(lines[0].color, (Color{1.f, 0.f, 0.f, 1.f}));
}

}  // namespace
