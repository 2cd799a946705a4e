/*
 * Checks which element a screen pixel lands on. Most tests lay boxes over one another, probe a few
 * pixels by name, then change one property and probe again, so the order of steps matters within a
 * test. The topmost element that takes touches wins: canvases are ranked first, then later
 * siblings and children within a canvas, while groups, disabled parts and inactive objects let the
 * pointer through. The last two tests cover the claim on a pressed pointer and the message for
 * services made in the wrong order.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/device/CapturedLog.h"

using namespace bc;
using namespace bc::test;

namespace {

struct Probe {
    glm::vec2 pixel;
    const char* hit;  // null: nothing takes it
};

class HitTest : public UiTest {
  protected:
    // Compares names, not objects, so the elements in one test need distinct names. The text in
    // when says which stage of the test failed, as the same pixel is often probed more than once.
    void expectHits(std::initializer_list<Probe> probes, const char* when) {
        for (const Probe& p : probes) {
            GameObject* hit = ui.hitTest(p.pixel);
            if (!p.hit)
                EXPECT_EQ(hit, nullptr) << when << ": (" << p.pixel.x << ", " << p.pixel.y << ") hit "
                                        << (hit ? hit->name() : "");
            else
                EXPECT_TRUE(hit && hit->name() == p.hit)
                    << when << ": (" << p.pixel.x << ", " << p.pixel.y << ") hit "
                    << (hit ? hit->name() : "nothing") << ", not " << p.hit;
        }
    }
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& root = canvas();
    GameObject& a = box(root, "A", {0, 0}, {200, 200});
    box(root, "B", {100, 100}, {300, 300});
    box(a, "AChild", {150, 150}, {190, 190});
    expectHits({{{50, 50}, "A"}, {{150, 150}, "B"}, {{250, 250}, "B"}, {{400, 400}, nullptr}}, "B after A");
    // The pixel lies in both AChild and B. All of A's subtree ranks below B, so being a child
    // lifts an element over its parent but not over the parent's later siblings.
    expectHits({{{170, 170}, "B"}}, "a later sibling covers an earlier one's children");

    // With the order now B, A, the overlap goes to A and its child, and B keeps only what lies
    // outside A.
    root.transform().find("B")->setAsFirstSibling();
    expectHits({{{120, 120}, "A"}, {{170, 170}, "AChild"}, {{250, 250}, "B"}}, "B moved first");
}

TEST_F(HitTest, OnlyElementsThatTakeTouches) {
    GameObject& root = canvas();
    // Below is the earliest sibling and shares its rect with the four boxes that follow, so a hit
    // on it proves that each of them let the pointer through.
    box(root, "Below", {0, 0}, {100, 100});
    GameObject& label = box(root, "Label", {0, 0}, {100, 100}, false);
    label.addComponent<Text>().raycastTarget = false;
    GameObject& disabled = box(root, "Disabled", {0, 0}, {100, 100});
    disabled.getComponent<Image>()->setEnabled(false);
    GameObject& hidden = box(root, "Hidden", {0, 0}, {100, 100});
    hidden.setActive(false);
    box(root, "NoGraphic", {0, 0}, {100, 100}, false);
    expectHits({{{50, 50}, "Below"}},
               "labels without touches, disabled images, inactive and bare rects let it through");

    label.getComponent<Text>()->raycastTarget = true;
    expectHits({{{50, 50}, "Label"}}, "a text that takes touches");
    // Hidden comes after Label among the siblings, so once active it covers the text that has just
    // started to take touches.
    hidden.setActive(true);
    expectHits({{{50, 50}, "Hidden"}}, "activated again");
}

TEST_F(HitTest, CanvasesBySortingOrderThenEnableOrder) {
    GameObject& first = canvas("First", 5);
    GameObject& second = canvas("Second", 0);
    box(first, "InFirst", {0, 0}, {100, 100});
    box(second, "InSecond", {0, 0}, {100, 100});
    expectHits({{{50, 50}, "InFirst"}}, "higher sorting order");

    // With equal sorting orders, the canvas enabled later is on top, which at this point is
    // Second.
    first.getComponent<Canvas>()->sortingOrder = 0;
    expectHits({{{50, 50}, "InSecond"}}, "equal orders: the later canvas");

    second.getComponent<Canvas>()->setEnabled(false);
    expectHits({{{50, 50}, "InFirst"}}, "a disabled canvas is not there");

    second.getComponent<Canvas>()->setEnabled(true);
    expectHits({{{50, 50}, "InSecond"}}, "enabled again: on top by enable order");
    // Switching First off and on moves it to the end of the enable order, so it overtakes Second
    // although neither sorting order changed.
    first.getComponent<Canvas>()->setEnabled(false);
    first.getComponent<Canvas>()->setEnabled(true);
    expectHits({{{50, 50}, "InFirst"}}, "re-enabled last");
}

TEST_F(HitTest, ANestedCanvasHasItsOwnTurn) {
    GameObject& low = canvas("Low", 0);
    GameObject& high = canvas("High", 5);
    GameObject& holder = box(low, "Holder", {0, 0}, {100, 100});
    box(high, "InHigh", {0, 0}, {100, 100});
    // The popup starts as a canvas of its own and is then moved under Holder, so its order of 10
    // can be tested against canvases outside its parent.
    GameObject& popup = canvas("Popup", 10);
    popup.transform().setParent(&holder.transform(), false);
    box(popup, "InPopup", {0, 0}, {50, 50});
    expectHits({{{25, 25}, "InPopup"}, {{75, 75}, "InHigh"}}, "the popup's own order puts it on top");
    // An order of 1 is above Low's 0 but below High's 5. The popup thus loses to High here and
    // wins over its parent canvas once High is inactive.
    popup.getComponent<Canvas>()->sortingOrder = 1;
    expectHits({{{25, 25}, "InHigh"}}, "and below, with a lower one");
    high.setActive(false);
    expectHits({{{25, 25}, "InPopup"}, {{75, 75}, "Holder"}}, "its parent canvas's walk skips it");
    // Low and the nested Popup are left: a nested canvas is listed in its own right, and an
    // inactive one is not listed.
    EXPECT_EQ(ui.canvases().size(), 2u);
}

TEST_F(HitTest, CanvasGroupsThatTakeNoTouchesLetThePointerThrough) {
    GameObject& root = canvas();
    box(root, "Below", {0, 0}, {100, 100});
    GameObject& panel = box(root, "Panel", {0, 0}, {100, 100});
    box(panel, "Inside", {0, 0}, {50, 50});
    auto& group = panel.addComponent<CanvasGroup>();
    expectHits({{{25, 25}, "Inside"}, {{75, 75}, "Panel"}}, "a plain group");

    group.blocksRaycasts = false;
    expectHits({{{25, 25}, "Below"}, {{75, 75}, "Below"}}, "not blocking");

    // Blocking is restored before interactable is cleared, so each flag is shown to let the
    // pointer through by itself.
    group.blocksRaycasts = true;
    group.interactable = false;
    expectHits({{{25, 25}, "Below"}, {{75, 75}, "Below"}}, "not interactable");

    group.interactable = true;
    // Both flags on the panel's group are true again, so the canvas's group alone explains why
    // even Below is no longer hit.
    root.addComponent<CanvasGroup>().blocksRaycasts = false;
    expectHits({{{25, 25}, nullptr}}, "a group on the canvas covers everything in it");
}

TEST_F(HitTest, ScaledScreensHitInPixels) {
    input.setScreenSize(2560, 1440);
    GameObject& root = canvas();
    box(root, "Box", {100, 100}, {200, 200});  // (200, 200)-(400, 400) in pixels
    // The point (150, 150) lies in the box's unscaled rect, so it would hit if pixels were taken
    // for canvas units.
    expectHits({{{150, 150}, nullptr}, {{210, 210}, "Box"}, {{390, 390}, "Box"}, {{410, 300}, nullptr}},
               "twice the reference resolution");
}

TEST_F(HitTest, WorldSpaceCanvasesThroughTheirCamera) {
    GameObject& eye = world.createObject("Eye");
    // The camera stands 10 units back on Z with no rotation, so it looks along +Z at the sign,
    // which is at the origin.
    eye.transform().setPosition({0, 0, -10});
    Camera& cam = eye.addComponent<Camera>();

    GameObject& sign = canvas("Sign");
    Canvas& cv = *sign.getComponent<Canvas>();
    cv.renderMode = CanvasRenderMode::WorldSpace;
    cv.worldCamera = Handle<Camera>(&cam);
    sign.getComponent<RectTransform>()->setOffsets({-100, -50}, {100, 50});
    sign.transform().setLocalScale(glm::vec3(0.01f));  // 2 m x 1 m, facing the camera
    GameObject& offer = world.createObject("Offer", &sign.transform());
    auto& r = offer.addComponent<RectTransform>();
    // Anchors from 0.5 to 1 across and 0 to 1 up, with zero offsets, make Offer fill half of the
    // sign. The sign has no graphic of its own, so its left half hits nothing.
    r.setAnchors({0.5f, 0}, {1, 1});  // the right half
    r.setOffsets({0, 0}, {0, 0});
    offer.addComponent<Image>();

    // The right half of the sign spans x 0..1 m at 10 m; the screen's centre looks at x = 0.
    expectHits({{{660, 360}, "Offer"}, {{620, 360}, nullptr}, {{640, 700}, nullptr}}, "the world-space sign");
    // The screen rect of an element in world space is in pixels as seen through the camera, so it
    // can be compared with the probed points.
    EXPECT_TRUE(r.screenRect().contains({660, 360})) << r.screenRect();
    EXPECT_FALSE(r.screenRect().contains({620, 360})) << r.screenRect();
    GameObject& overlay = canvas("Overlay", -10);
    box(overlay, "Cover", {0, 0}, {1280, 720});
    expectHits({{{660, 360}, "Cover"}}, "screen space draws over world space, whatever the order");
    // The overlay has to go first, or Cover would still take the pixel and hide the effect of
    // removing the camera.
    overlay.getComponent<Canvas>()->setEnabled(false);

    cv.worldCamera = nullptr;
    expectHits({{{660, 360}, nullptr}}, "no camera to see it through");
}

TEST_F(HitTest, APointerOnTheUiIsTaken) {
    GameObject& root = canvas();
    GameObject& b = box(root, "Box", {0, 0}, {100, 100});
    down({50, 50});
    EXPECT_TRUE(input.pointerTakenByUi(Input::kMousePointer));
    EXPECT_EQ(ui.pressedElement(Input::kMousePointer), &b);
    // The first press is ended before the pointer goes down on empty screen, so the second press
    // is judged by itself.
    up({50, 50});
    down({500, 500});
    EXPECT_FALSE(input.pointerTakenByUi(Input::kMousePointer)) << "nothing of the UI there";
    EXPECT_EQ(ui.pressedElement(Input::kMousePointer), nullptr);
}

TEST(UiOrder, AServiceMadeBeforeTheInputSaysSoOnce) {
    // The capture is set up before the world and the services, so that a message from any later
    // step is recorded.
    CapturedLog log;
    World world;
    UiSystem ui{world};
    Input input{world};
    world.advance(0.1);
    int said = 0;
    for (const std::string& line : Log::lines())
        said += line.find("made before the input") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
