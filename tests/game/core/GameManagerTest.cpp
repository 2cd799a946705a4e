/*
 * Runs GameManager inside a loaded HUD level and watches its effects from outside: texts and
 * panels of the UIController, the stored cash, sounds, lights and the player's time scale. The
 * Level helper loads the scene and lets one frame pass; tests of what the manager reads at its
 * start use GameWorld directly, so that they can set values before that frame. Where a panel
 * appears after a delay, the time is checked just before and just after it. Several rules test the
 * old value and not the new one, so the cases sit right at those limits.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsMaster.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/vehicle/VehicleSceneTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualAxisButton.h"
#include "platform/render/Light.h"
#include "platform/render/SceneLook.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// The HUD fixture level, loaded and past its first frame.
struct Level {
    // The scene tool is added between the load and the first frame, so it is already there when
    // the level starts.
    explicit Level(bool timeKeeper = true) {
        g.load(GameWorld::fixture("HudLevel.json"));
        if (timeKeeper) g.world->createObject("SceneTool").addComponent<VehicleSceneTool>();
        g.frames(1);
    }
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    UIController& hud() { return g.component<UIController>("UIController"); }
    ThirdPersonController& player() { return g.component<ThirdPersonController>("Player"); }
    // A reference that leads nowhere gives a text of its own, so the comparison fails with a
    // readable message instead of a crash.
    std::string text(const Handle<Text>& t) { return t ? t->text : "<none>"; }
    bool completeShown() { return hud().LevelCompletePanel->isOpen(); }
    bool failedShown() { return hud().LevelFailedPanel->isOpen(); }

    GameWorld g;
};

// The stored 20 is written before the scene loads, so the manager had the chance to pick it up; it
// still starts with 500 and shows it.
TEST(GameManager, StartsWith500WhateverTheStoreHolds) {
    GameWorld g;
    g.prefs->setFloat("CashEarned", 20.f);
    g.load(GameWorld::fixture("HudLevel.json"));
    g.frames(1);
    EXPECT_FLOAT_EQ(g.component<GameManager>("GameManager").cashEarned, 500.f);
    EXPECT_EQ(g.component<UIController>("UIController").cash_text_UI->text, "500$");
}

// The flag works the opposite way to its name: true turns the sun's shadows off. It has to be set
// before the first frame, in which the manager applies it.
TEST(GameManager, ShadowFlagSetsTheSun) {
    for (bool shadow : {false, true}) {
        GameWorld g;
        g.load(GameWorld::fixture("HudLevel.json"));
        g.component<GameManager>("GameManager").shadow = shadow;
        g.frames(1);
        EXPECT_EQ(g.component<Light>("Sun").shadows, shadow ? LightShadows::None : LightShadows::Soft)
            << shadow;
    }
}

// Both limits look at the balance before the change. Adding works up to 999 and may overshoot, as
// in 999 + 50 = 1049; removing works while the balance is above 0 and may end below it, as in 30 -
// 50 = -20. A call that is refused changes no text, plays nothing and stores nothing.
TEST(GameManager, CashRules) {
    struct Case {
        float start;
        bool add;
        float amount;
        float end;
        bool sound;
        const char* shown;
    };
    const Case cases[] = {
        {999.f, true, 50.f, 1049.f, true, "1049$"},      // tested before adding
        {1049.f, true, 50.f, 1049.f, false, "1049$"},    // above 999: nothing, not even the sound
        {500.f, true, -237.5f, 262.5f, true, "262.5$"},  // general numeric form
        {30.f, false, 50.f, -20.f, false, "-20$"},       // may go below zero
        {-20.f, false, 50.f, -20.f, false, "-20$"},      // then removes nothing
        {0.f, false, 10.f, 0.f, false, "0$"},
    };
    for (const Case& c : cases) {
        Level level;
        GameManager& gm = level.gm();
        gm.cashEarned = c.start;
        // The balance is set directly, which does not update the display. Writing the matching
        // text first gives the refused cases something correct to leave unchanged.
        level.hud().cash_text_UI->text = GameManager::cashText(c.start);
        AudioSource& sound = *gm.audioManager.at(0);
        // Stopped first, so that isPlaying tells about the call under test and not about an
        // earlier sound.
        sound.stop();
        if (c.add)
            gm.AddCash(c.amount);
        else
            gm.RemoveCash(c.amount);
        EXPECT_FLOAT_EQ(gm.cashEarned, c.end) << c.start << " " << c.amount;
        EXPECT_EQ(sound.isPlaying(), c.sound) << c.start;
        EXPECT_EQ(level.text(level.hud().cash_text_UI), c.shown);
        const bool changed = c.end != c.start;
        // The store starts out empty, so the key exists only if this call has saved the balance.
        EXPECT_EQ(level.g.prefs->hasKey("CashEarned"), changed) << c.start;
        if (changed) {
            EXPECT_FLOAT_EQ(level.g.prefs->getFloat("CashEarned"), c.end);
        }
    }
}

// The same pattern as with cash: 99 may still grow to 104, after which even one more is refused.
// Taking from 0 is refused, but taking 3 from 1 goes through and leaves -2.
TEST(GameManager, LockPickLimitsAreTestedBeforeTheChange) {
    Level level;
    GameManager& gm = level.gm();
    gm.lockpickCount = 99;
    gm.AddLockPick(5);
    EXPECT_EQ(gm.lockpickCount, 104);
    gm.AddLockPick(1);
    EXPECT_EQ(gm.lockpickCount, 104);
    EXPECT_EQ(level.text(level.hud().lockPick_Count_UI), "104");
    gm.lockpickCount = 0;
    gm.RemoveLockPick(1);
    EXPECT_EQ(gm.lockpickCount, 0);
    gm.lockpickCount = 1;
    gm.RemoveLockPick(3);
    EXPECT_EQ(gm.lockpickCount, -2);
}

// The two kinds of kill write to the same text in different formats, with and without spaces round
// the slash. Both counters start at 2, so the text shows the count after the kill.
TEST(GameManager, PeopleTextFormats) {
    Level level;
    GameManager& gm = level.gm();
    gm.allKilledComplete = false;
    gm.levelEnemies = 10;
    gm.Levelpedestrian = 10;
    gm.enemiesDefeated = 2;
    gm.EnemyKilled();
    EXPECT_EQ(level.text(level.hud().people_text_UI), "3 / 10");
    gm.pedestrianDefeated = 2;
    gm.PedestrianKilled();
    EXPECT_EQ(level.text(level.hud().people_text_UI), "3/10");
}

// Each case sets which counts matter, reports the kills and waits for the delayed panel. With both
// flags on, the pedestrian count has no say, so one pedestrian kill completes nothing while two
// enemies do.
TEST(GameManager, ObjectiveRules) {
    struct Case {
        bool enemies, peds;
        int enemyKills, pedKills;
        bool completes;
    };
    // Targets: 2 enemies, 1 pedestrian-type kill.
    const Case cases[] = {
        {true, false, 2, 0, true},   {true, false, 1, 0, false},
        {true, true, 0, 1, false},  // with both flags only the enemy count can complete
        {true, true, 2, 0, true},    {false, true, 0, 1, true},
        {false, false, 2, 1, false},
    };
    for (const Case& c : cases) {
        Level level;
        GameManager& gm = level.gm();
        gm.allKilledComplete = c.enemies;
        gm.allKilledPedComplete = c.peds;
        gm.levelEnemies = 2;
        gm.Levelpedestrian = 1;
        for (int i = 0; i < c.enemyKills; ++i)
            gm.EnemyKilled();
        for (int i = 0; i < c.pedKills; ++i)
            gm.PedestrianKilled();
        // The panel comes 3 seconds after the last kill: not yet at 2.9, and there at 3.1.
        // Completing the level also freezes the player, whose time scale drops to 0.
        level.g.seconds(2.9);
        EXPECT_FALSE(level.completeShown());
        level.g.seconds(0.2);
        EXPECT_EQ(level.completeShown(), c.completes) << c.enemies << c.peds << c.enemyKills << c.pedKills;
        EXPECT_EQ(level.player().timeScale, c.completes ? 0.f : 1.f);
    }
}

// The objective stays fulfilled, so each later AddCash starts another LevelComplete routine next
// to those still running. One from the kill and two from the cash make three calls in the end.
TEST(GameManager, LaterCashPickupsCompleteTheLevelAgain) {
    Level level;
    GameManager& gm = level.gm();
    gm.levelEnemies = 1;
    gm.EnemyKilled();
    level.g.seconds(3.1);
    AdsMaster& ads = level.g.component<AdsMaster>("Ads");
    EXPECT_EQ(ads.showInterstitiaCount, 1);
    gm.AddCash(10.f);
    gm.AddCash(10.f);
    EXPECT_EQ(level.gm().runningRoutines("LevelComplete"), 2u);
    level.g.seconds(3.1);
    EXPECT_EQ(ads.showInterstitiaCount, 3);  // one panel call per routine
    EXPECT_TRUE(level.completeShown());      // and the panel stays open
}

// The argument is the delay in seconds, checked at 1.9 and 2.1. With the flag set, the failure
// ends in the complete panel and the failed one stays closed.
TEST(GameManager, LevelFailedBecomesCompleteWhenTheLevelSaysSo) {
    Level level;
    GameManager& gm = level.gm();
    gm.LevelCompleteIfPlayerKilled = true;
    gm.SummaryPointUpdate(std::string("Reach the docks"));
    // Makes sure that the summary is visible, so that finding it hidden after the next call means
    // something.
    ASSERT_TRUE(level.hud().SummaryPointUI->activeSelf());
    gm.LevelFailed_Direct(2);
    EXPECT_FALSE(level.hud().SummaryPointUI->activeSelf());  // hidden at once
    level.g.seconds(1.9);
    EXPECT_FALSE(level.completeShown());
    level.g.seconds(0.2);
    EXPECT_TRUE(level.completeShown());
    EXPECT_FALSE(level.failedShown());
}

// The test only hurts the player and does not call the manager, so this covers the whole way from
// the death to the panel.
TEST(GameManager, PlayersDeathFailsTheLevelAfterTwoSeconds) {
    Level level;
    level.player().TakeDamage(500.f);
    level.g.seconds(1.9);
    EXPECT_FALSE(level.failedShown());
    level.g.seconds(0.2);
    EXPECT_TRUE(level.failedShown());
    EXPECT_EQ(level.player().timeScale, 0.f);
    EXPECT_GT(level.g.world->time().timeScale(), 0.f);  // only the character freezes
}

// With no player there is no character to freeze, so the time scale of the whole world goes to 0
// instead.
TEST(GameManager, LevelFailedWithoutAPlayerStopsGameTime) {
    Level level;
    level.g.world->destroyImmediate(level.g.object("Player"));
    level.gm().LevelFailed_Direct(1);
    level.g.seconds(1.1);
    EXPECT_TRUE(level.failedShown());
    EXPECT_EQ(level.g.world->time().timeScale(), 0.f);
}

// While recording, a new text leaves the panel shown or hidden as it was; otherwise it shows the
// panel. Passing no text hides it in both modes.
TEST(GameManager, SummaryPointUpdateInRecordingMode) {
    struct Case {
        bool recording;
        bool shownBefore;
        bool withText;
        bool shownAfter;
    };
    const Case cases[] = {
        {false, false, true, true}, {false, true, false, false}, {true, false, true, false},
        {true, true, true, true},   {true, true, false, false},  // no text hides, even when recording
    };
    for (const Case& c : cases) {
        Level level;
        level.gm().GameVideoMode = c.recording;
        level.hud().SummaryPointUI->setActive(c.shownBefore);
        level.gm().SummaryPointUpdate(c.withText ? std::optional<std::string>("Find the car") : std::nullopt);
        EXPECT_EQ(level.hud().SummaryPointUI->activeSelf(), c.shownAfter)
            << c.recording << c.shownBefore << c.withText;
        // The text is written even when the panel stays hidden, and passing no text empties it.
        EXPECT_EQ(level.text(level.hud().SummaryPointText), c.withText ? "Find the car" : "");
    }
}

TEST(GameManager, RelaysReachTheCharacterController) {
    Level level;
    GameManager& gm = level.gm();
    VirtualAxisButton& accel =
        level.g.component<VirtualAxisButton>("Level/UIController/VehicleControls/Accel");
    // The vehicle controls are switched on before the press. The pause that follows must let go of
    // a button still held down, or it would act on after the pause.
    level.g.object("Level/UIController/VehicleControls").setActive(true);
    accel.press();
    gm.PauseGame(0);
    EXPECT_FALSE(accel.isPressed());
    EXPECT_EQ(level.player().timeScale, 0.f);
    EXPECT_GT(level.g.world->time().timeScale(), 0.f);  // game time is not touched
    gm.Player_PauseCharacterController(1);
    EXPECT_EQ(level.player().timeScale, 1.f);
    gm.LockUnlockPlayerMovement(true);
    EXPECT_TRUE(level.player().lockMovement);
    // Player_WalkRun switches between two states, so the result is compared with the state before
    // and not with a fixed value.
    const bool running = level.player().isRunning;
    gm.Player_WalkRun();
    EXPECT_NE(level.player().isRunning, running);
}

// The game is paused before the first flicker is due, so with a time scale of 0 the thunder can
// only run on real time.
TEST(GameManager, ThunderFlickersInRealTimeWhilePaused) {
    GameWorld g;
    g.load(GameWorld::fixture("HudLevel.json"));
    g.component<GameManager>("GameManager").thunder = true;
    g.frames(1);
    g.component<UIController>("UIController").PauseGame();
    SceneLook& look = g.services->look();
    const Color white{1.f, 1.f, 1.f, 1.f};
    g.seconds(4.9);
    EXPECT_NE(look.ambientColor, white);
    // Two flickers (white, grey, white, grey) every 5.3 s: four turns to white in 11 s.
    int whites = 0;
    // Only changes of colour are counted, so one that lasts several frames counts once. The loop
    // runs 360 frames, or 6 seconds, from 4.9 to 10.9 seconds, which takes in two rounds of two
    // flickers each.
    int greys = 0;
    Color last = look.ambientColor;
    for (int i = 0; i < 6 * 60; ++i) {
        g.frames(1);
        if (look.ambientColor != last) (look.ambientColor == white ? whites : greys) += 1;
        if (look.ambientColor != last && look.ambientColor != white) {
            EXPECT_EQ(look.ambientColor, (Color{0.5f, 0.5f, 0.5f, 1.f}));
        }
        last = look.ambientColor;
    }
    EXPECT_EQ(whites, 4);
    EXPECT_EQ(greys, 4);
    // The pause still holds at the end, so the flickers did not come from game time starting
    // again.
    EXPECT_EQ(g.world->time().timeScale(), 0.f);
}

}  // namespace
}  // namespace bc::test
