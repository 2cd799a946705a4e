/*
 * Drives UIController on loaded levels and checks what its operations do to panels, game time, the
 * ad counters and the log. Hud loads the full HUD fixture, with or without a time keeper that sets
 * the game running. The tests of level start, pause and outcome run one frame first, so that the
 * level has started before they act. Other levels cover recording mode and a bare HUD whose
 * references are empty, and the last test checks that the full fixture leaves none empty.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "game/ads/AdsMaster.h"
#include "game/core/Bomb.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/vehicle/VehicleSceneTool.h"
#include "platform/data/ExpectedReferences.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITween.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

struct Hud {
    explicit Hud(bool timeKeeper) {
        g.load(GameWorld::fixture("HudLevel.json"));
        // The keeper is added before the first frame, so it is there when the level starts.
        // Without it game time stays at 0 from the start until ResumeGame.
        if (timeKeeper) g.world->createObject("SceneTool").addComponent<VehicleSceneTool>();
    }
    UIController& hud() { return g.component<UIController>("UIController"); }
    ThirdPersonController& player() { return g.component<ThirdPersonController>("Player"); }
    float timeScale() { return g.world->time().timeScale(); }

    GameWorld g;
};

TEST(UIController, LevelStartTakesTheIntroPathWithoutACutscene) {
    Hud h(true);
    h.g.frames(1);
    UIController& hud = h.hud();
    EXPECT_FALSE(hud.CutSceneUI_Holder->activeSelf());
    EXPECT_TRUE(hud.levelTitle->isOpen());
    EXPECT_FALSE(h.g.component<Camera>("PlayerCamera").enabled());
    // The start is a chain: the title closes, then the fade reveals the view, then the tutorial
    // panel comes. The checks fall at 2.55 s and 5.1 s, and the player's camera, off at the start,
    // must be on by the second.
    h.g.seconds(2.55);
    EXPECT_FALSE(hud.levelTitle->isOpen());
    EXPECT_TRUE(hud.FadePanel->isOpen());  // the level starts black; the fade reveals it after the title
    h.g.seconds(2.55);
    EXPECT_FALSE(hud.FadePanel->isOpen());
    EXPECT_TRUE(h.g.component<Camera>("PlayerCamera").enabled());
    EXPECT_TRUE(hud.Tutorial_Intro_Panel->isOpen());
    EXPECT_EQ(h.timeScale(), 1.f);
}

TEST(UIController, WithoutATimeKeeperTheLevelStartWaitsForResume) {
    Hud h(false);
    h.g.frames(1);
    EXPECT_EQ(h.timeScale(), 0.f);
    // Ten seconds are about twice what the whole start takes, so a title still open shows that the
    // waits did not count. After the resume 5.2 s are enough for the tutorial panel.
    h.g.seconds(10.0);
    EXPECT_TRUE(h.hud().levelTitle->isOpen());  // its waits run in game time, which stands still
    h.hud().ResumeGame();
    h.g.seconds(5.2);
    EXPECT_TRUE(h.hud().Tutorial_Intro_Panel->isOpen());
}

TEST(UIController, PauseHoldsGameTimeUntilTheResume) {
    Hud h(true);
    h.g.frames(1);
    // Six seconds go past the level start, which the intro test shows done by 5.1 s, so its waits
    // do not mix with the pause.
    h.g.seconds(6.0);
    UIController& hud = h.hud();
    Log::clearCaptured();
    hud.PauseGame();
    h.g.seconds(1.0);
    // The time keeper would set the game running again on the next frame; the pause's hold keeps it stopped.
    EXPECT_EQ(h.timeScale(), 0.f);
    EXPECT_FALSE(hud.controls->activeSelf());
    EXPECT_TRUE(hud.PausePanel->activeSelf());
    EXPECT_EQ(h.player().timeScale, 0.f);
    EXPECT_FALSE(h.g.object("MinimapCamera").activeSelf());
    EXPECT_TRUE(Log::contains("ads and banner on pause"));
    EXPECT_EQ(h.g.component<AdsMaster>("Ads").showBigBannerCount, 1);
    hud.ResumeGame();
    h.g.frames(2);
    EXPECT_EQ(h.timeScale(), 1.f);
    EXPECT_TRUE(hud.controls->activeSelf());
    EXPECT_FALSE(hud.PausePanel->activeSelf());
    EXPECT_EQ(h.player().timeScale, 1.f);
    EXPECT_TRUE(h.g.object("MinimapCamera").activeSelf());
}

TEST(UIController, PauseTwiceThenResumeOnceRuns) {
    Hud h(true);
    h.g.frames(1);
    h.hud().PauseGame();
    h.hud().PauseGame();
    // Pauses do not add up: one resume undoes both. The half second gives a hold left behind time
    // to show.
    h.hud().ResumeGame();
    h.g.seconds(0.5);
    EXPECT_EQ(h.timeScale(), 1.f);
    EXPECT_FALSE(h.hud().PausePanel->activeSelf());
}

TEST(UIController, OutcomePanelsHideTheHudAndAskForAds) {
    for (bool complete : {true, false}) {
        // A fresh level for each outcome, so the ad counts of the first do not reach the second.
        Hud h(true);
        h.g.frames(1);
        UIController& hud = h.hud();
        hud.vehicleControls->setActive(false);  // on foot
        Log::clearCaptured();
        complete ? hud.LevelComplete() : hud.LevelFailed();
        EXPECT_FALSE(hud.InGameUI->activeSelf());
        EXPECT_FALSE(hud.vehicleControls->activeSelf());
        EXPECT_FALSE(h.g.object("MinimapCamera").activeSelf());
        EXPECT_EQ((complete ? hud.LevelCompletePanel : hud.LevelFailedPanel)->isOpen(), true);
        AdsMaster& ads = h.g.component<AdsMaster>("Ads");
        EXPECT_EQ(ads.showInterstitiaCount, 1);
        EXPECT_EQ(ads.showBigBannerCount, 1);
        EXPECT_TRUE(Log::contains(complete ? "ads and banner on suuccess" : "ads and banner on fail"));
    }
}

TEST(UIController, DriveInputSwitchStartsOnTheWheelEveryLevel) {
    UIController::isSteering = false;  // left so by an earlier level
    // The flag is static, so building a new world does not reset it; the level start must set it
    // to true itself.
    Hud h(true);
    h.g.frames(1);
    UIController& hud = h.hud();
    EXPECT_TRUE(UIController::isSteering);
    hud.ChangeDriveInput();
    EXPECT_FALSE(UIController::isSteering);
    EXPECT_FALSE(hud.steerUI_Car->activeSelf());
    EXPECT_TRUE(hud.buttonUI_Car->activeSelf());
    hud.ChangeDriveInput();
    EXPECT_TRUE(UIController::isSteering);
    EXPECT_TRUE(hud.steerUI_Car->activeSelf());
    EXPECT_FALSE(hud.buttonUI_Car->activeSelf());
}

TEST(UIController, BombButtonHoldsTheSharedFlag) {
    Hud h(true);
    h.g.frames(1);
    UIController& hud = h.hud();
    hud.Btn_Bomb_Down();
    EXPECT_TRUE(Bomb::isTriggered);
    EXPECT_TRUE(hud.progressBar->activeSelf());
    hud.Btn_Bomb_Up();
    EXPECT_FALSE(Bomb::isTriggered);
}

TEST(UIController, RecordingModeHidesTheControlsButKeepsThemLive) {
    GameWorld g;
    g.load(GameWorld::fixture("RecordingLevel.json"));
    g.frames(1);
    UIController& hud = g.component<UIController>("UIController");
    ASSERT_TRUE(hud.controls);
    // Hidden here means fully transparent, not inactive: alpha is 0 while the controls stay active
    // in the hierarchy, so they keep running.
    EXPECT_TRUE(hud.controls->activeInHierarchy());
    auto* group = hud.controls->getComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.f);
}

TEST(UIController, EmptyReferencesMakeTheOperationsDoNothing) {
    GameWorld g;
    g.load(GameWorld::fixture("BareHud.json"));
    g.frames(1);
    UIController& hud = g.component<UIController>("UIController");
    hud.PauseGame();
    hud.ResumeGame();
    hud.LevelComplete();
    hud.LevelFailed();
    hud.ChangeDriveInput();
    hud.Btn_Bomb_Down();
    hud.Btn_Bomb_Up();
    GameManager& gm = g.component<GameManager>("GameManager");
    gm.AddCash(5.f);
    gm.EnemyKilled();
    gm.SummaryPointUpdate(std::string("x"));
    gm.LevelFailed_Direct(0);
    // The wait lets anything the calls delayed run against the empty references too.
    g.seconds(6.0);
    // The counting works without a label to show it: 500 at the start plus 5 gives 505.
    EXPECT_FLOAT_EQ(gm.cashEarned, 505.f);
    EXPECT_EQ(gm.enemiesDefeated, 1);
    // The validator's warnings: every expected reference, none of the ones the HUD never uses.
    const std::vector<std::string> empty = ExpectedReferences::emptyIn(*g.world);
    auto warned = [&](const std::string& line) {
        return std::find(empty.begin(), empty.end(), line) != empty.end();
    };
    EXPECT_TRUE(warned("UIController: UIController.cash_text_UI is left empty"));
    EXPECT_TRUE(warned("UIController: UIController.buttonPress is left empty"));
    EXPECT_FALSE(warned("UIController: UIController.loading is left empty"));
    EXPECT_FALSE(warned("UIController: UIController.gm is left empty"));
}

TEST(UIController, TheHudTemplateLeavesNothingEmpty) {
    GameWorld g;
    g.load(GameWorld::fixture("HudLevel.json"));
    // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
    // references left empty.
    EXPECT_EQ(ExpectedReferences::emptyIn(*g.world), std::vector<std::string>{});
}

}  // namespace
}  // namespace bc::test
