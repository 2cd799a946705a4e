/*
 * Checks where UI rectangles end up, in canvas units and in screen pixels. Tables of hand-worked
 * numbers cover anchors, offsets, screen scaling and the size and position setters; the other
 * tests move, scale, turn and reparent small trees of elements. Rectangles are read back straight
 * after most changes, without a frame in between, so a stale stored result would fail. The last
 * test compares the flattened element list of a canvas with what each element's own RectTransform
 * reports.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

using namespace bc;
using namespace bc::test;

namespace {

// One element inside the test's panel, with the screen it is shown on and the rectangle it must
// get.
struct RectCase {
    const char* what;
    glm::vec2 screen;
    // 0 takes the scale from the screen's width, 1 from its height. In the rows with 0.5 both give
    // the same scale, so the blend does not affect the result.
    float match;
    // An anchor is a fraction of the parent and an offset is added to it in canvas units. With the
    // panel at (320, 180)-(960, 540), anchors 0.25 to 0.75 across give 320 + 0.25 * 640 = 480 and
    // 320 + 0.75 * 640 = 800.
    glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    Rect canvasRect;  // worked out by hand from the parent's rect
    float scale;      // pixels per canvas unit at that screen
};

// The parent panel covers the middle half of the canvas both ways (anchors 0.25-0.75, no offsets).
// At 1280 x 720 (and 2560 x 1440, twice the pixels) the canvas is 1280 x 720 units: the panel is
// (320, 180)-(960, 540). At 1920 x 720 matching the width the scale is 1.5 and the canvas 1280 x 480:
// the panel is (320, 120)-(960, 360).
const RectCase kRectCases[] = {
    {"centred point anchors",
     {1280, 720},
     0.5f,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {-50, -25},
     {50, 25},
     {{590, 335}, {690, 385}},
     1.f},
    {"stretched with a margin",
     {1280, 720},
     0.5f,
     {0, 0},
     {1, 1},
     {10, 10},
     {-10, -10},
     {{330, 190}, {950, 530}},
     1.f},
    {"lower-left corner",
     {1280, 720},
     0.5f,
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {{320, 180}, {420, 230}},
     1.f},
    {"upper-right corner",
     {1280, 720},
     0.5f,
     {1, 1},
     {1, 1},
     {-100, -50},
     {0, 0},
     {{860, 490}, {960, 540}},
     1.f},
    {"stretched across",
     {1280, 720},
     0.5f,
     {0, 0.5f},
     {1, 0.5f},
     {0, -20},
     {0, 20},
     {{320, 340}, {960, 380}},
     1.f},
    {"stretched up",
     {1280, 720},
     0.5f,
     {0.5f, 0},
     {0.5f, 1},
     {-30, 0},
     {30, 0},
     {{610, 180}, {670, 540}},
     1.f},
    {"anchors inside the parent",
     {1280, 720},
     0.5f,
     {0.25f, 0.5f},
     {0.75f, 1},
     {0, 0},
     {0, 0},
     {{480, 360}, {800, 540}},
     1.f},
    {"twice the pixels",
     {2560, 1440},
     0.5f,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {-50, -25},
     {50, 25},
     {{590, 335}, {690, 385}},
     2.f},
    {"wide screen matching width",
     {1920, 720},
     0.f,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {-50, -25},
     {50, 25},
     {{590, 215}, {690, 265}},
     1.5f},
    {"wide screen matching width, stretched",
     {1920, 720},
     0.f,
     {0, 0},
     {1, 1},
     {10, 10},
     {-10, -10},
     {{330, 130}, {950, 350}},
     1.5f},
    {"wide screen matching height",
     {1920, 720},
     1.f,
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     // canvas 1920 x 720 units: the panel starts at (480, 180)
     {{480, 180}, {580, 230}},
     1.f},
};

class RectMath : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectMath, RectInCanvasUnitsAndPixels) {
    const RectCase& c = GetParam();
    input.setScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    GameObject& root = canvas();
    root.getComponent<Canvas>()->matchWidthOrHeight = c.match;
    GameObject& panel = world.createObject("Panel", &root.transform());
    auto& p = panel.addComponent<RectTransform>();
    // Anchors at a quarter and three quarters with zero offsets keep the panel on the middle half
    // at any canvas size, which the expected numbers in the table rely on.
    p.setAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    p.setOffsets({0, 0}, {0, 0});
    GameObject& element = world.createObject("Element", &panel.transform());
    auto& e = element.addComponent<RectTransform>();
    e.setAnchors(c.anchorMin, c.anchorMax);
    e.setOffsets(c.offsetMin, c.offsetMax);

    EXPECT_NEAR(root.getComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
    EXPECT_TRUE(sameRect(e.rect(), c.canvasRect)) << e.rect();
    // Pixels are canvas units times the scale, with no shift, as both start at the same corner. At
    // scale 1.5 the corner (590, 215) lands on pixel (885, 322.5).
    const Rect pixels{c.canvasRect.min * c.scale, c.canvasRect.max * c.scale};
    EXPECT_TRUE(sameRect(e.screenRect(), pixels)) << e.screenRect();
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so two descriptions may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, RectMath, ::testing::ValuesIn(kRectCases), [](const auto& info) {
    std::string n = info.param.what;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Starting offsets and pivot, one value to set, and the offsets that must result.
struct SetterCase {
    const char* what;
    glm::vec2 pivot;
    glm::vec2 offsetMin, offsetMax;
    bool setSize;  // else the anchored position
    glm::vec2 value;
    // For the size about the upper-right pivot, the position is (110, 50), the pivot's corner.
    // That corner stays put, so a size of 20 x 20 moves the minimum to (90, 30).
    glm::vec2 wantMin, wantMax;
};

// anchoredPosition = offsetMin + sizeDelta * pivot; each setter keeps the other value.
const SetterCase kSetterCases[] = {
    {"size about a centred pivot", {0.5f, 0.5f}, {-50, -20}, {50, 20}, true, {200, 10}, {-100, -5}, {100, 5}},
    {"size about a lower-left pivot", {0, 0}, {10, 10}, {110, 50}, true, {20, 20}, {10, 10}, {30, 30}},
    {"size about an upper-right pivot", {1, 1}, {10, 10}, {110, 50}, true, {20, 20}, {90, 30}, {110, 50}},
    {"position with a centred pivot",
     {0.5f, 0.5f},
     {-50, -20},
     {50, 20},
     false,
     {30, -40},
     {-20, -60},
     {80, -20}},
    {"position with a lower-left pivot", {0, 0}, {10, 10}, {110, 50}, false, {0, 0}, {0, 0}, {100, 40}},
};

class RectSetters : public UiTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(RectSetters, EachKeepsTheOther) {
    const SetterCase& c = GetParam();
    auto& r = world.createObject("E").addComponent<RectTransform>();
    // Set before the position is read below, because the anchored position depends on the pivot.
    r.pivot = c.pivot;
    r.setOffsets(c.offsetMin, c.offsetMax);
    // Taken before the setter runs, to compare the value that must not change.
    const glm::vec2 size = r.sizeDelta(), at = r.anchoredPosition();
    if (c.setSize)
        r.setSizeDelta(c.value);
    else
        r.setAnchoredPosition(c.value);
    // Exact comparison works here: the inputs are whole numbers and the pivots 0, 0.5 or 1, which
    // floats hold without rounding.
    EXPECT_EQ(r.offsetMin, c.wantMin);
    EXPECT_EQ(r.offsetMax, c.wantMax);
    if (c.setSize) {
        EXPECT_EQ(r.sizeDelta(), c.value);
        EXPECT_EQ(r.anchoredPosition(), at);
    } else {
        EXPECT_EQ(r.anchoredPosition(), c.value);
        EXPECT_EQ(r.sizeDelta(), size);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RectSetters, ::testing::ValuesIn(kSetterCases));

TEST_F(UiTest, TransformMovesScalesAndTurnsAboutThePivot) {
    GameObject& root = canvas();
    GameObject& panel = box(root, "Panel", {100, 100}, {300, 200}, false);  // 200 x 100, pivot at (200, 150)
    GameObject& child = box(panel, "Child", {0, 0}, {20, 20}, false);       // the panel's lower-left 20 x 20
    auto& p = *panel.getComponent<RectTransform>();
    auto& c = *child.getComponent<RectTransform>();

    // The local position is added to the place that the layout gives: (100, 100) becomes (110,
    // 80).
    panel.transform().setLocalPosition({10, -20, 0});
    EXPECT_TRUE(sameRect(p.rect(), {{110, 80}, {310, 180}})) << p.rect();
    EXPECT_TRUE(sameRect(c.rect(), {{110, 80}, {130, 100}})) << "children move with the parent: " << c.rect();

    // Undone first, so that the scale is tested alone.
    panel.transform().setLocalPosition({0, 0, 0});
    panel.transform().setLocalScale({0.5f, 2.f, 1.f});
    // Scaling works outwards from the pivot at (200, 150): the half width goes from 100 to 50 and
    // the half height from 50 to 100.
    EXPECT_TRUE(sameRect(p.rect(), {{150, 50}, {250, 250}})) << p.rect();
    EXPECT_TRUE(sameRect(c.rect(), {{150, 50}, {160, 90}})) << "children scale with the parent: " << c.rect();

    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(sameRect(p.rect(), {{150, 50}, {250, 250}})) << "bounds of the turned rect: " << p.rect();
    // A quarter turn about z (counter-clockwise seen from the screen) stands the panel on end: its
    // lower-left corner goes to the lower right.
    EXPECT_TRUE(p.containsCanvasPoint({245, 60})) << "inside the turned rect";
    // This point is 95 to the right of the pivot, and the turned panel reaches only 50 to that
    // side.
    EXPECT_FALSE(p.containsCanvasPoint({295, 150})) << "inside the unturned rect only";
    // The child's corner at (-100, -50) from the pivot turns to (50, -100), which is (250, 50) on
    // the canvas; its opposite corner lands on (230, 70).
    EXPECT_TRUE(sameRect(c.rect(), {{230, 50}, {250, 70}})) << c.rect();
}

TEST_F(UiTest, RectsFollowChangesAtOnce) {
    GameObject& root = canvas();
    GameObject& panel = box(root, "Panel", {100, 100}, {300, 200}, false);
    GameObject& child = world.createObject("Child", &panel.transform());
    auto& c = child.addComponent<RectTransform>();
    // Stretched over the whole parent without margins, the child's rectangle equals the parent's,
    // so a change further up shows directly in it.
    c.setAnchors({0, 0}, {1, 1});
    c.setOffsets({0, 0}, {0, 0});
    auto& p = *panel.getComponent<RectTransform>();
    ASSERT_TRUE(sameRect(c.rect(), {{100, 100}, {300, 200}}));

    p.offsetMax = {400, 300};  // written straight into the field, as a scene file or scenario does
    EXPECT_TRUE(sameRect(c.rect(), {{100, 100}, {400, 300}})) << "a parent's values: " << c.rect();

    // The new size is followed by a frame before the check. At twice the pixels, (100, 100)-(400,
    // 300) becomes (200, 200)-(800, 600).
    input.setScreenSize(2560, 1440);
    world.frame(kFrame);
    EXPECT_TRUE(sameRect(c.screenRect(), {{200, 200}, {800, 600}})) << "the screen: " << c.screenRect();

    GameObject& other = box(root, "Other", {0, 0}, {50, 50}, false);
    child.transform().setParent(&other.transform(), false);
    EXPECT_TRUE(sameRect(c.rect(), {{0, 0}, {50, 50}})) << "a new parent: " << c.rect();
    EXPECT_EQ(c.canvas(), root.getComponent<Canvas>());
}

// The index is read and set through either component, so both must speak of one order: moving B to
// the front pushes A to 1.
TEST_F(UiTest, SiblingOrderIsTheTransforms) {
    GameObject& root = canvas();
    GameObject& a = box(root, "A", {0, 0}, {10, 10});
    GameObject& b = box(root, "B", {0, 0}, {10, 10});
    EXPECT_EQ(a.getComponent<RectTransform>()->siblingIndex(), 0);
    b.getComponent<RectTransform>()->setSiblingIndex(0);
    EXPECT_EQ(b.transform().siblingIndex(), 0);
    EXPECT_EQ(a.getComponent<RectTransform>()->siblingIndex(), 1);
}

TEST_F(UiTest, ElementsComeInDrawOrderPlacedAsTheirRectsSay) {
    GameObject& root = canvas();
    GameObject& a = box(root, "A", {0, 0}, {200, 200});
    // Set on A alone; A1 and A2 below it have no group and must inherit the value.
    a.addComponent<CanvasGroup>().alpha = 0.5f;
    box(a, "A1", {10, 10}, {50, 50});
    GameObject& a2 = box(a, "A2", {60, 10}, {100, 50});
    a2.transform().setLocalEulerAngles({0, 0, 30});
    box(root, "Hidden", {0, 0}, {10, 10}).setActive(false);
    GameObject& b = box(root, "B", {300, 300}, {400, 400});
    // A scale here and a turn on A2 make sure that the matrices compared below hold more than a
    // shift.
    b.transform().setLocalScale({2, 2, 1});
    // A canvas inside a canvas: neither it nor its content may appear in the outer canvas's list.
    GameObject& nested = canvas("Nested");
    nested.transform().setParent(&b.transform(), false);
    box(nested, "InNested", {0, 0}, {10, 10});

    // Starts with two empty entries, so a call that appended without clearing would be caught.
    std::vector<UiSystem::Element> out{{}, {}};  // cleared first
    UiSystem::elements(*root.getComponent<Canvas>(), out);
    std::vector<std::string> order;
    for (const UiSystem::Element& e : out) {
        order.push_back(e.object->name());
        const Rect r = e.rect->rect();
        EXPECT_EQ(e.toCanvas, e.rect->localToCanvas()) << e.object->name();
        EXPECT_EQ(e.local, e.rect->localRect()) << e.object->name();
        EXPECT_FLOAT_EQ(e.alpha, CanvasGroup::effective(*e.object).alpha) << e.object->name();
        EXPECT_FALSE(r.empty());
    }
    // A parent comes before its children and siblings follow their order, with the canvas object
    // itself first. Hidden is left out.
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "A", "A1", "A2", "B"}));
    EXPECT_FLOAT_EQ(out[2].alpha, 0.5f);
}

}  // namespace
