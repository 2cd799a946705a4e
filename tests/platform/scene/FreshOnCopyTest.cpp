/*
 * Checks that a FreshOnCopy<Links> comes out as a default Links from copying, assigning and
 * moving, while its source keeps what it held. One test copies a whole component through
 * World::instantiate, the other uses the wrapper directly. fill() moves every field off its
 * default and expectEmpty() looks for the defaults again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/scene/FreshOnCopy.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

struct Links {
    Handle<GameObject> found;
    // A default other than 0 shows that the fresh value comes from the initialisers of Links and
    // not from zeroed memory.
    int tag = -1;
    std::vector<int> ids;
};

void fill(Links& l, GameObject& o) {
    l.found = o;
    l.tag = 3;
    l.ids = {1, 2};
}

void expectEmpty(const Links& l, const char* how) {
    EXPECT_FALSE(l.found) << how;
    EXPECT_EQ(l.tag, -1) << how;
    EXPECT_TRUE(l.ids.empty()) << how;
}

// A designer value beside run-time links, as the game's components hold them.
class Finder : public Behaviour {
    BC_COMPONENT(Finder, Behaviour)
  public:
    int range = 0;
    FreshOnCopy<Links> links;
};

TEST(FreshOnCopy, ACopiedComponentCarriesItsValuesAndFindsItsOwnLinks) {
    World w;
    GameObject& target = w.createObject("Target");
    GameObject& root = w.createObject("Root");
    Finder& original = root.addComponent<Finder>();
    original.range = 12;
    fill(original.links, target);

    Finder& copy = *w.instantiate(root).getComponent<Finder>();
    EXPECT_EQ(copy.range, 12);
    expectEmpty(copy.links, "the copy");
    EXPECT_EQ(original.links.found.get(), &target) << "the original keeps its own";
    EXPECT_EQ(original.links.tag, 3);
}

TEST(FreshOnCopy, NoWayOfCopyingCarriesTheLinks) {
    World w;
    GameObject& target = w.createObject("Target");
    FreshOnCopy<Links> source;
    fill(source, target);

    FreshOnCopy<Links> constructed(source);
    expectEmpty(constructed, "copy-constructed");
    FreshOnCopy<Links> assigned;
    // Filled first, so that the assignment has something to clear.
    fill(assigned, target);
    assigned = source;
    expectEmpty(assigned, "assigned: its own links go too");
    FreshOnCopy<Links> moved(std::move(source));
    expectEmpty(moved, "moved");
    EXPECT_EQ(source.tag, 3) << "a move takes nothing from its source either";
}

}  // namespace
