/*
 * Tests the front end through its scene: a test loads a small fixture through FrontEnd, or builds
 * a bare GameWorld, then posts keys or calls the controllers directly, lets simulated seconds pass
 * and reads back active objects, button flags, stored preferences and log lines. The return flags
 * and the current level are static and shared by every world in the process, so FrontEnd sets them
 * before each load. Timed steps are checked from both sides, just before and just after they are
 * due, so a changed delay in the menu, the splash or the panels shows up here first.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/ads/AdsMaster.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIController.h"
#include "game/frontend/CameraDrift.h"
#include "game/frontend/MainMenuController.h"
#include "game/frontend/MenuFocus.h"
#include "game/frontend/SC_Manager.h"
#include "game/frontend/VolumeSettings.h"
#include "game/frontend/hintLoading.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/data/SceneLoadOperation.h"
#include "platform/device/Log.h"
#include "platform/audio/AudioService.h"
#include "platform/input/Input.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// Scene 0 in small: the splash, the menu (inactive until the splash hands over), the panels, ten level
// buttons with padlocks, and the exit-and-rate manager.
struct FrontEnd {
    // Flags and preferences go in before the load, so whatever the scene reads as it starts
    // already sees them. An unlocked of 0 and a graphics of -1 write no key, which lets a test
    // meet the defaults; graphics needs -1 because 0 is a real choice.
    explicit FrontEnd(bool toMenu = false, bool toSelection = false, int unlocked = 0, int graphics = -1) {
        MainMenuController::isGPtoMM = toMenu;
        MainMenuController::isGPtoLS = toSelection;
        MainMenuController::currentLevel = 0;
        if (unlocked > 0) g.prefs->setInt(SavedKeys::kLevelsUnlocked, unlocked);
        if (graphics >= 0) g.prefs->setInt(SavedKeys::kGraphics, graphics);
        g.device.setAddresses(g.project.urls());
        g.load(GameWorld::fixture("FrontEnd.json"));
    }
    // The flags are static and outlive this world. Clearing them keeps a later test that builds
    // its own GameWorld from starting as a return from play; currentLevel is reset only by the
    // next constructor.
    ~FrontEnd() {
        MainMenuController::isGPtoMM = false;
        MainMenuController::isGPtoLS = false;
    }
    MainMenuController& menu() { return g.component<MainMenuController>("Menu"); }
    // True only when the object and all its parents are active, so an open child of a closed panel
    // does not count as shown.
    bool active(const std::string& path) { return g.object(path).activeInHierarchy(); }
    // Reads the button's own flag only, so it also answers for buttons on a panel that is closed.
    bool pressable(const std::string& path) { return g.component<Button>(path).interactable; }
    // Opens the menu at once, as the splash's hand-over does.
    MainMenuController& openMenu() {
        g.object("Splash").setActive(false);
        g.object("Menu").setActive(true);
        return menu();
    }
    float timeScale() { return g.world->time().timeScale(); }
    // Press and release each get a frame of their own, so two calls in a row arrive as two
    // separate presses. The call costs two frames of simulated time.
    void key(KeyCode k) {
        g.services->input().post(InputEvent::keyDown(k));
        g.frames(1);
        g.services->input().post(InputEvent::keyUp(k));
        g.frames(1);
    }

    // As a member the world is destroyed after the destructor's body, so the flags are cleared
    // while it still exists.
    GameWorld g;
};

TEST(FrontEnd, LevelButtonsUpToTheStoredUnlockArePressableAndTheRestLocked) {
    struct Case {
        int stored;  // 0: no key
        int pressable;
    };
    // A stored 2 makes levels 1 and 2 pressable and leaves padlocks on 3 to 10; with no key level
    // 1 alone is open, and 10 leaves no padlock at all.
    for (Case c : {Case{0, 1}, Case{2, 2}, Case{10, 10}}) {
        FrontEnd f(false, false, c.stored);
        f.openMenu();
        for (int n = 1; n <= 10; ++n) {
            const std::string level = "Canvas/LevelSelection/Level " + std::to_string(n);
            EXPECT_EQ(f.pressable(level), n <= c.pressable) << c.stored << " level " << n;
            // Uses the padlock's own flag instead of active(), so the answer does not depend on
            // the level selection being open.
            EXPECT_EQ(f.g.object(level + "/Lock").activeSelf(), n > c.pressable) << c.stored << " level " << n;
        }
    }
}

// The focus counts from 0 while levels count from 1, so index n - 1 is level n. Six unlocked
// levels put the border between index 5, pressable, and index 6, locked.
TEST(FrontEnd, ArrowsMoveAVisibleFocusAndReturnPressesOnlyAPressableButton) {
    FrontEnd f(false, false, 6);
    f.openMenu();
    f.g.object("Canvas/LevelSelection").setActive(true);
    f.g.frames(1);
    auto& focus = f.g.component<MenuFocus>("Canvas/LevelSelection");
    // Looks the image up on each call and returns its colour by value, so each check sees the
    // colour of that moment.
    auto colour = [&](int n) { return f.g.component<Image>("Canvas/LevelSelection/Level " + std::to_string(n)).color; };
    EXPECT_EQ(focus.focused(), 0);
    EXPECT_EQ(colour(1), focus.focusColor);
    f.key(KeyCode::LeftArrow);  // past the start of the list: stays
    EXPECT_EQ(focus.focused(), 0);
    f.key(KeyCode::DownArrow);  // a row down: level 6
    // Down adds a row of five, 0 to 5, and right makes it 6, which is level 7 and the first locked
    // one.
    f.key(KeyCode::RightArrow);
    EXPECT_EQ(focus.focused(), 6);
    EXPECT_EQ(colour(7), focus.focusColor);
    EXPECT_EQ(colour(1), focus.normalColor);
    f.key(KeyCode::Return);  // level 7 is locked
    EXPECT_EQ(MainMenuController::currentLevel, 0);
    // Back to index 5, so that the final Return has a pressable button under it.
    f.key(KeyCode::LeftArrow);
    f.g.world->time().setTimeScale(0.f);  // frozen under the exit panel: the focus rests
    f.key(KeyCode::RightArrow);
    EXPECT_EQ(focus.focused(), 5);
    f.g.world->time().setTimeScale(1.f);
    // Index 5 is pressed and currentLevel becomes 6: the level's number is stored, not the focus
    // index.
    f.key(KeyCode::Return);
    EXPECT_EQ(MainMenuController::currentLevel, 6);
}

TEST(FrontEnd, UnderTheRateUsPanelTheFocusRestsAndReturnPressesNothing) {
    FrontEnd f(false, false, 6);
    f.openMenu();
    f.g.object("Canvas/LevelSelection").setActive(true);
    f.g.frames(1);
    auto& focus = f.g.component<MenuFocus>("Canvas/LevelSelection");
    // The test leaves the time scale alone here, unlike the frozen case above: opening the panel
    // has to be enough to hold the focus.
    f.g.object("Canvas/RateUs").setActive(true);
    f.key(KeyCode::RightArrow);
    f.key(KeyCode::Return);
    // Had both keys got through, the focus would be at 1 and currentLevel would be 2, as level 2
    // is unlocked.
    EXPECT_EQ(focus.focused(), 0);
    EXPECT_EQ(MainMenuController::currentLevel, 0) << "no level pressed under the panel";
    f.g.object("Canvas/RateUs").setActive(false);
    // The same key moves the focus once the panel is gone, which shows that the panel held it and
    // not a dead input.
    f.key(KeyCode::RightArrow);
    EXPECT_EQ(focus.focused(), 1);
}

// The button of the quality in force is the one that cannot be pressed. With no key, high is
// applied and stored as 1; a stored 7 matches neither choice, so both buttons stay pressable and
// the 7 is kept.
TEST(FrontEnd, StoredGraphicsSetsTheQualityButtonsAndAnOddValueLeavesThem) {
    struct Case {
        int stored;  // -1: no key
        bool lowPressable;
        bool highPressable;
        int storedAfter;  // the buttons' operations store what they apply
    };
    for (Case c : {Case{-1, true, false, 1}, Case{0, false, true, 0}, Case{1, true, false, 1}, Case{7, true, true, 7}}) {
        FrontEnd f(false, false, 0, c.stored);
        f.openMenu();
        EXPECT_EQ(f.pressable("Canvas/Settings/Low"), c.lowPressable) << c.stored;
        EXPECT_EQ(f.pressable("Canvas/Settings/High"), c.highPressable) << c.stored;
        // The fallback of -1 tells a missing key from a stored 0, which means low.
        EXPECT_EQ(f.g.prefs->getInt(SavedKeys::kGraphics, -1), c.storedAfter) << c.stored;
    }
}

TEST(FrontEnd, QualityButtonsStoreTheChoiceAndSetTheRenderer) {
    FrontEnd f;
    MainMenuController& menu = f.openMenu();
    // Held by reference, so the checks after each call read the renderer's current settings.
    const RenderQuality& render = f.g.services->quality();
    menu.LowQ();
    EXPECT_EQ(f.g.prefs->getInt(SavedKeys::kGraphics, -1), 0);
    EXPECT_FALSE(f.pressable("Canvas/Settings/Low"));
    EXPECT_FALSE(render.imageEffects);
    EXPECT_EQ(render.meshDetail, MeshDetail::Medium);
    menu.HighQ();
    EXPECT_EQ(f.g.prefs->getInt(SavedKeys::kGraphics, -1), 1);
    EXPECT_TRUE(render.imageEffects);
    // High leaves the optional empty instead of naming another detail level, so the Medium set by
    // low must not linger.
    EXPECT_FALSE(render.meshDetail.has_value());
    EXPECT_FALSE(f.pressable("Canvas/Settings/High"));
    EXPECT_TRUE(f.pressable("Canvas/Settings/Low"));
}

// One press is a step of 0.1 and the result stays within 0 and 1: three presses down from the
// default 1 give 0.7, two down from 0.1 stop at 0, and a stored 7 is used as 1 even before a
// press.
TEST(FrontEnd, VolumesStepWithinRangeAreStoredAndReachTheAudio) {
    struct Case {
        float stored;  // < 0: no key
        int presses;   // + up, - down
        float expected;
    };
    for (Case c : {Case{-1.f, 1, 1.f}, Case{-1.f, -3, 0.7f}, Case{0.1f, -2, 0.f}, Case{7.f, 0, 1.f}}) {
        FrontEnd f;
        // The scene is already loaded, but the menu is still inactive, so a value written here is
        // in time for its opening.
        if (c.stored >= 0.f) f.g.prefs->setFloat(SavedKeys::kSoundVolume, c.stored);
        f.openMenu();
        auto& volumes = f.g.component<VolumeSettings>("Menu");
        for (int i = 0; i < std::abs(c.presses); ++i) c.presses > 0 ? volumes.SoundUp() : volumes.SoundDown();
        EXPECT_FLOAT_EQ(volumes.soundVolume(), c.expected) << c.stored << " " << c.presses;
        EXPECT_FLOAT_EQ(f.g.services->audio().volume(), c.expected) << c.stored;
        // Without a press only the volume in use is checked: the row with 7 says nothing about
        // whether the store is corrected.
        if (c.presses != 0) {
            EXPECT_FLOAT_EQ(f.g.prefs->getFloat(SavedKeys::kSoundVolume, -1.f), c.expected);
        }
        // The label shows whole percents, 0.7 as "Sound 70%". Rounding keeps a float a hair under
        // a percent from losing it.
        EXPECT_EQ(f.g.component<Text>("Canvas/Settings/SoundText").text,
                  "Sound " + std::to_string(std::lround(c.expected * 100.f)) + "%");
    }
}

TEST(FrontEnd, TheGraphicsChoiceSurvivesARestart) {
    FrontEnd f;
    f.openMenu().LowQ();
    // A new run: the store opened again from its file, scene 0 loaded afresh.
    f.g.prefs = std::make_unique<PreferencesStore>(f.g.dataDir / PreferencesStore::kFileName);
    // Assigning the new store destroyed the old one, and the world is handed stores by raw
    // pointer, so the new one has to be registered before the load looks anything up.
    f.g.world->setService(f.g.prefs.get());
    f.g.load(GameWorld::fixture("FrontEnd.json"));
    f.openMenu();
    EXPECT_FALSE(f.pressable("Canvas/Settings/Low"));
    EXPECT_TRUE(f.pressable("Canvas/Settings/High"));
}

TEST(FrontEnd, FirstArrivalOpensTheMenuAfterTheTwelveSecondSplash) {
    // Neither flag is set, so the full splash runs. The waits add up to 11.9 s, where the menu
    // must still be closed, and then 12.1 s, where it must be open.
    FrontEnd f;
    f.g.frames(1);
    EXPECT_TRUE(f.active("Canvas/Disclaimer"));
    f.g.seconds(6.1);
    EXPECT_FALSE(f.active("Canvas/Disclaimer"));  // gone with the third fade, at 6 s
    f.g.seconds(5.8);
    EXPECT_FALSE(f.active("Menu"));
    EXPECT_TRUE(f.active("Splash"));
    f.g.seconds(0.2);
    EXPECT_TRUE(f.active("Menu"));
    EXPECT_TRUE(f.active("Canvas/MainMenu"));
    EXPECT_FALSE(f.active("Splash"));
    // By the time the menu stands open the banner has been asked for exactly once.
    EXPECT_EQ(AdsMaster::Instance->showBannerCount, 1);
    EXPECT_EQ(f.timeScale(), 1.f);
}

TEST(FrontEnd, ReturnFlagsLandOnTheirScreenAndOnlyTheLevelSelectionOffersRateUs) {
    struct Case {
        bool toMenu;
        double restingAfter;  // seconds from the load: 2 s of the splash, then the menu's own wait
        const char* screen;
        const char* other;
        bool rateUs;
    };
    for (Case c : {Case{true, 2 + 7, "Canvas/MainMenu", "Canvas/LevelSelection", false},
                   Case{false, 2 + 12, "Canvas/LevelSelection", "Canvas/MainMenu", true}}) {
        // With two unlocked levels the offer comes at every return to the level selection, so its
        // absence in the main menu row is due to the screen and not to a count.
        FrontEnd f(c.toMenu, !c.toMenu, 2);
        f.g.frames(1);
        EXPECT_TRUE(f.active("Canvas/Loading")) << c.screen;
        // Looks 0.2 s before the screen is due, at 8.8 s or 13.8 s; the 0.4 s further down then
        // reaches 0.2 s past it.
        f.g.seconds(c.restingAfter - 0.2);
        EXPECT_FALSE(f.active(c.screen));
        EXPECT_TRUE(f.active("Canvas/Loading")) << c.screen;
        f.g.seconds(0.4);
        EXPECT_TRUE(f.active(c.screen));
        EXPECT_FALSE(f.active(c.other)) << c.screen;
        EXPECT_FALSE(f.active("Canvas/Loading")) << c.screen;
        EXPECT_EQ(f.active("Canvas/RateUs"), c.rateUs) << c.screen;
        // The arrival uses the flags up. If one stayed set, the next load of the menu would be
        // taken for another return.
        EXPECT_FALSE(MainMenuController::isGPtoMM || MainMenuController::isGPtoLS) << c.screen;
    }
}

TEST(FrontEnd, LevelPressAsksForTheInterstitialAfterOneSecondAndLoadsAfterTwo) {
    FrontEnd f(false, false, 3);
    MainMenuController& menu = f.openMenu();
    f.g.frames(1);
    menu.LoadLevel(3);
    EXPECT_EQ(MainMenuController::currentLevel, 3);
    // The waits add up to 0.95 s, 1.05 s, 1.95 s and 2.05 s after the press, one check on each
    // side of the ad and of the load.
    f.g.seconds(0.95);
    EXPECT_EQ(AdsMaster::Instance->showInterstitiaCount, 0);
    f.g.seconds(0.1);
    EXPECT_EQ(AdsMaster::Instance->showInterstitiaCount, 1);
    EXPECT_TRUE(f.active("Canvas/Loading"));
    // The ad has been asked for, but no load may have begun: it has a second of its own to wait.
    EXPECT_EQ(menu.levelLoad(), nullptr);
    // Emptied so that a failure line found below can only come from this load.
    Log::clearCaptured();
    f.g.seconds(0.9);
    EXPECT_EQ(menu.levelLoad(), nullptr);
    EXPECT_FALSE(Log::contains("menu: level 3 did not load"));
    f.g.seconds(0.1);
    // The read runs on the loading thread: by now it is under way, or it has already failed (a level whose
    // scene is not built yet), whichever the thread managed first.
    const SceneLoadOperation* load = menu.levelLoad();
    // A load under way must be for build index 3. A null one passes only if the log shows that the
    // load was tried and failed.
    EXPECT_TRUE(load ? load->buildIndex() == 3 : Log::contains("menu: level 3 did not load"));
}

// A story level the project lists whose scene file is not made yet; once all are, a build index past the
// list (its load fails the same way, with the loader's error).
int levelThatCannotLoad(const GameWorld& g) {
    // Starts at 1 because index 0 is the menu's own scene. With three scenes listed and the file
    // of index 2 missing it returns 2; with all present it returns 3, one past the last index.
    for (int i = 1; i < static_cast<int>(g.project.scenes().size()); ++i)
        if (!std::filesystem::exists(std::filesystem::path(BC_ASSETS) / g.project.scenePath(i))) return i;
    return static_cast<int>(g.project.scenes().size());
}

TEST(FrontEnd, ALevelThatFailsToLoadReturnsToTheSelectionWithAMessage) {
    FrontEnd f(false, false, 10);
    MainMenuController& menu = f.openMenu();
    f.g.frames(1);
    // Without this the failure would arrive from the loading thread in a frame the test cannot
    // predict.
    f.g.loader->setWaitForReads(true);  // the read ends within the frame that asks for it
    const int level = levelThatCannotLoad(f.g);
    // Called directly, so the level needs no button, not even when the index lies past the
    // project's list.
    menu.LoadLevel(level);
    // Just past the two seconds before the load; as reads are waited for, the failure has been
    // dealt with by then.
    f.g.seconds(2.1);
    EXPECT_FALSE(f.active("Canvas/Loading"));
    EXPECT_TRUE(f.active("Canvas/LevelSelection"));
    EXPECT_TRUE(f.active("Canvas/LevelSelection/Message"));
    EXPECT_EQ(f.g.component<Text>("Canvas/LevelSelection/Message").text,
              "Level " + std::to_string(level) + " could not be loaded.");
    EXPECT_TRUE(Log::contains("level " + std::to_string(level) + " did not load"));
}

TEST(FrontEnd, HintsRunInOrderAndWrapThroughMinusOne) {
    FrontEnd f;
    f.g.frames(1);
    f.g.object("Canvas/Loading").setActive(true);
    auto& rotator = f.g.component<hintLoading>("Canvas/Loading/hints");
    Text& text = f.g.component<Text>("Canvas/Loading/HintText");
    rotator.startRoutine("ShowHints");
    const char* expected[] = {"first", "h1", "h2", "h2", "h0", "h1"};
    // The index chosen for the coming change: after the last hint it runs past the end, shows nothing,
    // goes to -1 and so starts again at 0.
    const int index[] = {1, 2, 3, 0, 1, 2};
    // Step n is checked about 3n seconds after the start. At step 3 the index 3 had no hint to
    // show, so h2 still stands while the index has already wrapped to 0; step 4 then shows h0.
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(text.text, expected[step]) << step;
        EXPECT_EQ(rotator.hintsIndex, index[step]) << step;
        f.g.seconds(3.0);
    }
    // The wrap goes on in the same routine; a restart that left the old one running would count 2
    // here.
    EXPECT_EQ(rotator.runningRoutines("ShowHints"), 1u);
}

TEST(FrontEnd, HintsChangeInRealTimeWhileTheGameStandsStill) {
    FrontEnd f;
    f.g.frames(1);
    f.g.object("Canvas/Loading").setActive(true);
    f.g.world->time().setTimeScale(0.f);
    f.g.component<hintLoading>("Canvas/Loading/hints").startRoutine("ShowHints");
    // One change is due after 3 s. It shows h1, not h0, because the placed text stands for the
    // first turn and the index begins at 1.
    f.g.seconds(3.1);
    EXPECT_EQ(f.g.component<Text>("Canvas/Loading/HintText").text, "h1");
}

TEST(FrontEnd, RandomHintsStayInRangeAndNoHintsChangeNothing) {
    FrontEnd f;
    f.g.frames(1);
    f.g.object("Canvas/Loading").setActive(true);
    auto& rotator = f.g.component<hintLoading>("Canvas/Loading/hints");
    Text& text = f.g.component<Text>("Canvas/Loading/HintText");
    // Set before the routine starts, so its very first choice of index is already a random one.
    rotator.isLinear = false;
    rotator.startRoutine("ShowHints");
    // The order cannot be predicted, so twelve changes are checked only for an index within the
    // three hints and a text from the list.
    for (int i = 0; i < 12; ++i) {
        f.g.seconds(3.0);
        EXPECT_TRUE(rotator.hintsIndex >= 0 && rotator.hintsIndex < 3) << rotator.hintsIndex;
        EXPECT_TRUE(text.text == "h0" || text.text == "h1" || text.text == "h2") << text.text;
    }
    // The list is emptied under the running routine, so its next three turns in 9 s meet no hints:
    // the text must stay and the index go back to 0.
    rotator.hints.clear();
    text.text = "kept";
    f.g.seconds(9.0);
    EXPECT_EQ(text.text, "kept");
    EXPECT_EQ(rotator.hintsIndex, 0);
}

TEST(FrontEnd, DoubleBackKeyOpensOneExitPanelAndNoResumesNormalTime) {
    for (KeyCode back : {KeyCode::Escape, KeyCode::GamepadBack}) {
        FrontEnd f;
        f.g.frames(1);
        SC_Manager& manager = *SC_Manager::SC_Instance;
        // A scale other than 1 shows that No sets normal time and does not bring back the scale
        // from before the panel.
        f.g.world->time().setTimeScale(0.5f);
        f.key(back);
        f.key(back);
        EXPECT_TRUE(manager.isExitCall);
        EXPECT_EQ(f.timeScale(), 0.f);
        EXPECT_TRUE(f.active("Canvas/Exit"));
        EXPECT_TRUE(f.g.component<UITween>("Canvas/Exit/Panel").isOpen()) << "a second toggle would close it";
        EXPECT_TRUE(f.pressable("Canvas/Exit/Panel/No"));
        manager.EP_NoEvent();
        // The button goes dead at once, while the panel takes about a second to close, so No
        // cannot be pressed twice in that time.
        EXPECT_FALSE(f.pressable("Canvas/Exit/Panel/No"));
        f.g.seconds(0.9);
        EXPECT_TRUE(f.active("Canvas/Exit"));
        f.g.seconds(0.2);
        EXPECT_FALSE(f.active("Canvas/Exit"));
        EXPECT_FALSE(manager.isExitCall);
        EXPECT_EQ(f.timeScale(), 1.f);
    }
}

TEST(FrontEnd, ExitPanelInALevelFreezesThePlayerAndHidesTheControlsUntilNo) {
    GameWorld g;
    g.load(GameWorld::fixture("HudLevel.json"));
    // The manager is added by hand to the level's scene, and the frame after it lets it start
    // before the key arrives.
    SC_Manager& manager = g.world->createObject("ExitAndRate").addComponent<SC_Manager>();
    g.frames(1);
    auto& hud = g.component<UIController>("UIController");
    auto& player = g.component<ThirdPersonController>("Player");
    // Puts the level into play first. The controls and the player must be running for the checks
    // below to show that the panel stops them.
    hud.ResumeGame();
    g.services->input().post(InputEvent::keyDown(KeyCode::Escape));
    g.frames(1);
    EXPECT_TRUE(manager.isExitCall);
    EXPECT_FALSE(hud.controls->activeSelf());
    // The player has a time scale of its own besides the world's, so both must stop and both must
    // come back.
    EXPECT_EQ(player.timeScale, 0.f);
    EXPECT_EQ(g.world->time().timeScale(), 0.f);
    manager.EP_NoEvent();
    g.seconds(1.1);
    EXPECT_TRUE(hud.controls->activeSelf());
    EXPECT_EQ(player.timeScale, 1.f);
    EXPECT_EQ(g.world->time().timeScale(), 1.f);
}

TEST(FrontEnd, TheMenuCameraSwaysAboutItsPlaceOncePerPeriodAndStandsStillWhenFrozen) {
    GameWorld g;
    GameObject& cam = g.world->createObject("MenuCamera");
    cam.transform().setLocalPosition({0.f, 7.f, -20.f});
    auto& drift = cam.addComponent<CameraDrift>();
    drift.period = 4.f;
    g.seconds(1.0);  // a quarter: the widest
    EXPECT_NEAR(cam.transform().localPosition().x, drift.offset.x, 0.05f);
    EXPECT_NEAR(cam.transform().localEulerAngles().y, drift.yawDegrees, 0.1f);
    // A second passes with game time frozen. Had the sway run on, the camera would have left its
    // widest point.
    g.world->time().setTimeScale(0.f);
    g.seconds(1.0);
    EXPECT_NEAR(cam.transform().localPosition().x, drift.offset.x, 0.05f);
    g.world->time().setTimeScale(1.f);
    // One second before the freeze and three after it make the full period of 4; the frozen second
    // does not count.
    g.seconds(3.0);  // the period's end: back where it started
    EXPECT_NEAR(cam.transform().localPosition().x, 0.f, 0.05f);
    EXPECT_NEAR(cam.transform().localPosition().z, -20.f, 0.05f);
}

TEST(FrontEnd, YesOnTheExitPanelQuits) {
    FrontEnd f;
    f.g.frames(1);
    // The device only records the wish to quit, so the test can go on and read it.
    SC_Manager::SC_Instance->EP_YesEvent();
    EXPECT_TRUE(f.g.device.quitRequested());
}

TEST(FrontEnd, RateUsComesAtEveryReturnWithTwoLevelsAndEveryFourthOtherwise) {
    struct Case {
        int unlocked;
        std::vector<bool> shown;
        std::vector<int> counts;
    };
    // With two levels unlocked the offer comes at each call and the count stays 0. With three the
    // count goes 1, 2, 3; the fourth call shows the panel and resets it to 0, so the fifth gives 1
    // again.
    for (const Case& c : {Case{2, {true, true, true, true}, {0, 0, 0, 0}},
                          Case{3, {false, false, false, true, false}, {1, 2, 3, 0, 1}}}) {
        FrontEnd f(false, false, c.unlocked);
        f.g.frames(1);
        SC_Manager& manager = *SC_Manager::SC_Instance;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            manager.RateUsPanelEvent();
            EXPECT_EQ(f.active("Canvas/RateUs"), c.shown[i]) << c.unlocked << " return " << i;
            EXPECT_EQ(f.g.prefs->getInt(SavedKeys::kPlayedLevelsCount, 0), c.counts[i]) << c.unlocked << " " << i;
            // Only an open panel is dismissed; the wait after it runs either way and covers the
            // second or so it takes to close.
            if (c.shown[i]) manager.RPU_NotNow();
            f.g.seconds(1.1);
            EXPECT_FALSE(f.active("Canvas/RateUs"));
        }
    }
}

TEST(FrontEnd, AfterRatingTheOfferNeverComesBack) {
    // Two unlocked levels would bring the offer at every call, so only the stored answer can
    // explain its absence at the end.
    FrontEnd f(false, false, 2);
    f.g.frames(1);
    SC_Manager& manager = *SC_Manager::SC_Instance;
    manager.RateUsPanelEvent();
    manager.RPU_RateUS();
    // The fallback of -1 makes sure that a 0 was really written and the key is not just missing.
    EXPECT_EQ(f.g.prefs->getInt(SavedKeys::kIsShowRateUs, -1), 0);
    EXPECT_TRUE(Log::contains("market://details?id=com.bladecity.game"));
    f.g.seconds(1.1);
    // After the panel has closed its button is pressable again, so the closing left nothing
    // disabled.
    EXPECT_TRUE(f.pressable("Canvas/RateUs/Panel/Rate"));
    manager.RateUsPanelEvent();
    EXPECT_FALSE(f.active("Canvas/RateUs"));
}

}  // namespace
}  // namespace bc::test
