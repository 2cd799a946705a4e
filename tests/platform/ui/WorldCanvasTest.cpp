/*
 * Tests canvases that stand in the scene: turning to their camera, taking taps and being drawn
 * among solids. Sign builds the same camera, panel and button for both tests; one fixture sends
 * taps through the input service, the other renders offscreen and reads pixels. Turning and
 * drawing happen as frames run, so a frame comes before each check.
 */
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "../render/gl/GlFixture.h"
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldCanvases.h"

using namespace bc;
using namespace bc::test;

namespace {

// A 2 m x 1 m sign (200 x 100 units at 0.01) standing `distance` ahead of a camera turned `yaw` degrees,
// with a button over its whole face.
struct Sign {
    // Plain pointers to objects the world holds: nothing goes away with a Sign, so a test that
    // builds several in one world destroys the eye and the sign itself.
    GameObject* eye = nullptr;
    GameObject* sign = nullptr;
    GameObject* button = nullptr;

    Sign(World& world, float yaw, float distance) {
        eye = &world.createObject("Eye");
        eye->transform().setEulerAngles({0, yaw, 0});
        Camera& cam = eye->addComponent<Camera>();
        sign = &world.createObject("Sign");
        sign->addComponent<RectTransform>().setOffsets({-100, -50}, {100, 50});
        Canvas& canvas = sign->addComponent<Canvas>();
        canvas.renderMode = CanvasRenderMode::WorldSpace;
        canvas.worldCamera = Handle<Camera>(&cam);
        sign->transform().setLocalScale(glm::vec3(0.01f));
        // The eye is turned but not moved, so this point lies ahead of it only because new objects
        // start at the origin.
        sign->transform().setPosition(eye->transform().forward() * distance);
        button = &world.createObject("Buy", &sign->transform());
        auto& r = button->addComponent<RectTransform>();
        r.setAnchors({0, 0}, {1, 1});
        r.setOffsets({0, 0}, {0, 0});
        button->addComponent<Image>();
        button->addComponent<Button>();
    }
    Canvas& canvas() { return *sign->getComponent<Canvas>(); }
};

class WorldCanvasTest : public UiTest {
  protected:
    WorldCanvases panels{world};
};

TEST_F(WorldCanvasTest, AFacingSignTurnsToItsCameraAndTakesTapsWhereItIsDrawn) {
    struct Case {
        bool faceCamera;
        bool clicked;  // a tap at the screen's centre, where the sign stands
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.faceCamera ? "facing" : "left edge-on");
        Sign s(world, 30.f, 6.f);
        // Seen edge-on unless it turns.
        s.sign->transform().setEulerAngles({0, 120, 0});
        s.canvas().faceCamera = c.faceCamera;
        // The new local already hides the member function of the same name, hence this->.
        Counter& counter = this->counter();
        s.button->getComponent<Button>()->onClick =
            callOn(counter.gameObject(), Counter::staticType(), "Hit");
        world.frame(kFrame);
        const glm::quat want = s.eye->transform().rotation();
        // A quaternion and its negative are the same turn, hence the absolute value. Unturned, the
        // sign is 120 - 30 = 90 degrees off and the dot is cos 45, about 0.71; above 0.9999 means
        // within about 1.6 degrees.
        EXPECT_EQ(std::abs(glm::dot(s.sign->transform().rotation(), want)) > 0.9999f, c.faceCamera);
        tap({640, 360});
        EXPECT_EQ(counter.hits, c.clicked ? 1 : 0);
        // Both cases share one world, so the first camera and sign must go before the next pair is
        // built in the same place.
        world.destroyImmediate(*s.eye);
        world.destroyImmediate(*s.sign);
        world.destroyImmediate(counter.gameObject());
    }
}

// The drawing, through an offscreen renderer.
class WorldCanvasDraw : public GlRenderTest {
  protected:
    Input input{world};
    UiSystem ui{world};
    WorldCanvases panels{world};
};

TEST_F(WorldCanvasDraw, ASignIsDrawnInTheSceneHiddenBySolidsInFrontAndOnlyForCamerasOfItsLayer) {
    look.skyboxColor = {0, 0, 0, 1};
    Sign s(world, 0.f, 3.f);
    s.button->getComponent<Image>()->color = {0, 0, 1, 1};
    GameObject& label = world.createObject("Label", &s.button->transform());
    label.addComponent<RectTransform>().setAnchors({0, 0}, {1, 1});
    label.getComponent<RectTransform>()->setOffsets({0, 0}, {0, 0});
    Text& text = label.addComponent<Text>();
    text.text = "BUY";
    text.fontSize = 60;
    text.alignment = TextAlignment::MiddleCenter;
    ui.setScreenSize({kW, kH});
    s.canvas().setScreenSize({kW, kH});

    const auto r = frame();
    // At 3 m with a 60 degree view a metre is about 14 pixels: the sign is 28 x 14 about the centre.
    expectNear(at(4, kH / 2), {0, 0, 0}, 2, "beside the sign: the sky");
    expectNear(at(kW / 2 + 12, kH / 2 + 5), {0, 0, 255}, 2, "the sign's colour, clear of the label");
    // Sky and sign have no red, so a high red value in this 17 x 9 pixel window can only come from
    // the text.
    int white = 0;  // the label's glyphs, drawn over the sign
    for (int y = kH / 2 - 4; y <= kH / 2 + 4; ++y)
        for (int x = kW / 2 - 8; x <= kW / 2 + 8; ++x)
            if (at(x, y).r > 200) ++white;
    EXPECT_GT(white, 5) << "the label over the sign";
    EXPECT_EQ(r->stats().drawCalls, 2) << "the sign and its text";

    box({0, 0, 3}, {1, 0, 0, 1});
    next(*r);
    expectNear(at(kW / 2, kH / 2), {255, 0, 0}, 2, "a box in front hides it");

    // Ten times as far as the sign, where a metre is only about 1.4 pixels, the box neither hides
    // the sign nor reaches the pixel sampled below.
    world.find("Box")->transform().setPosition({0, 0, 30});
    s.sign->setLayer(5);
    // Clears bit 5 alone, so the camera still sees the other layers. The sampled pixel belongs to
    // the child button, though setLayer() is called on the sign: the whole panel must vanish.
    s.eye->getComponent<Camera>()->cullingMask = ~(1 << 5);
    next(*r);
    expectNear(at(kW / 2 + 12, kH / 2 + 5), {0, 0, 0}, 2, "a camera that does not see its layer");
}

}  // namespace
