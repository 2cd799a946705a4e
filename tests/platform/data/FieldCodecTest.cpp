/*
 * Sets fields of a Probe component from JSON text through FieldCodec and checks what is stored and
 * what is written back. The fixture finds a field by name in the type's description, so the tests
 * work on names and text as they stand in a file. References are resolved against a small world in
 * which Root has a Door and its Child has none. Refused values must give a telling error and leave
 * the field as it was.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/World.h"

using namespace bc;
using namespace bc::test;

namespace {

class FieldText : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes(registry);
        GameObject& root = world.createObject("Root");
        root.addComponent<Door>();
        // Reachable as Root/Child. It exists but carries no Door, which separates a missing
        // component from a missing object.
        world.createObject("Child", &root.transform());
        probe = &world.createObject("Holder").addComponent<Probe>();
    }
    const Field& field(std::string_view name) const {
        const Field* f = Probe::staticType().findField(name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    // Reads the field through the codec as well, so a round trip covers both directions.
    std::string get(std::string_view name) { return FieldCodec::fieldToJson(*probe, field(name)); }

    TypeRegistry registry;
    World world;
    // Points into world, which owns the component.
    Probe* probe = nullptr;
};

struct RoundTrip {
    const char* field;
    const char* in;
    // May differ from the input, since writing back uses one fixed notation.
    const char* out;
};

TEST_F(FieldText, ValuesReadBackInTheFileNotation) {
    // Shows how input is normalised: 3.0 in an integer field becomes 3, a colour without alpha
    // comes back with 1.0, and mode 2 is written by its name. Members left out of a structure are
    // written with a value, such as wait as 0.0 in route.
    const RoundTrip cases[] = {
        {"flag", "true", "true"},
        {"count", "5", "5"},
        {"count", "3.0", "3"},
        {"speed", "2.5", "2.5"},
        {"label", R"("hi")", R"("hi")"},
        {"offset", "[1, 2, 3]", "[1.0,2.0,3.0]"},
        {"tint", R"({"r": 0, "g": 1, "b": 0})", "[0.0,1.0,0.0,1.0]"},
        {"tint", "[0.5, 0.25, 1, 0]", "[0.5,0.25,1.0,0.0]"},
        {"mode", R"("Patrol")", R"("Patrol")"},
        {"mode", "2", R"("Chase")"},
        {"numbers", "[4, 5]", "[4,5]"},
        {"numbers", "[]", "[]"},
        {"home", R"({"point": [1, 0, 0], "wait": 2})", R"({"marker":null,"point":[1.0,0.0,0.0],"wait":2.0})"},
        {"route", R"([{"marker": {"ref": "Root/Child"}}])",
         R"([{"marker":{"ref":"Root/Child"},"point":[0.0,0.0,0.0],"wait":0.0}])"},
        {"target", R"({"ref": "Root/Child"})", R"({"ref":"Root/Child"})"},
        {"target", "null", "null"},
        {"door", R"({"ref": "Root"})", R"({"ref":"Root"})"},
        {"sound", R"("sounds/hit.wav")", R"("sounds/hit.wav")"},
        {"sound", "null", "null"},
        {"turn", "[0, 0, 0, 1]", "[0.0,0.0,0.0,1.0]"},
        {"onHit",
         R"([{"target": {"ref": "Root"}, "component": "Door", "operation": "SetOpen", "argument": true}])",
         R"([{"argument":true,"component":"Door","operation":"SetOpen","target":{"ref":"Root"}}])"},
        {"onHit", R"([{"target": {"ref": "Root/Child"}, "operation": "SetActive", "argument": false}])",
         R"([{"argument":false,"operation":"SetActive","target":{"ref":"Root/Child"}}])"},
    };
    // The rows share one probe, so each one overwrites what the last left. That is why [] after
    // [4, 5] must give an empty list, and null after a reference must clear it.
    for (const RoundTrip& c : cases) {
        std::string error;
        EXPECT_TRUE(FieldCodec::setFieldFromJson(*probe, field(c.field), c.in, &error))
            << c.field << ": " << error;
        EXPECT_EQ(get(c.field), c.out) << c.field << " set from " << c.in;
    }
}

TEST_F(FieldText, ReferencesPointAtLiveObjectsAndActionsRun) {
    std::string error;
    ASSERT_TRUE(FieldCodec::setFieldFromJson(*probe, field("door"), R"({"ref": "Root"})", &error)) << error;
    // Comparing pointers shows that the handle leads to the live Door on Root, not just to a
    // matching path.
    EXPECT_EQ(probe->door.get(), world.find("Root")->getComponent<Door>());
    ASSERT_TRUE(FieldCodec::setFieldFromJson(
        *probe, field("onHit"), R"([{"target": {"ref": "Root"}, "component": "Door", "operation": "Open"}])",
        &error))
        << error;
    // The door starts shut, so only the invoked action can have opened it.
    probe->onHit.invoke();
    EXPECT_TRUE(world.find("Root")->getComponent<Door>()->open);
}

struct Refusal {
    const char* field;
    const char* in;
    // A part of the message. A leading number such as /1 is the zero-based position inside the
    // given value.
    const char* error;
};

TEST_F(FieldText, AValueThatDoesNotFitLeavesTheFieldAlone) {
    // Values other than the defaults, so that a field reset by a failed set would be noticed.
    probe->count = 9;
    probe->numbers = {7, 8};
    probe->target = Handle<GameObject>(world.find("Root"));
    // Some rows are wrong only in part: [1, "x"] starts with an element that fits. The list must
    // still keep 7 and 8, so nothing may be stored until the whole value has been read.
    const Refusal cases[] = {
        {"count", R"("x")", "expected an integer, got \"x\""},
        {"count", "{", "malformed JSON at line 1, column 2"},
        {"numbers", R"([1, "x"])", "/1: expected an integer, got \"x\""},
        {"numbers", "[1, 2, 3.5]", "/2: expected an integer, got 3.5"},
        {"target", R"({"ref": "Nowhere"})", "reference \"Nowhere\" resolves to nothing in the world"},
        {"target", R"({"ref": "#id"})", "ids belong to scene files"},
        {"door", R"({"ref": "Root/Child"})", "reference \"Root/Child\" has no Door component"},
        {"onHit", R"([{"target": {"ref": "Root"}, "component": "Door", "operation": "Shut"}])",
         "/0/operation: \"Shut\" is not an operation of Door"},
    };
    for (const Refusal& c : cases) {
        std::string error;
        EXPECT_FALSE(FieldCodec::setFieldFromJson(*probe, field(c.field), c.in, &error)) << c.in;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.in << " gave: " << error;
    }
    // Checked once after all rows, so a change made by any of them shows up here. onHit was never
    // filled and must still be empty.
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(probe->numbers, (std::vector<int>{7, 8}));
    EXPECT_EQ(probe->target.get(), world.find("Root"));
    EXPECT_TRUE(probe->onHit.empty());
}

}  // namespace
