/*
 * Checks where each text alignment places its text, and when a minimap shows its camera's picture.
 * The minimap tests change one condition at a time and ask showing() at once, with no frame run
 * between, so the answer must follow the present state of map and camera.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/MinimapDisplay.h"
#include "platform/ui/Text.h"

using namespace bc;
using namespace bc::test;

namespace {

TEST(TextLayout, AlignmentPointsIntoTheRect) {
    // Points are fractions of the rect with y upward, so the upper row has y = 1. The value 42
    // names no alignment and must fall back to the upper left.
    const struct {
        TextAlignment a;
        glm::vec2 want;
    } cases[] = {{TextAlignment::UpperLeft, {0, 1}},          {TextAlignment::UpperCenter, {0.5f, 1}},
                 {TextAlignment::UpperRight, {1, 1}},         {TextAlignment::MiddleLeft, {0, 0.5f}},
                 {TextAlignment::MiddleCenter, {0.5f, 0.5f}}, {TextAlignment::MiddleRight, {1, 0.5f}},
                 {TextAlignment::LowerLeft, {0, 0}},          {TextAlignment::LowerCenter, {0.5f, 0}},
                 {TextAlignment::LowerRight, {1, 0}},         {static_cast<TextAlignment>(42), {0, 1}}};
    for (const auto& c : cases) {
        Text t;
        t.alignment = c.a;
        EXPECT_EQ(t.alignmentPoint(), c.want) << static_cast<int>(c.a);
    }
}

TEST_F(UiTest, MinimapShowsItsCameraWhileEnabledAndSwitchesWhenAllowed) {
    GameObject& eye = world.createObject("MinimapCamera");
    Camera& cam = eye.addComponent<Camera>();
    cam.targetTexture = "MinimapTexture";
    GameObject& root = canvas();
    MinimapDisplay& map =
        box(root, "Minimap", {1080, 520}, {1280, 720}, false).addComponent<MinimapDisplay>();
    EXPECT_FALSE(map.showing()) << "no camera yet";
    map.camera = Handle<Camera>(&cam);
    EXPECT_TRUE(map.showing());
    EXPECT_EQ(map.textureName, cam.targetTexture);

    const struct {
        bool switchable;
        bool shownAfterToggle;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        // The first case ends hidden, so the map is enabled again before the second, where
        // Toggle() must change nothing.
        map.setEnabled(true);
        map.switchable = c.switchable;
        map.Toggle();
        EXPECT_EQ(map.showing(), c.shownAfterToggle) << "switchable " << c.switchable;
    }

    // Puts the map in a state where it would show, so that only the destroyed camera can account
    // for the false.
    map.switchable = true;
    map.SetShown(true);
    world.destroyImmediate(eye);
    EXPECT_FALSE(map.showing()) << "its camera is gone";
}

TEST_F(UiTest, MinimapShowsNothingWhileItsCameraIsSwitchedOff) {
    GameObject& eye = world.createObject("MinimapCamera");
    Camera& cam = eye.addComponent<Camera>();
    MinimapDisplay& map = box(canvas(), "Minimap", {1080, 520}, {1280, 720}, false).addComponent<MinimapDisplay>();
    map.camera = Handle<Camera>(&cam);
    eye.setActive(false);
    EXPECT_FALSE(map.showing()) << "the camera's object is off (the HUD hides the map so)";
    // The object comes back on before the component is disabled, so each check has a single cause.
    eye.setActive(true);
    cam.setEnabled(false);
    EXPECT_FALSE(map.showing()) << "the camera is disabled";
    cam.setEnabled(true);
    EXPECT_TRUE(map.showing());
}

}  // namespace
