/*
 * Checks how a ComponentProbe picks a component by registered names and kinds, and what the
 * resulting Match lets a caller read, change and call. The component types are registered once,
 * before the tests run, and the probes then refer to their members by string. The number passed to
 * a Match's methods is the member's position in the probe's list. Results are compared with the
 * C++ objects themselves, which shows that a Match works on the live component and not on a copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// Types another part of a game would know by their registered names only.
class Target : public Component {
    BC_COMPONENT(Target, Component)
  public:
    bool hitobj = false;
    int damage = 0;
    // Not registered: the tests read it directly to see that Customhealth ran.
    int healed = 0;
    void Customhealth() { ++healed; }
};

class Decoy : public Component {  // "hitobj" of another kind
    BC_COMPONENT(Decoy, Component)
  public:
    int hitobj = 1;
};

class Prop : public Component {
    BC_COMPONENT(Prop, Component)
  public:
    Handle<GameObject> node;
    std::string heard;
    void Knock() { heard = "knock"; }
    // A null argument leaves a text of its own, so a call with null can be told from no call at
    // all.
    void HitBy(Transform* t) { heard = t ? "hit by " + t->gameObject().name() : "hit by nothing"; }
    void TouchedBy(GameObject* o) { heard = o ? "touched by " + o->name() : "touched by nothing"; }
    void Say(std::string s) { heard = s; }
    void AimedAt(Target*) { heard = "aimed at"; }
    void Place(int, float) { heard = "placed"; }
};

struct Registered {
    Registered() {
        // This registry ends with the constructor, yet the probes, which are handed no registry,
        // still find the names: a registration has to outlast the object it was made through.
        TypeRegistry r;
        r.add<Target>()
            .field<&Target::hitobj>("hitobj")
            .field<&Target::damage>("damage")
            .op<&Target::Customhealth>("Customhealth");
        r.add<Decoy>().field<&Decoy::hitobj>("hitobj");
        r.add<Prop>()
            .field<&Prop::node>("node")
            .field<&Prop::heard>("heard")
            .op<&Prop::Knock>("Knock")
            .op<&Prop::HitBy>("HitBy")
            .op<&Prop::TouchedBy>("TouchedBy")
            .op<&Prop::Say>("Say")
            .op<&Prop::AimedAt>("AimedAt")
            .op<&Prop::Place>("Place");
    }
};
const Registered registered;

// Index 0 is the first member the probe lists, hitobj in the test below.
bool setFlag(const ComponentProbe::Match& m) {
    return m.isSet(0);
}

TEST(ComponentProbe, FindsTheFirstComponentWithTheFirstMemberOfItsKind) {
    World w;
    GameObject& o = w.createObject("Target");
    // The order of adding matters. Matching by name alone would stop at the Decoy, and a search
    // without a condition stops at the first Target, so the second is reached only through
    // setFlag.
    o.addComponent<Decoy>();
    Target& unset = o.addComponent<Target>();
    Target& set = o.addComponent<Target>();
    set.hitobj = true;

    ComponentProbe target{ComponentProbe::field("hitobj", FieldKind::Bool), ComponentProbe::field("damage"),
                          ComponentProbe::operation("Customhealth", ArgKind::None)};
    EXPECT_EQ(target.find(o).component(), &unset) << "not the decoy's int";
    const ComponentProbe::Match hit = target.find(o, setFlag);
    // An ASSERT, because the next line writes through a pointer that an empty match could not
    // supply.
    ASSERT_EQ(hit.component(), &set);
    *hit.value<int>(1) = 105;
    EXPECT_TRUE(hit.call(2));
    EXPECT_EQ(set.damage, 105);
    EXPECT_EQ(set.healed, 1);
    EXPECT_EQ(hit.value<float>(1), nullptr) << "a value is read as the kind it holds only";
    EXPECT_EQ(hit.reference(0), nullptr) << "a flag is no reference";

    EXPECT_FALSE(target.find(w.createObject("Plain"))) << "no type with the member: no match";
    EXPECT_FALSE(target.find(o, [](const ComponentProbe::Match&) { return false; }));
}

TEST(ComponentProbe, ANamedTypeIsFoundWhateverItHasAndItsMissingMembersAreNull) {
    World w;
    GameObject& o = w.createObject("Prop");
    o.addComponent<Target>();
    Prop& prop = o.addComponent<Prop>();
    GameObject& node = w.createObject("Node");
    prop.node = node;

    // With a type name in front, a Prop matches even though it lacks "missing". The missing member
    // keeps its place in the list, so node is still index 1.
    ComponentProbe walker{"Prop", {ComponentProbe::field("missing"), ComponentProbe::field("node")}};
    const ComponentProbe::Match m = walker.find(o);
    ASSERT_EQ(m.component(), &prop);
    EXPECT_EQ(m.field(0), nullptr);
    EXPECT_EQ(m.reference(0), nullptr);
    EXPECT_TRUE(m.isSet(1));
    // The reference points into the component, so resetting it empties prop.node itself.
    m.reference(1)->reset();
    EXPECT_FALSE(prop.node);
    EXPECT_FALSE(m.isSet(1)) << "an empty reference is not set";
    EXPECT_FALSE(ComponentProbe("Nothing", {}).find(o));
    EXPECT_EQ(ComponentProbe("Prop", {}).on(prop).component(), &prop);
}

TEST(ComponentProbe, ACallWithASubjectPassesWhatTheOperationTakes) {
    World w;
    GameObject& o = w.createObject("Prop");
    Prop& prop = o.addComponent<Prop>();
    GameObject& hand = w.createObject("Hand");
    struct Case {
        const char* operation;
        bool withSubject;
        bool called;
        const char* heard;
    };
    const Case cases[] = {
        {"Knock", false, true, "knock"},               // no argument: nothing passed
        {"HitBy", true, true, "hit by Hand"},          // a component: the subject
        {"HitBy", false, false, ""},                   // ... which it was not given
        {"TouchedBy", true, true, "touched by Hand"},  // an object: the subject's
        {"AimedAt", true, false, ""},                  // a transform is no Target
        {"Say", true, false, ""},                      // a string is nothing a subject gives
        {"Nothing", true, false, ""},                  // no such operation
    };
    for (const Case& c : cases) {
        // All rows share one Prop, so a row that expects no call would otherwise see the text of
        // the row before.
        prop.heard.clear();
        // No argument kind is given, so the probe takes the operation by name and callWith() goes
        // by the parameter it declares.
        ComponentProbe probe{"Prop", {ComponentProbe::operation(c.operation)}};
        // Without a subject HitBy is not called at all; a call with null would leave "hit by
        // nothing".
        EXPECT_EQ(probe.find(o).callWith(0, c.withSubject ? &hand.transform() : nullptr), c.called)
            << c.operation;
        EXPECT_EQ(prop.heard, c.heard) << c.operation;
    }
    ComponentProbe say{ComponentProbe::operation("Say", ArgKind::String)};
    EXPECT_TRUE(say.find(o).call(0, Argument::of("hello")));
    EXPECT_EQ(prop.heard, "hello");
    EXPECT_FALSE(ComponentProbe{ComponentProbe::operation("Say", ArgKind::Int)}.find(o))
        << "an operation taking another kind is not the one asked for";
    prop.heard.clear();
    EXPECT_FALSE(ComponentProbe{ComponentProbe::operation("Place")}.find(o).call(0, Argument::of(1)))
        << "an operation of two arguments takes no one-argument call";
    EXPECT_EQ(prop.heard, "");
}

}  // namespace
