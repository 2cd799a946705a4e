/*
 * Registers a rule on a component type and checks when the loader runs it, how its faults are
 * reported and that a refused file leaves the world alone. scene() writes a small scene around a
 * rack's fields, and the tests either validate the text or load it. The rule counts its runs in a
 * global, which the fixture's constructor sets back to zero.
 */
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "platform/scene/ComponentCheck.h"

using namespace bc;
using namespace bc::test;

namespace {

// A rack of doors whose first door must start shut: a rule about a list and what its first entry leads to.
class DoorRack : public Component {
    BC_COMPONENT(DoorRack, Component)
  public:
    std::vector<Handle<Door>> doors;
    // Lets a scene write some field while leaving doors at its default.
    int spare = 0;
};

int ruleRuns = 0;

std::optional<CheckFault> firstDoorShut(const Component& c, const CheckedReferences& refs) {
    // Counted before any return, so runs that end in a fault count too.
    ++ruleRuns;
    // The cast is unchecked, so the rule may be registered for DoorRack only.
    const auto& rack = static_cast<const DoorRack&>(c);
    // Must come before front(), which is undefined on an empty vector. The first string names the
    // field, from which the loader builds the path of the error.
    if (rack.doors.empty()) return CheckFault{"doors", "doors is empty; the first door must start shut"};
    const auto* first = static_cast<const Door*>(refs.target(rack.doors.front()));
    if (!first) return CheckFault{"doors", "doors[0] leads to no door"};
    if (first->open) return CheckFault{"doors", "doors[0] starts open"};
    return std::nullopt;
}

class ComponentCheckTest : public LoaderFixture {
  protected:
    ComponentCheckTest() {
        // Registers the same rule twice on purpose, to show that a duplicate neither runs nor
        // reports a second time.
        registry.add<DoorRack>()
            .field<&DoorRack::doors>("doors")
            .field<&DoorRack::spare>("spare")
            .check(firstDoorShut)
            .check(firstDoorShut);
        // GoogleTest builds a new fixture for each test, but the global would carry its count
        // over.
        ruleRuns = 0;
    }
    // The rack sits one level down so that errors have a nested path to show. Door B is always
    // open and A only on request, so a rack can be made faulty either by its order or by the flag.
    static std::string scene(const std::string& rackFields, bool firstOpen = false) {
        return R"({"objects": [
            {"name": "Hall", "children": [{"name": "Rack", "components": [{"type": "DoorRack", "fields": {)" +
               rackFields + R"(}}]}]},
            {"name": "A", "id": "a", "components": [{"type": "Door", "fields": {"open": )" +
               (firstOpen ? "true" : "false") + R"(}}]},
            {"name": "B", "id": "b", "components": [{"type": "Door", "fields": {"open": true}}]}]})";
    }
    std::vector<std::string> errorsOf(const std::string& json) const {
        std::vector<std::string> out;
        for (const LoadError& e : loader.validateText(json, "t.json"))
            out.push_back(e.text());
        return out;
    }
};

TEST_F(ComponentCheckTest, FaultsNameTheObjectAndThePathOfTheValueAtFault) {
    const std::string at = "t.json:/objects/0/children/0/components/0";
    struct Case {
        const char* name;
        std::string json;
        std::string error;
    };
    // The path depends on the file: a field that is written gets /fields/doors, while one left out
    // has no place in the text, so the error points at the component.
    const Case cases[] = {
        {"left at its default", scene(R"("spare": 1)"),
         at + ": DoorRack on \"Hall/Rack\": doors is empty; the first door must start shut"},
        {"written empty", scene(R"("doors": [])"),
         at + "/fields/doors: DoorRack on \"Hall/Rack\": doors is empty; the first door must start shut"},
        {"first leads to an open door", scene(R"("doors": [{"ref": "#a"}, {"ref": "#b"}])", true),
         at + "/fields/doors: DoorRack on \"Hall/Rack\": doors[0] starts open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorsOf(c.json), std::vector<std::string>{c.error}) << c.name;
}

TEST_F(ComponentCheckTest, AFileThatKeepsTheRuleLoadsWithItsReferences) {
    const LoadResult r = loader.loadSceneText(scene(R"("doors": [{"ref": "#a"}, {"ref": "#b"}])"), "t.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    const auto* rack = component<DoorRack>("Hall/Rack");
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(rack->doors.size(), 2u);
    EXPECT_EQ(rack->doors[0].get(), component<Door>("A"));
    EXPECT_EQ(ruleRuns, 1);  // registered twice, kept once
}

TEST_F(ComponentCheckTest, AFileWithOtherFaultsIsNotJudgedByTheRule) {
    const std::vector<std::string> errors = errorsOf(scene(R"("doors": [{"ref": "#nobody"}])"));
    // The unresolved reference is the only error. Had the rule run as well, it would have added a
    // second one about the same door.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("resolves to nothing"), std::string::npos) << errors[0];
    EXPECT_EQ(ruleRuns, 0);
}

TEST_F(ComponentCheckTest, AFaultyFileChangesNothingInTheWorld) {
    ASSERT_TRUE(loader.loadSceneText(scene(R"("doors": [{"ref": "#a"}])"), "t.json").ok());
    // The first entry is now B, which starts open, so this load is refused while the earlier scene
    // is in place.
    const LoadResult r = loader.loadSceneText(scene(R"("doors": [{"ref": "#b"}])"), "u.json");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(component<DoorRack>("Hall/Rack"), nullptr);
    // The path still names the first file, so the refused one did not become the active scene.
    EXPECT_EQ(loader.activeScenePath(), "t.json");
}

}  // namespace
