/*
 * Checks the arithmetic behind partly filled and aspect-fitted images, without a world or a
 * canvas. Fill amounts are held to 0-1 whichever way they are given. A fill method, an origin, a
 * direction and an amount then decide whether a point is filled, and for straight fills which part
 * of the rect remains. Fitting by aspect shrinks one side of the rect and centres the result.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

TEST(ImageFill, AmountIsHeldToZeroToOne) {
    const struct {
        float in, want;
    } cases[] = {{-0.5f, 0.f},
                 {0.f, 0.f},
                 {0.25f, 0.25f},
                 {1.f, 1.f},
                 {1.5f, 1.f},
                 {std::numeric_limits<float>::infinity(), 1.f},
                 {-std::numeric_limits<float>::infinity(), 0.f},
                 {std::nanf(""), 0.f}};
    // The two setters store the value already limited, while a direct write to the field is
    // limited when fill() reads it. Code that reads fillAmount directly can therefore see a value
    // outside 0-1. Not-a-number counts as 0, so it fills nothing.
    for (const auto& c : cases) {
        Image set, written;
        set.setFillAmount(c.in);
        EXPECT_EQ(set.fillAmount, c.want) << "set " << c.in;
        written.fillAmount = c.in;  // as a scene file or scenario writes it
        EXPECT_EQ(written.fill(), c.want) << "written " << c.in;
        Image byName;
        byName.SetFillAmount(c.in);
        EXPECT_EQ(byName.fillAmount, c.want) << "the operation " << c.in;
    }
}

// The point is given as fractions of the rect from its lower left corner. Origin depends on the
// method: 0 and 1 are left and right, or bottom and top, for straight fills, and 0 to 3 are
// bottom, right, top and left for a radial one.
struct FillCase {
    ImageFillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 point;
    bool filled;
};

// A horizontal fill of 0.3 from the right covers x from 0.7 to 1, so 0.8 is in and 0.6 is out. The
// radial fill of 0.99 sweeps 356.4 degrees and leaves a wedge of 3.6 degrees just right of the
// bottom. The point (0.51, 0.1) is about 1.4 degrees from straight down and so falls in that gap.
const FillCase kFillCases[] = {
    {ImageFillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
    {ImageFillMethod::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
    {ImageFillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},  // from the right
    {ImageFillMethod::Horizontal, 1, true, 0.3f, {0.6f, 0.5f}, false},
    {ImageFillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, true},
    {ImageFillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.6f}, false},
    {ImageFillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.6f}, true},  // from the top
    {ImageFillMethod::Horizontal, 0, true, 0.f, {0.f, 0.f}, false},
    {ImageFillMethod::Horizontal, 0, true, 1.f, {1.f, 1.f}, true},
    // A quarter sweep from the top, clockwise on the screen, covers the upper-right quarter.
    {ImageFillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, true},
    {ImageFillMethod::Radial360, 2, true, 0.25f, {0.2f, 0.8f}, false},
    {ImageFillMethod::Radial360, 2, false, 0.25f, {0.2f, 0.8f}, true},
    {ImageFillMethod::Radial360, 2, false, 0.25f, {0.8f, 0.8f}, false},
    // From the bottom, clockwise, half way: the left half.
    {ImageFillMethod::Radial360, 0, true, 0.5f, {0.1f, 0.5f}, true},
    {ImageFillMethod::Radial360, 0, true, 0.5f, {0.9f, 0.5f}, false},
    {ImageFillMethod::Radial360, 1, true, 0.25f, {0.8f, 0.2f}, true},  // from the right: the lower right
    {ImageFillMethod::Radial360, 3, true, 0.25f, {0.2f, 0.8f}, true},  // from the left: the upper left
    {ImageFillMethod::Radial360, 3, true, 0.25f, {0.2f, 0.2f}, false},
    // Clockwise from the bottom starts to the left of it and ends coming back from the right.
    {ImageFillMethod::Radial360, 0, true, 0.99f, {0.49f, 0.1f}, true},
    {ImageFillMethod::Radial360, 0, true, 0.99f, {0.51f, 0.1f}, false},
};

class FillShape : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShape, PointsInsideTheFilledPart) {
    const FillCase& c = GetParam();
    Image image;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    EXPECT_EQ(image.filledAt(c.point), c.filled) << "at (" << c.point.x << ", " << c.point.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, FillShape, ::testing::ValuesIn(kFillCases));

TEST(ImageFill, StraightFillsCutTheRect) {
    // The rect is 200 x 100, so a quarter is a strip 50 wide or 25 high at the chosen edge. A
    // radial fill gives back the whole rect, since a sweep cannot be expressed as a smaller one.
    const Rect r{{100, 100}, {300, 200}};
    const struct {
        ImageFillMethod method;
        int origin;
        Rect want;
    } cases[] = {{ImageFillMethod::Horizontal, 0, {{100, 100}, {150, 200}}},
                 {ImageFillMethod::Horizontal, 1, {{250, 100}, {300, 200}}},
                 {ImageFillMethod::Vertical, 0, {{100, 100}, {300, 125}}},
                 {ImageFillMethod::Vertical, 1, {{100, 175}, {300, 200}}},
                 {ImageFillMethod::Radial360, 0, r}};
    for (const auto& c : cases) {
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = 0.25f;
        EXPECT_TRUE(sameRect(image.filledRect(r), c.want)) << image.filledRect(r);
    }
}

TEST(ImageAspect, PreserveAspectFitsTheSpriteInTheMiddle) {
    // Aspect is width over height. In this 200 x 100 rect an aspect of 1 gives 100 x 100 with 50
    // spare on each side, and 4 gives 200 x 50 with 25 spare above and below. An aspect of 0
    // cannot be fitted, so the rect stays as it is.
    const Rect r{{0, 0}, {200, 100}};
    const struct {
        bool preserve;
        float aspect;
        Rect want;
    } cases[] = {{false, 1.f, r},
                 {true, 1.f, {{50, 0}, {150, 100}}},
                 {true, 4.f, {{0, 25}, {200, 75}}},
                 {true, 2.f, r},
                 {true, 0.f, r}};  // a sprite with no size yet
    for (const auto& c : cases) {
        Image image;
        image.preserveAspect = c.preserve;
        EXPECT_TRUE(sameRect(image.drawRect(r, c.aspect), c.want)) << image.drawRect(r, c.aspect);
    }
}

}  // namespace
