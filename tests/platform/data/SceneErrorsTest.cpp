/*
 * Feeds broken scenes to the loader and checks that each is refused with a line giving the file,
 * the path inside it and what was expected. Helpers wrap a small fragment in a complete scene, so
 * that the fault lies at a known path, and the table pairs such texts with their messages.
 * BadScene runs a row through the loader and then the validator, in a world that already holds an
 * object. The remaining tests cover what a row does not: several faults together, a fault reached
 * twice, a scene file that does not exist, and the layout of the line itself.
 */
#include <gtest/gtest.h>

#include "LoaderFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

// The two texts are strings and not literals because many rows put them together from the helpers
// below.
struct BadFile {
    const char* name;
    std::string json;
    std::string expected;  // a whole error line, or the start of one
};
// Keeps failure output to the row's name; some rows hold scenes of hundreds of thousands of
// characters.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.name;
}

// One object carrying a probe with the given fields, next to a target that has a door and one that has none.
std::string probeWith(const std::string& fields) {
    // `fields` is pasted in as raw JSON members without the outer braces, so several are separated
    // by commas. The probe is always object 0 and component 0. "D" can be referred to by name or
    // as "#d"; "Plain" exists so that a reference can find an object and still lack the component.
    return R"({"objects": [
        {"name": "P", "components": [{"type": "Probe", "fields": {)" +
           fields + R"(}}]},
        {"name": "D", "id": "d", "components": [{"type": "Door"}]},
        {"name": "Plain"}]})";
}
std::string event(const std::string& action) {
    // The action is the only entry of the list, so its faults lie under onHit/0.
    return probeWith(R"("onHit": [)" + action + "]");
}
// Has to agree with the shape probeWith() builds and with the file name the test passes to the
// loader. It must also stay above the table, which uses it while being initialised: globals in one
// source file are set up from top to bottom.
const std::string kProbe = "t.json:/objects/0/components/0/fields/";

// A count of zero gives an empty string, so the nesting helpers can be called with a depth of 0.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
// Objects `depth` deep, each the only child of the one before.
std::string nestedObjects(int depth) {
    // The openings come first and then as many closings. A depth of 2 gives {"objects": [{"name":
    // "N", "children": [{"name": "N", "children": []}]}]}, with the inner object at
    // /objects/0/children/0.
    return R"({"objects": [)" + repeated(R"({"name": "N", "children": [)", depth) + repeated("]}", depth) + "]}";
}
// A field value that is `depth` arrays deep.
std::string deepValue(int depth) {
    // The value starts inside six levels: the root, the objects list, the object, its components
    // list, the component and its fields. The array at "numbers" is therefore level 7, and the one
    // 122 steps further in is level 129, the first past the limit of 128.
    return probeWith(R"("numbers": )" + repeated("[", depth) + repeated("]", depth));
}

// A row passes if some error line starts with its text, so long messages can be cut short. Paths
// count from the file that holds the fault: "TemplateCycle" names a template and not t.json. The
// limits on nesting are separate. 49 nested objects take 2 + 2 * 49 = 100 levels of JSON, below
// the 128 allowed, so "ChildrenPastTheObjectLimit" meets the limit of 48 objects, and its path has
// 48 "children" steps because the first object has none.
const BadFile kBadFiles[] = {
    {"MalformedJson", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     "t.json: malformed JSON at line 2, column 16: syntax error while parsing object key"},
    {"NotAScene", R"({"object": []})", "t.json:/object: unknown key \"object\""},
    {"ObjectsNotArray", R"({"objects": {}})", "t.json:/objects: expected an array of objects, got {}"},
    {"UnknownObjectKey", R"({"objects": [{"nmae": "A"}]})", "t.json:/objects/0/nmae: unknown key \"nmae\""},
    {"NameNotString", R"({"objects": [{"name": 3}]})", "t.json:/objects/0/name: expected a string, got 3"},
    {"UnknownType", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
     "t.json:/objects/0/components/0/type: unknown component type \"Nope\""},
    {"MissingType", R"({"objects": [{"components": [{"fields": {}}]}]})",
     "t.json:/objects/0/components/0: expected \"type\""},
    {"AbstractType", R"({"objects": [{"components": [{"type": "Behaviour"}]}]})",
     "t.json:/objects/0/components/0/type: component type \"Behaviour\" cannot be created"},
    {"EnabledOnData", R"({"objects": [{"components": [{"type": "Marker", "enabled": false}]}]})",
     "t.json:/objects/0/components/0/enabled: \"enabled\" is for behaviours"},
    {"UnknownComponentKey", R"({"objects": [{"components": [{"type": "Marker", "value": 1}]}]})",
     "t.json:/objects/0/components/0/value: unknown key \"value\""},
    {"UnknownField", probeWith(R"("sped": 1)"), kProbe + "sped: unknown field \"sped\" of Probe"},
    {"NumberGotString", probeWith(R"("speed": "fast")"), kProbe + "speed: expected a number, got \"fast\""},
    {"IntegerGotFraction", probeWith(R"("count": 1.5)"), kProbe + "count: expected an integer, got 1.5"},
    {"BoolGotNumber", probeWith(R"("flag": 1)"), kProbe + "flag: expected true or false, got 1"},
    {"StringGotNull", probeWith(R"("label": null)"), kProbe + "label: expected a string, got null"},
    {"VectorTooShort", probeWith(R"("offset": [1, 2])"),
     kProbe + "offset: expected an array of 3 numbers, got [1,2]"},
    {"ColourGotName", probeWith(R"("tint": "red")"), kProbe + "tint: expected a colour [r, g, b, a]"},
    {"ColourObjectWithoutBlue", probeWith(R"("tint": {"r": 1, "g": 0})"), kProbe + "tint: expected a colour"},
    {"EnumUnknownName", probeWith(R"("mode": "Fly")"),
     kProbe + "mode: expected one of \"Idle\", \"Patrol\", \"Chase\" (or its number), got \"Fly\""},
    {"EnumUnknownNumber", probeWith(R"("mode": 7)"), kProbe + "mode: expected one of \"Idle\""},
    {"QuaternionWrongSize", probeWith(R"("turn": [1, 2])"),
     kProbe + "turn: expected Euler degrees [x, y, z]"},
    {"ListElement", probeWith(R"("numbers": [1, "x"])"),
     kProbe + "numbers/1: expected an integer, got \"x\""},
    {"ListGotObject", probeWith(R"("numbers": {})"), kProbe + "numbers: expected an array, got {}"},
    {"StructUnknownField", probeWith(R"("home": {"pont": [0, 0, 0]})"),
     kProbe + "home/pont: unknown field \"pont\" of Waypoint"},
    {"StructInListWrongValue", probeWith(R"("route": [{"wait": "long"}])"),
     kProbe + "route/0/wait: expected a number, got \"long\""},
    {"ReferenceByPathToNothing", probeWith(R"("target": {"ref": "Nobody/Here"})"),
     kProbe + "target: reference \"Nobody/Here\" resolves to nothing"},
    {"ReferenceByIdToNothing", probeWith(R"("target": {"ref": "#ghost"})"),
     kProbe + "target: reference \"#ghost\" resolves to nothing: no object has id \"ghost\""},
    {"ReferenceAsPlainString", probeWith(R"("target": "D")"),
     kProbe + "target: expected a reference {\"ref\": \"path\"} or {\"ref\": \"#id\"}, or null, got \"D\""},
    {"ReferenceToObjectWithoutTheComponent", probeWith(R"("door": {"ref": "Plain"})"),
     kProbe + "door: reference \"Plain\" has no Door component"},
    {"ReferenceInStructToNothing", probeWith(R"("home": {"marker": {"ref": "P/Q"}})"),
     kProbe + "home/marker: reference \"P/Q\" resolves to nothing"},
    {"AssetMissing", probeWith(R"("sound": "sounds/none.wav")"),
     kProbe + "sound: asset \"sounds/none.wav\" not found in the assets folder"},
    {"AssetOutsideTheFolder", probeWith(R"("sound": "../project.json")"),
     kProbe + "sound: asset path \"../project.json\" must be relative to the assets folder"},
    {"AssetGotNumber", probeWith(R"("sound": 4)"), kProbe + "sound: expected an asset path"},
    {"UnknownTag", R"({"objects": [{"tag": "Hero"}]})", "t.json:/objects/0/tag: unknown tag \"Hero\""},
    {"UnknownLayer", R"({"objects": [{"layer": "Lava"}]})",
     "t.json:/objects/0/layer: unknown layer \"Lava\""},
    {"LayerOutOfRange", R"({"objects": [{"layer": 40}]})",
     "t.json:/objects/0/layer: expected a layer number 0-31, got 40"},
    {"ActiveGotString", R"({"objects": [{"active": "yes"}]})",
     "t.json:/objects/0/active: expected true or false, got \"yes\""},
    {"RotationTwoNumbers", R"({"objects": [{"transform": {"rotation": [0, 90]}}]})",
     "t.json:/objects/0/transform/rotation: expected Euler degrees [x, y, z], got [0,90]"},
    {"TransformUnknownKey", R"({"objects": [{"transform": {"pos": [0, 0, 0]}}]})",
     "t.json:/objects/0/transform/pos: unknown key \"pos\""},
    {"DuplicateId", R"({"objects": [{"id": "x"}, {"children": [{"id": "x"}]}]})",
     "t.json:/objects/1/children/0/id: duplicate id \"x\" (first at /objects/0/id)"},
    {"MissingTemplate", R"({"objects": [{"template": "templates/Nowhere.json"}]})",
     "t.json:/objects/0/template: broken template chain: template \"templates/Nowhere.json\" not found"},
    {"TemplateCycle", R"({"objects": [{"template": "templates/LoopA.json"}]})",
     "templates/LoopB.json:/root/children/0/template: broken template chain: templates/LoopA.json -> "
     "templates/LoopB.json -> templates/LoopA.json"},
    {"OverrideOfNoChild", R"({"objects": [{"template": "templates/Crate.json", "overrides": {"Lidd": {}}}]})",
     "t.json:/objects/0/overrides/Lidd: no object \"Lidd\" inside templates/Crate.json"},
    {"OverrideUnknownKey",
     R"({"objects": [{"template": "templates/Crate.json", "overrides": {"Lid": {"children": []}}}]})",
     "t.json:/objects/0/overrides/Lid/children: unknown key \"children\""},
    {"OverrideFieldWrongValue",
     R"({"objects": [{"template": "templates/Crate.json", "components": [{"type": "Probe", "fields": {"speed": "x"}}]}]})",
     "t.json:/objects/0/components/0/fields/speed: expected a number, got \"x\""},
    {"OverrideReferenceUsesThisFilesNames",
     R"({"objects": [{"template": "templates/Crate.json", "components": [{"type": "Probe", "fields": {"target": {"ref": "#lid"}}}]}]})",
     "t.json:/objects/0/components/0/fields/target: reference \"#lid\" resolves to nothing"},
    {"EventUnknownOperation", event(R"({"target": {"ref": "#d"}, "component": "Door", "operation": "Fly"})"),
     kProbe + "onHit/0/operation: \"Fly\" is not an operation of Door"},
    {"EventUnknownObjectOperation", event(R"({"target": {"ref": "#d"}, "operation": "Destroy"})"),
     kProbe + "onHit/0/operation: \"Destroy\" is not an operation of the object itself"},
    {"EventUnknownComponentType",
     event(R"({"target": {"ref": "#d"}, "component": "Nope", "operation": "Open"})"),
     kProbe + "onHit/0/component: unknown component type \"Nope\""},
    {"EventWrongArgument",
     event(R"({"target": {"ref": "P"}, "component": "Probe", "operation": "Add", "argument": "five"})"),
     kProbe + "onHit/0/argument: expected an integer, got \"five\""},
    {"EventBoolArgumentGotNumber",
     event(R"({"target": {"ref": "P"}, "operation": "SetActive", "argument": 0})"),
     kProbe + "onHit/0/argument: expected true or false, got 0"},
    {"EventMissingArgument",
     event(R"({"target": {"ref": "P"}, "component": "Probe", "operation": "SetSpeed"})"),
     kProbe + "onHit/0/argument: \"SetSpeed\" needs an argument: expected a number"},
    {"EventArgumentForNone",
     event(R"({"target": {"ref": "#d"}, "component": "Door", "operation": "Open", "argument": true})"),
     kProbe + "onHit/0/argument: \"Open\" takes no argument, got true"},
    {"EventOperationOfTwoArguments",
     event(R"({"target": {"ref": "P"}, "component": "Probe", "operation": "Place", "argument": 1})"),
     kProbe +
         "onHit/0/operation: \"Place\" takes 2 arguments (int, float): an event action passes one at most"},
    {"EventTargetWithoutTheComponent",
     event(R"({"target": {"ref": "Plain"}, "component": "Door", "operation": "Open"})"),
     kProbe + "onHit/0/target: reference \"Plain\" has no Door component"},
    {"EventComponentArgumentWithoutIt",
     event(
         R"({"target": {"ref": "P"}, "component": "Probe", "operation": "Follow", "argument": {"ref": "Plain"}})"),
     kProbe + "onHit/0/argument: reference \"Plain\" has no Door component"},
    {"EventWithoutTarget", event(R"({"component": "Door", "operation": "Open"})"),
     kProbe + "onHit/0/target: expected a target reference"},
    {"EventUnknownKey",
     event(R"({"target": {"ref": "#d"}, "operation": "SetActive", "argument": true, "delay": 1})"),
     kProbe + "onHit/0/delay: unknown key \"delay\""},
    {"EventsNotAList", probeWith(R"("onHit": {})"), kProbe + "onHit: expected an array of actions, got {}"},
    // Nesting without end stops at a limit, whatever reads it next; nothing recurses past it.
    {"ChildrenThirtyThousandDeep", nestedObjects(30000), "t.json:/objects/0/children/0/children/0/children/0"},
    {"ChildrenPastTheObjectLimit", nestedObjects(49),
     "t.json:/objects/0" + repeated("/children/0", 48) + ": objects nested deeper than 48 levels"},
    {"ValueHundredThousandDeep", deepValue(100000),
     kProbe + "numbers" + repeated("/0", 122) + ": nested deeper than 128 levels"},
    {"DeepValueQuotedShort", deepValue(100), kProbe + "numbers/0: expected an integer, got [[[[[[[[[[[["},
    {"RepeatedKey", probeWith(R"("speed": 1, "count": 2, "speed": 3)"),
     "t.json:/objects/0/components/0/fields: duplicate key \"speed\""},
    {"RepeatedKeyInALargeObject",
     probeWith(R"("a1":1,"a2":2,"a3":3,"a4":4,"a5":5,"a6":6,"a7":7,"a8":8,"a9":9,"b1":1,"b2":2,"b3":3,"b4":4,
                  "b5":5,"b6":6,"b7":7,"b8":8,"a5":0)"),
     "t.json:/objects/0/components/0/fields: duplicate key \"a5\""},
    {"NumberBeyondFloat", probeWith(R"("speed": 1e39)"),
     kProbe + "speed: number beyond the range of a float (about 3.4e38)"},
    {"NumberBeyondDouble", probeWith(R"("speed": -1e400)"),
     kProbe + "speed: number beyond the range of a float (about 3.4e38)"},
};

// WithParamInterface adds the row alone. TestWithParam would bring in ::testing::Test a second
// time, beside the one LoaderFixture already derives from.
class BadScene : public LoaderFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadScene, IsRefusedWithTheFilePathAndWhatWasExpected) {
    const BadFile& c = GetParam();
    // Present before the load, so that the check at the end can tell an untouched world from one
    // that was emptied or added to.
    world.createObject("Before");
    // The name is only a label for the messages, as the text is passed directly; the table's paths
    // begin with it.
    const LoadResult r = loader.loadSceneText(c.json, "t.json");
    // Stops here if the scene was accepted, since there would be no errors to compare.
    ASSERT_FALSE(r.ok()) << c.json;
    bool found = false;
    // A broken file may cause further faults, so the wanted line can stand anywhere in the list.
    for (const LoadError& e : r.errors)
        found |= e.text().starts_with(c.expected);
    EXPECT_TRUE(found) << "wanted: " << c.expected << "\ngot:\n" << describe(r.errors);
    // Holds also for rows where just one field is wrong: the objects "D" and "Plain" beside the
    // probe are valid, yet they are not created either.
    EXPECT_EQ(names(), (std::vector<std::string>{"Before"})) << "nothing of a refused file is built";
    // The lists are compared whole and in order, so a check added to the loader or the validator
    // alone, or made in a different sequence, fails here.
    EXPECT_EQ(loader.validateText(c.json, "t.json"), r.errors) << "the validator says the same";
}

INSTANTIATE_TEST_SUITE_P(Table, BadScene, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& i) {
                             // The row's name ends up in the test's name, which GoogleTest
                             // requires to be unique and free of spaces and punctuation.
                             return std::string(i.param.name);
                         });

TEST_F(LoaderFixture, EveryFaultOfAFileIsReportedNotJustTheFirst) {
    // Six faults of different kinds: a tag and two fields on the first object, a layer and a
    // component type on the second, and a reference on the third. The reference is still looked up
    // although the earlier objects have already failed.
    const LoadResult r = loader.loadSceneText(R"({"objects": [
        {"name": "A", "tag": "Hero", "components": [{"type": "Probe", "fields": {"speed": "fast", "count": true}}]},
        {"name": "B", "layer": "Lava", "components": [{"type": "Nope"}]},
        {"name": "C", "components": [{"type": "Probe", "fields": {"target": {"ref": "#nobody"}}}]}]})",
                                              "many.json");
    std::vector<std::string> paths;
    for (const LoadError& e : r.errors) {
        EXPECT_EQ(e.file, "many.json");
        paths.push_back(e.path);
    }
    // Sorting leaves the order of reporting open. The expected list must therefore be kept in
    // sorted order, where "components" comes before "layer" and "tag".
    std::sort(paths.begin(), paths.end());
    // Comparing the whole list also catches a fault reported twice, or a follow-up error caused by
    // one of the six.
    EXPECT_EQ(paths, (std::vector<std::string>{"/objects/0/components/0/fields/count",
                                               "/objects/0/components/0/fields/speed", "/objects/0/tag",
                                               "/objects/1/components/0/type", "/objects/1/layer",
                                               "/objects/2/components/0/fields/target"}))
        << describe(r.errors);
}

TEST_F(LoaderFixture, ATemplateUsedTwiceReportsItsFaultOnce) {
    // LoopA leads to LoopB, which leads back to LoopA, so both objects run into the same broken
    // link.
    const LoadResult r = loader.loadSceneText(
        R"({"objects": [{"template": "templates/LoopA.json"}, {"template": "templates/LoopA.json"}]})",
        "twice.json");
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(r.errors.size(), 1u) << describe(r.errors);
    // The fault belongs to the template whose reference closes the circle, not to the scene that
    // started the chain.
    EXPECT_EQ(r.errors.front().file, "templates/LoopB.json");
}

TEST_F(LoaderFixture, MissingSceneFileIsAClearError) {
    // The path is relative to the assets folder given to the loader, and the error repeats it in
    // that form.
    const LoadResult r = loader.loadScene("scenes/Level99.json");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(r.errors.front().text().starts_with("scenes/Level99.json: file not found"))
        << r.errors.front().text();
}

TEST(LoadErrorText, JoinsFilePathAndMessage) {
    // The path begins with a slash of its own, so one colon joins it to the file; a colon and a
    // space come before the message.
    EXPECT_EQ((LoadError{"scenes/Level01.json", "/objects/2/components/0/fields/speed",
                         "expected a number, got \"fast\""})
                  .text(),
              "scenes/Level01.json:/objects/2/components/0/fields/speed: expected a number, got \"fast\"");
    // Without a path its colon goes too, as for malformed text, where the fault has a line and
    // column but no place in the document.
    EXPECT_EQ((LoadError{"a.json", "", "malformed JSON at line 1, column 2: x"}).text(),
              "a.json: malformed JSON at line 1, column 2: x");
}

}  // namespace
