#include <cmath>

#include <gtest/gtest.h>

#include "packages/touch/TouchStick.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bc::test {
namespace {

constexpr float kFrame = 1.f / 60.f;
const glm::vec2 kCentre{150.f, 240.f};  // the pad's centre in pixels on the 1280 x 720 screen

// A 1280 x 720 screen with a 220-unit pad in the lower left (radius 80) and its knob.
class TouchStickTest : public ::testing::Test {
  protected:
    World world;
    Input input{world};
    UiSystem ui{world};
    TouchStick* stick = nullptr;
    RectTransform* knob = nullptr;

    TouchStickTest() {
        GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& pad = world.createObject("Stick", &canvas.transform());
        pad.addComponent<RectTransform>().setAnchors({0, 0}, {0, 0});
        pad.getComponent<RectTransform>()->setOffsets({40, 130}, {260, 350});
        pad.addComponent<Image>();
        GameObject& k = world.createObject("Knob", &pad.transform());
        knob = &k.addComponent<RectTransform>();
        knob->setOffsets({-50, -50}, {50, 50});
        k.addComponent<Image>().raycastTarget = false;
        stick = &pad.addComponent<TouchStick>();
        stick->knob = Handle<RectTransform>(knob);
        world.frame(kFrame);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kFrame);
    }
    // A finger down on the pad's centre, then dragged to `offset` pixels from it.
    void drag(glm::vec2 offset) {
        input.post(InputEvent::pointerDown(2, kCentre));
        frames(1);
        input.post(InputEvent::pointerMoved(2, kCentre + offset));
        frames(1);
    }
    glm::vec2 axes() const { return {input.getAxis("Horizontal"), input.getAxis("Vertical")}; }
};

TEST_F(TouchStickTest, DeadZoneAndClampShapeTheAxis) {
    struct Case {
        glm::vec2 offset;  // pixels from the centre (radius 80)
        glm::vec2 axis;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 10}, {0, 0}},                  // 0.125 of the travel: inside the 0.15 dead zone
        {{0, 80}, {0, 1}},                  // the rim
        {{0, -400}, {0, -1}},               // far past the rim: held to it
        {{46, 0}, {0.5f, 0}},               // 0.575 of the travel: half way past the dead zone
        {{-200, -200}, {-d, -d}},           // a diagonal past the rim keeps its direction
    };
    for (const Case& c : cases) {
        drag(c.offset);
        EXPECT_NEAR(stick->Horizontal(), c.axis.x, 1e-3f) << c.offset.x << ", " << c.offset.y;
        EXPECT_NEAR(stick->Vertical(), c.axis.y, 1e-3f) << c.offset.x << ", " << c.offset.y;
        frames(1);  // the input applies the stick's write in the next input phase
        EXPECT_NEAR(axes().x, c.axis.x, 1e-3f);
        EXPECT_NEAR(axes().y, c.axis.y, 1e-3f);
        const glm::vec2 knobAt = knob->anchoredPosition();
        EXPECT_LE(glm::length(knobAt), 80.f + 1e-3f) << "the knob stays on the pad";
        input.post(InputEvent::pointerUp(2, kCentre + c.offset));
        frames(30);
    }
}

TEST_F(TouchStickTest, SpringsBackOnRelease) {
    drag({0, 80});
    input.post(InputEvent::pointerUp(2, kCentre + glm::vec2(0, 80)));
    frames(1);
    // One frame of the return: 8 travels a second take 0.133 off the full deflection.
    EXPECT_NEAR(stick->knobOffset().y, 1.f - 8.f * kFrame, 1e-3f);
    EXPECT_FALSE(stick->isHeld());
    frames(7);
    EXPECT_EQ(stick->knobOffset(), glm::vec2(0.f));
    EXPECT_EQ(stick->axis(), glm::vec2(0.f));
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.f));
    frames(1);
    EXPECT_EQ(axes(), glm::vec2(0.f)) << "at rest the stick lets go of its axes";

    stick->returnSpeed = 0.f;  // snaps back
    drag({-80, 0});
    input.post(InputEvent::pointerUp(2, kCentre));
    frames(1);
    EXPECT_EQ(stick->axis(), glm::vec2(0.f));
}

TEST_F(TouchStickTest, KeysDriveTheAxesWhileTheStickRests) {
    input.post(InputEvent::keyDown(KeyCode::W));
    frames(30);
    EXPECT_GT(axes().y, 0.9f);
    EXPECT_EQ(stick->axis(), glm::vec2(0.f));
}

TEST_F(TouchStickTest, OnlyAFingerThatLandsOnThePadMovesIt) {
    input.post(InputEvent::pointerDown(3, {900, 300}));
    frames(1);
    input.post(InputEvent::pointerMoved(3, kCentre + glm::vec2(0, 60)));
    frames(2);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->axis(), glm::vec2(0.f));
    drag({80, 0});  // a second finger on the pad takes it; the first one's moves do not
    input.post(InputEvent::pointerMoved(3, kCentre + glm::vec2(0, -80)));
    frames(1);
    EXPECT_NEAR(stick->Horizontal(), 1.f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0.f, 1e-3f);
}

TEST_F(TouchStickTest, OverrideColoursPaintPadAndKnob) {
    Image* pad = stick->gameObject().getComponent<Image>();
    Image* face = knob->gameObject().getComponent<Image>();
    pad->color = {0, 0, 0, 1};
    frames(1);
    EXPECT_EQ(pad->color, (Color{0, 0, 0, 1})) << "without the option the images keep their colours";
    stick->overrideColors = true;
    frames(1);
    EXPECT_EQ(pad->color, stick->normalColor);
    EXPECT_EQ(face->color, stick->knobColor);
    drag({0, 40});
    EXPECT_EQ(face->color, stick->pressedColor);
}

TEST_F(TouchStickTest, HiddenMidDragLetsGoAndCentres) {
    drag({0, 80});
    frames(1);
    stick->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(axes(), glm::vec2(0.f));
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.f));
}

}  // namespace
}  // namespace bc::test
