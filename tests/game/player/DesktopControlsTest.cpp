/*
 * Plays the desktop controls through posted input events and reads the result from the player, the
 * camera, the stored preferences and the wish for a captured cursor. Desk brings the level to the
 * point where the controls are in play: intro panel dismissed, cursor captured. A posted event
 * takes effect when a frame runs, so each post is followed by at least one frame before anything
 * is expected of it.
 */
#include <gtest/gtest.h>

#include "game/core/UIController.h"
#include "game/player/DesktopControls.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// The shipped level core and player (bare hands, katana, pistol, flame weapon, blades, grenades), past the
// intro panel (its OK pressed), the window's cursor captured as the window does when the game asks.
struct Desk {
    // Waits at most 600 frames for the intro panel, as it does not open at once. The cursor is
    // captured last, after the panel that needs the pointer is gone.
    Desk() {
        g.load(GameWorld::fixture("SelectionUiLevel.json"));
        g.frames(2);
        GameObject& intro = g.object("UIController/Tutorial_Intro_Panel");
        for (int i = 0; i < 600 && !intro.activeInHierarchy(); ++i)
            g.frames(1);
        EXPECT_TRUE(intro.activeInHierarchy());
        EXPECT_FALSE(controls().playing()) << "the intro panel wants the pointer";
        EXPECT_TRUE(g.world->service<UiSystem>()->click(g.object("UIController/Tutorial_Intro_Panel/Ok")));
        g.seconds(1.0);
        capture(true);
    }
    Input& input() { return *g.world->service<Input>(); }
    DesktopControls& controls() { return g.component<DesktopControls>("UIController"); }
    PlayerScript& player() { return g.component<PlayerScript>("Player"); }
    void capture(bool on) {
        input().post(InputEvent::cursorCaptured(on));
        g.frames(1);
    }
    // Press and release go into separate frames, so that the game sees the key held for one frame
    // instead of both events together.
    void key(KeyCode k) {
        input().post(InputEvent::keyDown(k));
        g.frames(1);
        input().post(InputEvent::keyUp(k));
        g.frames(1);
    }
    void own(int slot, bool owned = true) {
        player().PlayerWeapons.at(static_cast<std::size_t>(slot))->W_IsAvailable = owned;
    }
    // Long enough for a weapon switch to finish; CurrentEquippedWeapon is read only after it.
    void switchTime() { g.seconds(3.0); }

    GameWorld g;
};

// The wish for the cursor follows the state of play: given up on pause, taken back on resume,
// given up again on completion.
TEST(DesktopControls, TheCursorIsWantedWhilePlayingAndFreeOnThePause) {
    Desk d;
    EXPECT_TRUE(d.controls().playing());
    EXPECT_TRUE(d.input().cursorWanted());
    d.g.component<UIController>("UIController").PauseGame();
    d.g.frames(1);
    EXPECT_FALSE(d.input().cursorWanted());
    d.g.component<UIController>("UIController").ResumeGame();
    d.g.frames(1);
    EXPECT_TRUE(d.input().cursorWanted());
    d.g.component<UIController>("UIController").LevelComplete();
    d.g.frames(1);
    EXPECT_FALSE(d.input().cursorWanted()) << "the outcome panel's buttons want the pointer";
}

// With slots 0, 1 and 2 owned, Q goes from 0 to 1, a negative wheel step on to 2 and a positive
// one back to 1. The numbers then pick 0 and 2 directly.
TEST(DesktopControls, QAndTheWheelCycleTheOwnedWeaponsAndNumbersPickThem) {
    Desk d;
    d.own(1);
    d.own(2);
    ASSERT_EQ(d.player().CurrentEquippedWeapon, 0);
    d.key(KeyCode::Q);
    d.switchTime();
    EXPECT_EQ(d.player().CurrentEquippedWeapon, 1);
    d.input().post(InputEvent::wheelTurned(-1.f));
    d.g.frames(1);
    d.switchTime();
    EXPECT_EQ(d.player().CurrentEquippedWeapon, 2);
    d.input().post(InputEvent::wheelTurned(1.f));
    d.g.frames(1);
    d.switchTime();
    EXPECT_EQ(d.player().CurrentEquippedWeapon, 1) << "the wheel toward the player goes back";
    d.key(KeyCode::Alpha1);
    d.switchTime();
    EXPECT_EQ(d.player().CurrentEquippedWeapon, 0) << "1 is the first weapon owned: bare hands";
    d.key(KeyCode::Alpha3);
    d.switchTime();
    EXPECT_EQ(d.player().CurrentEquippedWeapon, 2);
    for (const Handle<Button>& b : d.controls().slotButtons)
        EXPECT_EQ(b->key, KeyCode::None) << b->gameObject().name() << " gave its number key up";
}

TEST(DesktopControls, TheLeftButtonFiresOnlyOnACapturedCursor) {
    Desk d;
    // With slot 1 taken away, the owned weapons are slots 0 and 2. A number key counts owned
    // weapons, not slots, so 2 selects slot 2.
    d.own(1, false);
    d.own(2);
    d.key(KeyCode::Alpha2);
    d.switchTime();
    ASSERT_EQ(d.player().CurrentEquippedWeapon, 2);
    d.capture(false);
    d.input().post(InputEvent::pointerDown(Input::kMousePointer, {640.f, 360.f}));
    d.g.seconds(0.5);
    EXPECT_FALSE(d.player().isFiring) << "a click on a free cursor is a touch";
    // The touch is lifted before the cursor is captured again, so that the shot below comes from
    // the mouse button alone.
    d.input().post(InputEvent::pointerUp(Input::kMousePointer, {640.f, 360.f}));
    d.capture(true);
    d.input().post(InputEvent::keyDown(KeyCode::Mouse0));
    d.g.seconds(0.5);
    EXPECT_TRUE(d.player().isFiring);
    d.input().post(InputEvent::keyUp(KeyCode::Mouse0));
    d.g.frames(2);
    EXPECT_FALSE(d.player().isFiring);
}

// Holding the button sets aiming both on the controls and on the camera component, and releasing
// it clears the camera's.
TEST(DesktopControls, TheRightButtonAimsTheCamera) {
    Desk d;
    d.g.component<Camera>("PlayerCamera").setEnabled(true);
    ThirdPersonCamera& cam = d.g.object("PlayerCamera").addComponent<ThirdPersonCamera>();
    d.input().post(InputEvent::keyDown(KeyCode::Mouse1));
    d.g.frames(1);
    EXPECT_TRUE(d.controls().aiming());
    EXPECT_TRUE(cam.aiming());
    d.input().post(InputEvent::keyUp(KeyCode::Mouse1));
    d.g.frames(1);
    EXPECT_FALSE(cam.aiming());
}

TEST(DesktopControls, ARebindingIsStoredAndActsAtOnce) {
    Desk d;
    // The arguments are action, slot and key name. The two refusals that follow show that the key
    // must suit the slot and that the action must be known.
    EXPECT_TRUE(d.controls().Rebind("Reload", "Alt", "K"));
    EXPECT_FALSE(d.controls().Rebind("Reload", "Pad", "K")) << "a key is no pad button";
    EXPECT_FALSE(d.controls().Rebind("Dance", "Key", "K"));
    EXPECT_EQ(d.g.prefs->getInt(KeyBindings::prefsKey("Reload", KeyBindings::Slot::Alt)), static_cast<int>(KeyCode::K));
    d.input().post(InputEvent::keyDown(KeyCode::K));
    d.g.frames(1);
    EXPECT_TRUE(d.input().getKeyDown(KeyCode::R)) << "K stands in for the reload button's key";
    // Released before the reset, so that the K pressed afterwards is a fresh press under the
    // restored bindings.
    d.input().post(InputEvent::keyUp(KeyCode::K));
    d.g.frames(1);
    d.controls().ResetBindings();
    // The fallback of -1 tells a stored 0 from a missing entry: the reset writes 0 and does not
    // erase the preference.
    EXPECT_EQ(d.g.prefs->getInt(KeyBindings::prefsKey("Reload", KeyBindings::Slot::Alt), -1), 0);
    d.input().post(InputEvent::keyDown(KeyCode::K));
    d.g.frames(1);
    EXPECT_FALSE(d.input().getKey(KeyCode::R));
}

}  // namespace
}  // namespace bc::test
