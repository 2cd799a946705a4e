/*
 * Checks that instantiate copies a whole hierarchy and gives the copy references of its own. A
 * Linker holds handles directly, in a list, inside structs and in an event list, so each way of
 * storing a reference is compared between original and copy. Its fields and its one operation are
 * registered by name during static initialisation, before a test makes a copy. Further tests cover
 * placement, templates, inactive originals and a copy placed inside its own original.
 */
#include <gtest/gtest.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// Holds a handle one level deeper, inside a struct inside a vector, next to a plain number that
// must be copied as it is.
struct Slot {
    BC_DESIGNER_STRUCT
    Handle<GameObject> where;
    int count = 0;
};

// A component whose references the copy must re-point: inside the hierarchy to the copy, outside kept.
class Linker : public Behaviour {
    BC_COMPONENT(Linker, Behaviour)
  public:
    Handle<GameObject> inner;
    Handle<GameObject> outer;
    Handle<Linker> peer;
    std::vector<Handle<GameObject>> list;
    std::vector<Slot> slots;
    EventList onFire;
    int value = 0;
    void Bump() { ++value; }
};

struct Registered {
    Registered() {
        TypeRegistry r;
        r.structure<Slot>("Slot").field<&Slot::where>("where").field<&Slot::count>("count");
        r.add<Linker>()
            .field<&Linker::inner>("inner")
            .field<&Linker::outer>("outer")
            .field<&Linker::peer>("peer")
            .field<&Linker::list>("list")
            .field<&Linker::slots>("slots")
            .field<&Linker::onFire>("onFire")
            .field<&Linker::value>("value")
            .op<&Linker::Bump>("Bump");
    }
};
const Registered registered;

TEST(TemplateCopy, ReferencesInsideThePointToTheCopyOutsideOnesStay) {
    World w;
    auto& outside = w.createObject("Outside");
    auto& root = w.createObject("Root");
    auto& child = w.createObject("Child", &root.transform());
    auto& grand = w.createObject("Grand", &child.transform());
    auto& a = root.addComponent<Linker>();
    auto& b = grand.addComponent<Linker>();
    a.inner = grand;
    a.outer = outside;
    a.peer = b;
    a.list = {child, outside};
    a.slots = {Slot{grand, 2}};
    a.value = 7;
    a.onFire.actions.push_back(
        EventAction{Handle<GameObject>(grand), &Linker::staticType(), "Bump", nullptr, {}});
    // Closes a loop between the two components, so neither can be finished before the other has a
    // copy.
    b.peer = a;

    GameObject& copy = w.instantiate(root, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Root(Clone)");
    // Searches below the copy, so it cannot return the original's child of the same name.
    Transform* cChild = copy.transform().find("Child");
    ASSERT_NE(cChild, nullptr);
    Transform* cGrand = cChild->find("Grand");
    ASSERT_NE(cGrand, nullptr);
    auto* ca = copy.getComponent<Linker>();
    auto* cb = cGrand->gameObject().getComponent<Linker>();
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->inner.get(), &cGrand->gameObject());
    EXPECT_EQ(ca->outer.get(), &outside);
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(cb->peer.get(), ca);
    // The list mixes an inside and an outside reference: the first is re-pointed, the second kept,
    // and their order stays.
    EXPECT_EQ(ca->list[0].get(), &cChild->gameObject());
    EXPECT_EQ(ca->list[1].get(), &outside);
    EXPECT_EQ(ca->slots[0].where.get(), &cGrand->gameObject());
    EXPECT_EQ(ca->slots[0].count, 2);
    EXPECT_EQ(ca->value, 7);
    ASSERT_EQ(ca->onFire.size(), 1u);
    ca->onFire.invoke();
    // The action names Grand as its target, so a target left as it was would raise b.value
    // instead.
    EXPECT_EQ(cb->value, 1) << "the copy's event list calls into the copy";
    EXPECT_EQ(b.value, 0);
    // The original is untouched.
    EXPECT_EQ(a.inner.get(), &grand);
    EXPECT_EQ(a.peer.get(), &b);
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.f);
}

TEST(TemplateCopy, PlacementAndParentAtCopyTime) {
    World w;
    auto& parent = w.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& original = w.createObject("Crate");
    original.transform().setLocalPosition({1, 2, 3});

    GameObject& kept = w.instantiate(original, &parent.transform());
    EXPECT_EQ(kept.transform().parent(), &parent.transform());
    // The parent sits at x = 10 and is turned by 90 degrees, so keeping the world position would
    // have changed these local values.
    EXPECT_NEAR(glm::distance(kept.transform().localPosition(), glm::vec3(1, 2, 3)), 0.f, 1e-5f)
        << "without a placement the copy keeps its local values under the new parent";

    GameObject& placed =
        w.instantiate(original, glm::vec3(0, 1, 0), Transform::fromEuler({0, 45, 0}), &parent.transform());
    // A given placement is in world space: y reads 45 although the parent is turned by 90.
    EXPECT_NEAR(glm::distance(placed.transform().position(), glm::vec3(0, 1, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(placed.transform().eulerAngles().y, 45.f, 1e-3f);
}

TEST(TemplateCopy, TemplatesAreNeverActiveOrFoundAndCopiesAreLive) {
    World w;
    GameObject& tmpl = w.createTemplate("Enemy");
    auto& part = w.createObject("Part", &tmpl.transform());
    part.addComponent<Linker>().inner = part;
    EXPECT_FALSE(tmpl.activeInHierarchy());
    EXPECT_FALSE(part.activeInHierarchy());
    EXPECT_EQ(w.find("Enemy"), nullptr);
    EXPECT_EQ(w.find("Part"), nullptr);
    // Passing true includes inactive objects, and even then a template's component stays hidden.
    EXPECT_EQ(w.findComponent<Linker>(true), nullptr);

    GameObject& c1 = w.instantiate(tmpl);
    GameObject& c2 = w.instantiate(tmpl);
    EXPECT_TRUE(c1.activeInHierarchy());
    EXPECT_NE(&c1, &c2);
    auto* l1 = c1.transform().find("Part")->gameObject().getComponent<Linker>();
    // Part refers to itself, so each copy must refer to its own Part and not to the template's.
    EXPECT_EQ(l1->inner.get(), &c1.transform().find("Part")->gameObject());
    // Two copies of two objects each; the template and its part are not counted.
    EXPECT_EQ(w.findAllWithTag("Untagged").size(), 4u);
}

TEST(TemplateCopy, InactiveOriginalGivesAnInactiveCopy) {
    World w;
    auto& o = w.createObject("Off");
    o.setActive(false);
    GameObject& c = w.instantiate(o);
    EXPECT_FALSE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
}

TEST(TemplateCopy, ACopyPutInsideItsOriginalIsMadeOnce) {
    World w;
    GameObject& ring = w.createObject("Ring");
    GameObject& slot = w.createObject("Slot", &ring.transform());
    w.createObject("Pip", &slot.transform());
    // The new parent lies inside the hierarchy being copied, so a copy that also walked its own
    // new objects would never end.
    GameObject& copy = w.instantiate(ring, &slot.transform());
    EXPECT_EQ(copy.transform().parent(), &slot.transform());
    EXPECT_EQ(copy.transform().childCount(), 1u);
    // The copied slot holds only its pip, not another ring.
    EXPECT_EQ(copy.transform().child(0)->childCount(), 1u);
    EXPECT_EQ(slot.transform().childCount(), 2u);  // its pip and the ring's copy
    // Three originals and three copies.
    EXPECT_EQ(w.objectCount(), 6u);
}

}  // namespace
