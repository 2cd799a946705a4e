/*
 * Checks how nested canvas groups combine into one effect on an element, and that an image draws
 * with the result. Alphas multiply down the chain, each held to 0-1 first, while a false flag at
 * one level makes that flag false for what lies below. The single parameterised test builds the
 * chain, asks for the element's effective values and then reads the image's draw colour.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

using namespace bc;
using namespace bc::test;

namespace {

struct Level {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

struct GroupCase {
    std::vector<Level> chain;  // the groups from the canvas down to the element's own
    CanvasGroup::Effect want;
};

const GroupCase kGroupCases[] = {
    {{}, {1.f, true, true}},
    {{{0.5f, true, true}}, {0.5f, true, true}},
    {{{0.5f, true, true}, {0.5f, true, true}}, {0.25f, true, true}},
    {{{0.5f, true, true}, {1.f, true, true}, {0.2f, true, true}}, {0.1f, true, true}},
    {{{0.f, true, true}, {0.8f, true, true}}, {0.f, true, true}},
    {{{3.f, true, true}, {0.5f, true, true}}, {0.5f, true, true}},  // alpha is held to 0-1
    {{{1.f, false, true}, {1.f, true, true}}, {1.f, false, true}},
    {{{1.f, true, true}, {1.f, true, false}}, {1.f, true, false}},
    {{{0.5f, false, true}, {0.5f, true, false}}, {0.25f, false, false}},
};

class GroupChain : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupChain, ValuesMultiplyDownTheHierarchy) {
    const GroupCase& c = GetParam();
    // Each pass puts a group on the current object and steps down into a new box. The element
    // therefore ends up below a box with no group, and with an empty chain directly on the canvas.
    GameObject* at = &canvas();
    for (const Level& l : c.chain) {
        auto& g = at->addComponent<CanvasGroup>();
        g.alpha = l.alpha;
        g.interactable = l.interactable;
        g.blocksRaycasts = l.blocksRaycasts;
        at = &box(*at, "Level", {0, 0}, {10, 10}, false);
    }
    GameObject& element = box(*at, "Element", {0, 0}, {10, 10});
    const CanvasGroup::Effect e = CanvasGroup::effective(element);
    EXPECT_NEAR(e.alpha, c.want.alpha, 1e-6f);
    EXPECT_EQ(e.interactable, c.want.interactable);
    EXPECT_EQ(e.blocksRaycasts, c.want.blocksRaycasts);

    auto& image = *element.getComponent<Image>();
    // Only the alpha is scaled: with a group alpha of 0.25 the image draws at 0.125, and green
    // stays 0.5.
    image.color = {1.f, 0.5f, 0.f, 0.5f};
    EXPECT_NEAR(image.drawColor().a, 0.5f * c.want.alpha, 1e-6f)
        << "the image draws at its alpha times the groups'";
    EXPECT_EQ(image.drawColor().g, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupChain, ::testing::ValuesIn(kGroupCases));

}  // namespace
