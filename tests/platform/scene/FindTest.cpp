/*
 * Checks how a World finds objects by name and tag, and how component searches walk up or down the
 * hierarchy. Most cases pair a lookup that succeeds with one that must not, such as an inactive
 * object, an old name or a tag absent from the settings.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace bc;
using bc::test::Recorder;

namespace {

WorldSettings settings() {
    WorldSettings s;
    // Only tags listed here can be set on an object; setTag refuses others and the object keeps
    // its former tag.
    s.tags = {"Player", "Enemy"};
    s.layers[8] = "Player";
    return s;
}

TEST(Find, ByNameActiveOnlyAndAfterRename) {
    World w(settings());
    auto& a = w.createObject("GameManager");
    EXPECT_EQ(w.find("GameManager"), &a);
    a.setActive(false);
    EXPECT_EQ(w.find("GameManager"), nullptr);
    a.setActive(true);
    a.setName("Other");
    EXPECT_EQ(w.find("GameManager"), nullptr);
    EXPECT_EQ(w.find("Other"), &a);
}

TEST(Find, ByTagAndUnknownTags) {
    World w(settings());
    auto& p = w.createObject("P");
    EXPECT_TRUE(p.setTag("Player"));
    EXPECT_EQ(w.findWithTag("Player"), &p);
    EXPECT_TRUE(p.compareTag("Player"));
    EXPECT_FALSE(p.setTag("NoSuchTag"));
    EXPECT_EQ(p.tag(), "Player");
    EXPECT_EQ(w.findWithTag("NoSuchTag"), nullptr);
    p.setTag("Enemy");
    EXPECT_EQ(w.findWithTag("Player"), nullptr);
    EXPECT_EQ(w.findAllWithTag("Enemy").size(), 1u);
    EXPECT_EQ(w.layerId("Player"), 8);
    // Layer 0 has its name without being set in the settings above.
    EXPECT_EQ(w.layerId("Default"), 0);
    EXPECT_EQ(w.layerId("Nope"), -1);
}

TEST(Find, ComponentsOnObjectParentsAndChildren) {
    World w;
    auto& root = w.createObject("Root");
    auto& mid = w.createObject("Mid", &root.transform());
    auto& leaf = w.createObject("Leaf", &mid.transform());
    auto& hiddenChild = w.createObject("Hidden", &root.transform());
    auto& r1 = leaf.addComponent<Recorder>();
    auto& r2 = hiddenChild.addComponent<Recorder>();
    hiddenChild.setActive(false);

    EXPECT_EQ(root.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &r1);
    EXPECT_EQ(root.getComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the object itself, so leaf finds its own recorder.
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &r1);
    auto& rootRec = root.addComponent<Recorder>();
    EXPECT_EQ(mid.getComponentInParent<Recorder>(), &rootRec);
    // rootRec was added last, but Root is the oldest object, so it comes before r1.
    EXPECT_EQ(w.findComponent<Recorder>(), &rootRec) << "objects are searched in creation order";
    EXPECT_EQ(w.findComponents(Recorder::staticType(), true).size(), 3u);
    EXPECT_EQ(leaf.getComponent<Behaviour>(), &r1) << "a base type finds derived components";
    EXPECT_EQ(leaf.getComponent<Transform>(), &leaf.transform());
    (void)r2;
}

}  // namespace
