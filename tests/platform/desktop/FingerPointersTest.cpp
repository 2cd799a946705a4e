#include <set>

#include <gtest/gtest.h>

#include "platform/desktop/FingerPointers.h"

using namespace bc;

namespace {

TEST(FingerPointers, TenFingersTenIdsAfterTheMouse) {
    FingerPointers f;
    std::set<int> ids;
    for (int finger = 0; finger < Input::kMaxPointers; ++finger) {
        const int id = f.press(5, 100 + finger);
        EXPECT_GE(id, 1) << "0 is the mouse's";
        EXPECT_LE(id, Input::kMaxPointers);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), std::size_t{Input::kMaxPointers});
    EXPECT_EQ(f.press(5, 200), FingerPointers::kNone) << "an eleventh finger has no pointer";
    EXPECT_EQ(f.lift(5, 200), FingerPointers::kNone) << "nor when it lifts";

    const int third = f.find(5, 102);
    EXPECT_EQ(f.lift(5, 102), third);
    EXPECT_EQ(f.find(5, 102), FingerPointers::kNone);
    EXPECT_EQ(f.press(5, 200), third) << "the freed id goes to the next finger";
    EXPECT_EQ(f.down(), Input::kMaxPointers);
}

TEST(FingerPointers, AFingerKeepsItsIdWhileDown) {
    FingerPointers f;
    const int a = f.press(1, 7);
    const int b = f.press(1, 8);
    EXPECT_NE(a, b);
    EXPECT_EQ(f.press(1, 7), a) << "down again without an up we saw";
    EXPECT_EQ(f.find(1, 7), a);
    EXPECT_EQ(f.lift(1, 8), b);
    EXPECT_EQ(f.find(1, 7), a) << "untouched by the other lifting";
    EXPECT_EQ(f.down(), 1);
}

TEST(FingerPointers, ALiftedIdIsNotHandedStraightBack) {
    // The Input lists a pointer that went up until the next frame: a new finger in that frame must not
    // come back under the same id, or it would read as the old one pressed again.
    FingerPointers f;
    const int first = f.press(1, 1);
    f.lift(1, 1);
    const int second = f.press(1, 2);
    EXPECT_NE(second, first);
    f.lift(1, 2);
    EXPECT_NE(f.press(1, 1), second);
}

}  // namespace
