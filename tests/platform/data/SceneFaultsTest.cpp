/*
 * Checks the scene checks that run on a built hierarchy instead of on JSON. The fixture registers
 * a check for a component type, the tests build small trees by hand, and the faults come back as
 * lines of object path, type and reason. Scene objects and templates are examined through separate
 * calls.
 */
#include <gtest/gtest.h>

#include "Marker.h"
#include "platform/data/SceneFaults.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using namespace bc;
using namespace bc::test;

namespace {

// A part that needs a Marker on its parent, which only the built hierarchy can tell.
class MarkedPart : public Component {
    BC_COMPONENT(MarkedPart, Component)
};

// Returns nullopt when there is no fault. A root object has no parent and therefore counts as
// unmarked, which is how "Loose" comes to be reported.
std::optional<std::string> parentMarked(const Component& c) {
    const Transform* parent = c.transform().parent();
    if (parent && parent->gameObject().getComponent<Marker>()) return std::nullopt;
    return "its parent carries no Marker";
}

class SceneFaultsTest : public ::testing::Test {
  protected:
    SceneFaultsTest() { registry.add<MarkedPart>().sceneCheck(parentMarked).sceneCheck(parentMarked); }
    TypeRegistry registry;
    World world;
};

TEST_F(SceneFaultsTest, EachFaultNamesTheObjectsPathAndTheType) {
    GameObject& good = world.createObject("Good");
    good.addComponent<Marker>();
    world.createObject("Arm", &good.transform()).addComponent<MarkedPart>();
    GameObject& bad = world.createObject("Bad");
    // This "Arm" has no MarkedPart and is no fault itself; it is the unmarked parent that makes
    // "Hand" one.
    GameObject& hidden = world.createObject("Arm", &bad.transform());
    hidden.setActive(false);
    world.createObject("Hand", &hidden.transform()).addComponent<MarkedPart>();
    world.createObject("Loose").addComponent<MarkedPart>();

    // Registered twice, reported once; inactive objects are looked at too.
    EXPECT_EQ(SceneFaults::in(world), (std::vector<std::string>{
                                          "Bad/Arm/Hand: MarkedPart: its parent carries no Marker",
                                          "Loose: MarkedPart: its parent carries no Marker",
                                      }));
}

TEST_F(SceneFaultsTest, TemplatesAreCheckedFromTheirRootAndNotWithTheScene) {
    GameObject& t = world.createTemplate("Crate");
    world.createObject("Lid", &t.transform()).addComponent<MarkedPart>();
    EXPECT_EQ(SceneFaults::in(world), std::vector<std::string>{});
    EXPECT_EQ(SceneFaults::under(t),
              std::vector<std::string>{"Crate/Lid: MarkedPart: its parent carries no Marker"});
    // The check reads the hierarchy as it stands at the call, so marking the root clears the lid's
    // fault.
    t.addComponent<Marker>();
    EXPECT_EQ(SceneFaults::under(t), std::vector<std::string>{});
}

}  // namespace
