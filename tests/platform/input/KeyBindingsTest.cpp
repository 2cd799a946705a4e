/*
 * Checks how actions get their keys, keep the player's choices between runs, and answer for a
 * frame of input. Each action has a key, an alternative key and a pad button, beside the defaults
 * it was defined with. Choices go through a preferences file in a temporary folder, and the last
 * test plays scripted input frame by frame.
 */
#include "platform/input/KeyBindings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "InputRig.h"
#include "platform/prefs/PreferencesStore.h"

using namespace bc;
using bc::test::InputRig;
using Slot = KeyBindings::Slot;

namespace {

namespace fs = std::filesystem;

// Declared before the store in each test, so the folder is removed after the store is destroyed.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the real name over the X's, so it needs a string it can change.
        std::string pattern = (fs::temp_directory_path() / "bc-bindings-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

// Ids follow the order of definition: Fire is 0 and Reload is 1, which later tests use directly.
KeyBindings twoActions() {
    KeyBindings b;
    b.define("Fire", {KeyCode::Mouse0, KeyCode::None, KeyCode::GamepadRightShoulder});
    b.define("Reload", {KeyCode::R, KeyCode::None, KeyCode::GamepadNorth});
    return b;
}

TEST(KeyBindings, StoredChoicesAreReadBackByTheNextRun) {
    TempDir dir;
    const fs::path file = dir.path / PreferencesStore::kFileName;
    {
        PreferencesStore prefs(file);
        KeyBindings b = twoActions();
        ASSERT_TRUE(b.rebind(b.find("Fire"), Slot::Alt, KeyCode::F));
        ASSERT_TRUE(b.rebind(b.find("Reload"), Slot::Key, KeyCode::Mouse2));
        // An emptied slot is a choice too: it must come back as None and not as the default
        // button.
        ASSERT_TRUE(b.rebind(b.find("Reload"), Slot::Pad, KeyCode::None));
        EXPECT_TRUE(b.save(prefs));
    }
    // The first store and bindings are gone by now, so the choices can come only from the file.
    PreferencesStore prefs(file);
    KeyBindings b = twoActions();
    b.load(prefs);
    EXPECT_EQ(b.binding(b.find("Fire")), (KeyBinding{KeyCode::Mouse0, KeyCode::F, KeyCode::GamepadRightShoulder}));
    EXPECT_EQ(b.binding(b.find("Reload")), (KeyBinding{KeyCode::Mouse2, KeyCode::None, KeyCode::None}));
    EXPECT_EQ(b.defaults(b.find("Reload")), (KeyBinding{KeyCode::R, KeyCode::None, KeyCode::GamepadNorth}));
}

TEST(KeyBindings, AStoredNumberThatNamesNoFittingKeyKeepsTheDefault) {
    TempDir dir;
    PreferencesStore prefs(dir.path / PreferencesStore::kFileName);
    // One bad value of each kind: a number with no key, a pad button in a key slot, a key in the
    // pad slot, and a negative number.
    prefs.setInt(KeyBindings::prefsKey("Fire", Slot::Key), 99999);
    prefs.setInt(KeyBindings::prefsKey("Fire", Slot::Alt), static_cast<int>(KeyCode::GamepadSouth));
    prefs.setInt(KeyBindings::prefsKey("Fire", Slot::Pad), static_cast<int>(KeyCode::Q));
    prefs.setInt(KeyBindings::prefsKey("Reload", Slot::Key), -4);
    KeyBindings b = twoActions();
    b.load(prefs);
    EXPECT_EQ(b.binding(0), b.defaults(0));
    EXPECT_EQ(b.binding(1), b.defaults(1));
}

TEST(KeyBindings, AKeyGivenToOneActionLeavesTheOther) {
    KeyBindings b = twoActions();
    ASSERT_TRUE(b.rebind(1, Slot::Alt, KeyCode::Mouse0));
    // A key serves one action at a time, so giving Mouse0 to Reload empties the slot it had in
    // Fire.
    EXPECT_EQ(b.binding(0).key, KeyCode::None);
    EXPECT_EQ(b.binding(1).alt, KeyCode::Mouse0);
    EXPECT_FALSE(b.rebind(0, Slot::Key, KeyCode::GamepadEast)) << "a pad button in a key slot";
    EXPECT_FALSE(b.rebind(0, Slot::Pad, KeyCode::E)) << "a key in the pad slot";
    EXPECT_FALSE(b.rebind(7, Slot::Key, KeyCode::E)) << "no such action";
    b.resetToDefaults();
    EXPECT_EQ(b.binding(0), b.defaults(0));
    EXPECT_EQ(b.define("Fire", {KeyCode::K}), 0) << "a name defined again keeps its id";
    EXPECT_EQ(b.count(), 2);
}

TEST(KeyBindings, AnActionReadsEachOfItsKeys) {
    InputRig r;
    KeyBindings b = twoActions();
    b.rebind(1, Slot::Alt, KeyCode::T);
    r.script.pressKey(KeyCode::GamepadNorth, 1).pressKey(KeyCode::T, 2).releaseKey(KeyCode::GamepadNorth, 3)
        .releaseKey(KeyCode::T, 4);
    // The pad button is down in frames 1 and 2, T in frames 2 and 3. Frame 2 counts as pressed
    // again because T goes down while the action is already held. Frame 3 is not a release, since
    // T still holds the action; frame 4 is, when the last key goes up.
    const bool pressed[] = {true, true, false, false};
    const bool held[] = {true, true, true, false};
    const bool released[] = {false, false, false, true};
    for (int f = 0; f < 4; ++f) {
        r.step();
        EXPECT_EQ(b.pressed(r.input, 1), pressed[f]) << "frame " << f + 1;
        EXPECT_EQ(b.held(r.input, 1), held[f]) << "frame " << f + 1;
        EXPECT_EQ(b.released(r.input, 1), released[f]) << "frame " << f + 1;
        EXPECT_FALSE(b.held(r.input, 0));
    }
}

}  // namespace
