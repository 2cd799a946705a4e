/*
 * Runs a mid-level cutscene entry by entry against game time and checks what each moment shows,
 * locks or fires. The fixture first lets the level start pass, then builds the script on an
 * inactive object, so a test can add entries and set the count before `play` switches it on. Each
 * entry gets its own shot and three event counters numbered by its index, and the tests read these
 * by name just after the moments when they should change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/missions/MyCutsceneScript.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "tests/game/missions/CutsceneRig.h"

namespace bc::test {
namespace {

// The HUD fixture past its level start (the intro path), and a mid-level cutscene made in code, switched
// on by `play`.
struct MidLevel : CutsceneRig {
    // The camera and the controls are switched on by hand, so that the cutscene has something to
    // take away and a test can see whether it is given back.
    MidLevel() {
        g.frames(1);
        g.seconds(6.0);
        g.component<Camera>("PlayerCamera").setEnabled(true);
        hud().controls->setActive(true);
        GameObject& o = inactive("Cutscene");
        script = &o.addComponent<MyCutsceneScript>();
    }
    // An entry with its own cutscene object; its start, end and closing events counted.
    void entry(float delay, float length) {
        // The list's size before the push is the new entry's index, so the first call makes Shot0,
        // Start0, End0 and Closing0.
        const std::string n = std::to_string(script->TestTest.size());
        script->My_TotalCutscenes.emplace_back(&inactive("Shot" + n));
        Test1 e;
        e.triggereventdelaytime = delay;
        e.cutscenedelaytime = length;
        calls(e.CutSceneStart_Events, counter("Start" + n));
        calls(e.CutSceneEND_Events, counter("End" + n));
        calls(e.CutSceneEvents, counter("Closing" + n));
        // Pushed last because the list stores a copy: events added to `e` after this would not
        // reach the script.
        script->TestTest.push_back(e);
    }
    void play() { g.object("Cutscene").setActive(true); }
    int count(const std::string& name) { return g.component<EventCounter>(name).count; }
    bool shown(const std::string& name) { return g.object(name).activeSelf(); }
    bool playerCamera() { return g.component<Camera>("PlayerCamera").enabled(); }

    // Set in the constructor; the component belongs to the "Cutscene" object in the world, so it
    // must not be deleted here.
    MyCutsceneScript* script;
};

// The shot comes on after a 2 second fade, the start events follow 1 second later at 3, and the
// end events 3 seconds after that at 6. The checks fall at 2.1, 3.1 and 6.1. With `Levelcomp`, the
// end events run and the closing events do not.
TEST(MidLevelCutscene, WithLevelcompItsOnlyEntryEndsTheLevelWithTheControlsHiddenAndTheMovementLocked) {
    MidLevel m;
    m.entry(1.f, 3.f);
    m.script->No_Of_Cutscenes = 1;
    m.script->Levelcomp = true;
    // Locked beforehand, so that the unlocking at the start can be seen.
    m.player().lockMovement = true;
    m.play();
    EXPECT_FALSE(m.player().lockMovement) << "unlocked as it starts";
    EXPECT_FALSE(m.hud().controls->activeSelf());
    EXPECT_FALSE(m.shown("MinimapCamera"));
    m.g.seconds(2.1);
    EXPECT_TRUE(m.shown("Shot0"));
    EXPECT_FALSE(m.playerCamera());
    EXPECT_EQ(m.count("Start0"), 0);
    m.g.seconds(1.0);
    EXPECT_EQ(m.count("Start0"), 1);
    EXPECT_EQ(m.count("End0"), 0);
    m.g.seconds(3.0);
    EXPECT_EQ(m.count("End0"), 1);
    EXPECT_EQ(m.count("Closing0"), 0);
    EXPECT_TRUE(m.player().lockMovement);
    EXPECT_FALSE(m.hud().controls->activeSelf());
    EXPECT_FALSE(m.hud().SummaryPointUI->activeSelf());
    EXPECT_FALSE(m.shown("MinimapCamera"));
    EXPECT_TRUE(m.shown("Shot0")) << "the last cutscene stays on screen";
    // A long wait to show that the end events do not fire a second time.
    m.g.seconds(10.0);
    EXPECT_EQ(m.count("End0"), 1);
}

// The first entry takes 2 + 1 + 2 + 2 = 7 seconds. The second shows its shot at 9, fires its start
// events at 9.5 and is faded back at 12.5, so its closing events are due at 14.5, between the
// checks at 14.4 and 14.6.
TEST(MidLevelCutscene, TwoEntriesWithoutLevelcompPlayBothThenFireTheSecondsEventsTwoSecondsLater) {
    MidLevel m;
    m.entry(1.f, 2.f);
    m.entry(0.5f, 1.f);
    m.script->No_Of_Cutscenes = 2;
    m.play();
    // First entry: fade 2, shot 1, start events, 2, fade back 2; then the second: fade 2, shot 0.5, 1, 2.
    m.g.seconds(2.1);
    EXPECT_TRUE(m.shown("Shot0"));
    m.g.seconds(5.0);  // 7.1
    EXPECT_FALSE(m.shown("Shot0"));
    EXPECT_EQ(m.count("Start0"), 1);
    EXPECT_EQ(m.script->triggerno, 1);
    m.g.seconds(2.0);  // 9.1
    EXPECT_TRUE(m.shown("Shot1"));
    m.g.seconds(0.5);  // 9.6
    EXPECT_EQ(m.count("Start1"), 1);
    m.g.seconds(3.0);  // 12.6
    EXPECT_FALSE(m.shown("Shot1"));
    EXPECT_EQ(m.count("Closing1"), 0);
    m.g.seconds(1.8);  // 14.4
    EXPECT_EQ(m.count("Closing1"), 0);
    m.g.seconds(0.2);  // 14.6
    EXPECT_EQ(m.count("Closing1"), 1);
    EXPECT_EQ(m.count("Closing0"), 0);
    EXPECT_EQ(m.count("End0") + m.count("End1"), 0);
    EXPECT_FALSE(m.player().lockMovement);
}

TEST(MidLevelCutscene, ACountPastItsEntriesEndsTheCutsceneAndGivesTheViewBack) {
    MidLevel m;
    m.entry(0.5f, 0.5f);
    m.script->No_Of_Cutscenes = 2;
    // Emptied before playing, so the message found later comes from this cutscene.
    Log::clearCaptured();
    m.play();
    m.g.seconds(5.1);
    EXPECT_TRUE(
        Log::contains("no cutscene entry 1 (My_TotalCutscenes 1, TestTest 1): the cutscene ends here"));
    EXPECT_TRUE(m.hud().controls->activeSelf());
    EXPECT_TRUE(m.shown("MinimapCamera"));
    EXPECT_TRUE(m.playerCamera());
}

// Plays the template as it is stored, so its delays come from the data. The test therefore waits
// 8.1 seconds in all and checks only the final state, not the moments between.
TEST(MidLevelCutscene, TheTemplateEndsThePlayablePartOnItsShot) {
    MidLevel m;
    const GameObject* t = m.g.loader->loadTemplate("templates/cutscenes/MidLevelCutscene.json");
    ASSERT_NE(t, nullptr);
    GameObject& ending = m.g.world->instantiate(*t, {0.f, 0.f, 20.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto& script = *ending.getComponent<MyCutsceneScript>();
    // Stops the test here if the count is wrong, because the next line indexes the first entry.
    ASSERT_EQ(script.TestTest.size(), 1u);
    CutsceneRig::calls(script.TestTest[0].CutSceneEND_Events, m.counter("Ended"));
    ending.setActive(true);
    m.g.seconds(2.1);
    EXPECT_TRUE(m.shown("MidLevelCutscene(Clone)/EndShot"));
    m.g.seconds(6.0);
    EXPECT_EQ(m.count("Ended"), 1);
    EXPECT_TRUE(m.player().lockMovement);
    EXPECT_TRUE(m.shown("MidLevelCutscene(Clone)/EndShot"));
    EXPECT_FALSE(m.playerCamera());
}

}  // namespace
}  // namespace bc::test
