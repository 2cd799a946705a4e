#include <gtest/gtest.h>

#include "platform/device/PhoneScreen.h"

using namespace bc;

namespace {

struct ScreenCase {
    int width, height;
    float notch, radius;
    ScreenInsets insets;
};

// The 16:9 screens have rounded corners only; the 20:9 ones a notch on the left as well.
TEST(PhoneScreen, TheNotchAndCornersOfEachScreenGiveItsInsets) {
    const ScreenCase cases[] = {
        {1024, 576, 0.f, 19.f, {6.f, 6.f, 6.f, 6.f}},
        {1280, 720, 0.f, 24.f, {8.f, 8.f, 8.f, 8.f}},
        {2400, 1080, 96.f, 96.f, {96.f, 29.f, 29.f, 29.f}},
        {1600, 720, 64.f, 64.f, {64.f, 19.f, 19.f, 19.f}},
    };
    for (const ScreenCase& c : cases) {
        const PhoneScreen s(c.width, c.height);
        EXPECT_EQ(s.notch(), c.notch) << c.width << "x" << c.height;
        EXPECT_EQ(s.cornerRadius(), c.radius) << c.width << "x" << c.height;
        EXPECT_EQ(s.insets(), c.insets) << c.width << "x" << c.height;
        // The safe rectangle's corner lies on (or inside) the rounded corner's arc.
        const float in = s.insets().bottom, r = s.cornerRadius();
        EXPECT_LE(2.f * (r - in) * (r - in), r * r + 1e-3f) << c.width << "x" << c.height;
    }
}

}  // namespace
