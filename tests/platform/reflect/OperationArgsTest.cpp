/*
 * Checks that member functions registered by name can be called with a list of loosely typed
 * arguments. A static object registers a sample component's operations before the tests run; the
 * tests find them through its static type, call them and read back the text each call left behind.
 * Operations with at most one argument also have a simpler entry, and coroutines are started as
 * named routines that the world's clock moves on.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// Latch and Bolt differ only in type, which is what is needed to show that a component of the
// wrong type is refused.
class Latch : public Behaviour {
    BC_COMPONENT(Latch, Behaviour)
};
class Bolt : public Behaviour {
    BC_COMPONENT(Bolt, Behaviour)
};

// Operations of each arity; each call leaves a line saying what it was given.
class Panel : public Behaviour {
    BC_COMPONENT(Panel, Behaviour)
  public:
    std::string said;
    int ticks = 0;

    void Reset() { said = "Reset()"; }
    void Count(int n) { said = fmt::format("Count({})", n); }
    void Place(int n, float f) { said = fmt::format("Place({},{})", n, f); }
    void Label(const std::string& s, bool on, float f) { said = fmt::format("Label({},{},{})", s, on, f); }
    // Writes "null" for a missing pointer, so that the text shows which argument was turned down.
    void Link(Latch* l, GameObject* o) {
        said = fmt::format("Link({},{})", l ? l->gameObject().name() : "null", o ? o->name() : "null");
    }
    int Peek() const { return ticks; }
    // Waits before it counts: with every = 1 the ticks fall at 1, 2 and 3 seconds, not at 0.
    Routine Tick(int n, float every) {
        for (int i = 0; i < n; ++i) {
            co_await wait::seconds(every);
            ++ticks;
        }
    }
};

// Registration happens in the constructor so that a global object can run it before main. The
// local registry is gone afterwards, yet the operations stay reachable through
// Panel::staticType().
struct Registered {
    Registered() {
        TypeRegistry r;
        r.add<Latch>();
        r.add<Bolt>();
        r.add<Panel>()
            .op<&Panel::Reset>("Reset")
            .op<&Panel::Count>("Count")
            .op<&Panel::Place>("Place")
            .op<&Panel::Label>("Label")
            .op<&Panel::Link>("Link")
            .op<&Panel::Peek>("Peek")
            .op<&Panel::Tick>("Tick");
    }
};
const Registered registered;

struct OperationArgs : testing::Test {
    // The world must stay the first member: the references below point to objects it creates, and
    // members are initialised in the order they are declared.
    World w;
    GameObject& gate = w.createObject("Gate");
    Latch& latch = gate.addComponent<Latch>();
    Bolt& bolt = gate.addComponent<Bolt>();
    Panel& panel = w.createObject("Panel").addComponent<Panel>();

    const Operation& op(std::string_view name) {
        const Operation* o = Panel::staticType().findOperation(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(OperationArgs, EachArityReadsItsArgumentsInOrder) {
    using K = ArgKind;
    struct Case {
        const char* op;
        std::vector<ArgKind> params;
        std::vector<Argument> args;
        const char* said;
    };
    const Case cases[] = {
        {"Reset", {}, {}, "Reset()"},
        {"Count", {K::Int}, {Argument::of(3)}, "Count(3)"},
        {"Count", {K::Int}, {Argument::of(2.75f)}, "Count(2)"},  // a float read as an int
        {"Place", {K::Int, K::Float}, {Argument::of(2), Argument::of(0.5f)}, "Place(2,0.5)"},
        {"Place", {K::Int, K::Float}, {Argument::of(2.9f), Argument::of(4)}, "Place(2,4)"},  // both ways
        {"Place", {K::Int, K::Float}, {Argument::of(5)}, "Place(5,0)"},  // one left out reads as none
        {"Label",
         {K::String, K::Bool, K::Float},
         {Argument::of("gate"), Argument::of(1), Argument::of(1.5f)},
         "Label(gate,true,1.5)"},
        {"Link",
         {K::Component, K::Object},
         {Argument::component(&latch), Argument::object(&gate)},
         "Link(Gate,Gate)"},
        // A component of another type, or an argument of the wrong kind, reads as null.
        {"Link",
         {K::Component, K::Object},
         {Argument::component(&bolt), Argument::object(&gate)},
         "Link(null,Gate)"},
        {"Link",
         {K::Component, K::Object},
         {Argument::object(&gate), Argument::component(&latch)},
         "Link(null,null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Operation& o = op(c.op);
        EXPECT_EQ(o.params, c.params);
        ASSERT_EQ(o.paramTypes.size(), c.params.size());
        // `arg` repeats the first parameter's kind, or None when there is none. `invoke` exists
        // only for up to one parameter, so Place, Label and Link have to go through invokeArgs.
        EXPECT_EQ(o.arg, c.params.empty() ? K::None : c.params.front());
        EXPECT_EQ(o.invoke != nullptr, c.params.size() <= 1) << "one-argument callers see 0/1 only";
        ASSERT_NE(o.invokeArgs, nullptr);
        EXPECT_FALSE(o.routine);
        // Cleared before each call, so that text from the previous row cannot pass for this one's.
        panel.said.clear();
        o.invokeArgs(panel, o, c.args);
        EXPECT_EQ(panel.said, c.said);
    }
    // A component parameter records which type it accepts; a plain object has none to record and
    // leaves a null in its place, keeping the two lists in step.
    EXPECT_EQ(op("Link").paramTypes, (std::vector<const ComponentType*>{&Latch::staticType(), nullptr}));
    EXPECT_EQ(op("Link").argType, &Latch::staticType());
    EXPECT_TRUE(op("Peek").params.empty()) << "a const member with a result";
}

TEST_F(OperationArgs, OneArgumentOperationsCallTheSameThroughEitherEntry) {
    const Operation& count = op("Count");
    count.invoke(panel, count, Argument::of(7));
    EXPECT_EQ(panel.said, "Count(7)");
    const Operation& reset = op("Reset");
    // The unused argument still has to be passed, because `invoke` has one signature for both
    // arities.
    reset.invoke(panel, reset, Argument{});
    EXPECT_EQ(panel.said, "Reset()");
}

TEST_F(OperationArgs, RoutineWithTwoArgumentsStartsUnderItsName) {
    const Operation& tick = op("Tick");
    EXPECT_TRUE(tick.routine);
    EXPECT_EQ(tick.params, (std::vector<ArgKind>{ArgKind::Int, ArgKind::Float}));
    const Argument args[] = {Argument::of(3), Argument::of(1)};  // an int for the float
    tick.invokeArgs(panel, tick, std::span<const Argument>(args));
    EXPECT_EQ(panel.runningRoutines("Tick"), 1u);
    // One tick per second, so 2.5 seconds give the ticks at 1 and 2. Another 2 bring the clock to
    // 4.5, past the third and last at 3, after which the routine has ended and is no longer
    // counted.
    w.advance(2.5);
    EXPECT_EQ(panel.ticks, 2);
    w.advance(2.0);
    EXPECT_EQ(panel.ticks, 3);
    EXPECT_EQ(panel.runningRoutines("Tick"), 0u);
}

// Covers both the plural and the singular wording.
TEST(OperationText, NamesTheCountAndKinds) {
    EXPECT_EQ(argumentsText(*Panel::staticType().findOperation("Label")),
              "3 arguments (string, bool, float)");
    EXPECT_EQ(argumentsText(*Panel::staticType().findOperation("Count")), "1 argument (int)");
}

}  // namespace
