#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

// A screen of 2400 x 1080 (scale 1.5 at match 1) with a notch on the left: the canvas keeps the whole
// screen, its elements are laid out in what the insets leave, and the pointers find them where they are.
TEST_F(UiTest, ElementsAreLaidOutInsideTheSafeInsetsAndTouchedThere) {
    input.setScreenSize(2400, 1080);
    GameObject& root = canvas();
    Canvas& cv = *root.getComponent<Canvas>();
    cv.matchWidthOrHeight = 1.f;
    GameObject& corner = world.createObject("TopRight", &root.transform());
    auto& r = corner.addComponent<RectTransform>();
    r.setAnchors({1.f, 1.f}, {1.f, 1.f});
    r.setOffsets({-60.f, -60.f}, {0.f, 0.f});
    corner.addComponent<Image>();
    GameObject& left = box(root, "BottomLeft", {0.f, 0.f}, {40.f, 40.f});
    EXPECT_TRUE(sameRect(r.screenRect(), {{2310.f, 990.f}, {2400.f, 1080.f}}));

    ui.setSafeInsets({96.f, 30.f, 30.f, 30.f});
    EXPECT_TRUE(sameRect(cv.rect(), {{0.f, 0.f}, {1600.f, 720.f}})) << "the canvas itself is the screen";
    EXPECT_TRUE(sameRect(cv.safeRect(), {{64.f, 20.f}, {1580.f, 700.f}}));
    EXPECT_TRUE(sameRect(r.screenRect(), {{2280.f, 960.f}, {2370.f, 1050.f}})) << r.screenRect();
    EXPECT_TRUE(sameRect(left.getComponent<RectTransform>()->screenRect(), {{96.f, 30.f}, {156.f, 90.f}}));
    EXPECT_EQ(ui.hitTest({2300.f, 1000.f}), &corner);
    EXPECT_EQ(ui.hitTest({2390.f, 1070.f}), nullptr) << "under the rounded corner";
    EXPECT_EQ(ui.hitTest({100.f, 40.f}), &left);
    EXPECT_EQ(ui.hitTest({40.f, 40.f}), nullptr) << "under the notch";
    // Placed beyond the safe area's edge (a drawer closed to the left): it takes no touch there.
    GameObject& beyond = box(root, "Beyond", {-40.f, 20.f}, {-10.f, 50.f});
    EXPECT_TRUE(sameRect(beyond.getComponent<RectTransform>()->screenRect(), {{36.f, 60.f}, {81.f, 105.f}}));
    EXPECT_EQ(ui.hitTest({50.f, 80.f}), nullptr);

    ui.setSafeInsets({});
    EXPECT_TRUE(sameRect(r.screenRect(), {{2310.f, 990.f}, {2400.f, 1080.f}})) << "cached rects follow";
}

// A backdrop marked full screen reaches under the notch and corners and takes touches there; what it holds
// is laid out in it.
TEST_F(UiTest, AFullScreenBackdropCoversTheWholeScreenUnderTheInsets) {
    input.setScreenSize(2400, 1080);
    GameObject& root = canvas();
    root.getComponent<Canvas>()->matchWidthOrHeight = 1.f;
    ui.setSafeInsets({96.f, 30.f, 30.f, 30.f});
    GameObject& holder = world.createObject("Holder", &root.transform());
    holder.addComponent<RectTransform>().setAnchors({0.f, 0.f}, {1.f, 1.f});
    holder.getComponent<RectTransform>()->setOffsets({0.f, 0.f}, {0.f, 0.f});
    GameObject& bar = world.createObject("Bar", &holder.transform());
    auto& r = bar.addComponent<RectTransform>();
    r.setAnchors({0.f, 1.f}, {1.f, 1.f});
    r.setOffsets({0.f, -60.f}, {0.f, 0.f});
    bar.addComponent<Image>();
    EXPECT_TRUE(sameRect(r.screenRect(), {{96.f, 960.f}, {2370.f, 1050.f}})) << "in the safe area";
    EXPECT_EQ(ui.hitTest({40.f, 1000.f}), nullptr);

    r.fullScreen = true;
    EXPECT_TRUE(sameRect(r.screenRect(), {{0.f, 990.f}, {2400.f, 1080.f}})) << r.screenRect();
    EXPECT_EQ(ui.hitTest({40.f, 1000.f}), &bar) << "under the notch";
    GameObject& mark = box(bar, "Mark", {0.f, 0.f}, {20.f, 20.f});
    EXPECT_TRUE(sameRect(mark.getComponent<RectTransform>()->screenRect(), {{0.f, 990.f}, {30.f, 1020.f}}));
}

// Insets of nonsense (larger than the screen, negative, not numbers) leave an empty or whole rect, never
// one turned inside out.
TEST_F(UiTest, InsetsBeyondTheScreenLeaveAnEmptySafeRect) {
    Canvas& cv = *canvas().getComponent<Canvas>();
    ui.setSafeInsets({2000.f, 2000.f, -5.f, std::nanf("")});
    EXPECT_TRUE((ui.safeInsets() == ScreenInsets{2000.f, 2000.f, 0.f, 0.f})) << "a negative or NaN inset is none";
    const Rect s = cv.safeRect();
    EXPECT_LE(s.min.x, s.max.x);
    EXPECT_LE(s.max.x, 1280.f);
    EXPECT_EQ(s.min.y, 0.f);
    EXPECT_EQ(s.max.y, 720.f);
    EXPECT_TRUE(s.empty());
}

}  // namespace
