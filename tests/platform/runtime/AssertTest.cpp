#include <gtest/gtest.h>

#include "platform/runtime/Assert.h"

namespace {

int evaluated = 0;
bool holds(bool b) {
    ++evaluated;
    return b;
}

// Debug and sanitize builds stop on a broken invariant, saying what broke and where; release builds do not
// even evaluate the condition.
TEST(Assert, ABrokenInvariantStopsTheProgramWhereAssertionsAreOn) {
    evaluated = 0;
    BC_ASSERT(holds(true), "holds");
#if BC_ASSERTIONS_ON
    EXPECT_EQ(evaluated, 1);
    EXPECT_DEATH(
        BC_ASSERT(holds(false), "the slot holds its owner"),
        "AssertTest.cpp:[0-9]+: the slot holds its owner \\(assertion holds\\(false\\) does not hold\\)");
#else
    EXPECT_EQ(evaluated, 0);
    BC_ASSERT(holds(false), "not checked");
    EXPECT_EQ(evaluated, 0);
#endif
}

}  // namespace
