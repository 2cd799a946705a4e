#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/SlotPool.h"

using namespace bc;

namespace {

struct Slot {
    int value = 7;
    double pad[3] = {};
};

// Slots made one after another lie side by side within a block and never move as more blocks come;
// freed ones come back first, the last freed first, as they were left.
TEST(SlotPool, SlotsLieSideBySideStayPutAndFreedOnesComeBackFirst) {
    SlotPool<Slot, 4> pool;
    std::vector<Slot*> made;
    for (int i = 0; i < 10; ++i) {
        Slot& s = pool.take();
        EXPECT_EQ(s.value, 7);
        s.value = i;
        made.push_back(&s);
    }
    EXPECT_EQ(made[1], made[0] + 1);
    EXPECT_EQ(made[3], made[0] + 3);
    EXPECT_EQ(made[5], made[4] + 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(made[static_cast<std::size_t>(i)]->value, i) << "slot " << i << " moved or was overwritten";

    pool.give(*made[2]);
    pool.give(*made[8]);
    EXPECT_EQ(pool.made(), 10u);
    EXPECT_EQ(pool.freeCount(), 2u);
    EXPECT_EQ(&pool.take(), made[8]);
    EXPECT_EQ(&pool.take(), made[2]);
    EXPECT_EQ(&pool.take(), made[9] + 1);

    int seen = 0, sum = 0;
    pool.forEach([&](Slot& s) {
        ++seen;
        sum += s.value;
    });
    EXPECT_EQ(seen, 11);
    EXPECT_EQ(sum, 45 + 7);
}

}  // namespace
