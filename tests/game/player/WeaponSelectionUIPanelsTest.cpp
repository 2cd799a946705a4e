/*
 * Checks how the two panels of the selection UI slide, with no player or level manager present. A
 * test asks for a movement, runs a counted number of frames or waits until everything has settled,
 * and compares the corner offsets, the arrow's angle, the tabs and the open flags with the
 * expected layout. Both panels take part in each movement, so the tests also cover requests that
 * arrive during one, time standing still, a movement cut short and a manager that has no panels at
 * all.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/PlayerWeaponButtonManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

using WT = PlayerWeaponObject::WeaponType;
using HH = WS_InventoryItem::HandToHandType;

constexpr float kFrame = 1.f / 60.f;
constexpr float kLerp =
    10 * kFrame;                 // a movement of ten frames: half-way after five (the fixture's tabs too)
constexpr double kSettle = 1.0;  // long enough for any two movements to end

enum class Request { MeleeRanged, Throwable };

// The offsets of the lower-left and upper-right corners. A plain slide changes both by the same
// amount, while a change in only one of them resizes the panel.
struct Corners {
    glm::vec2 min, max;
};

// The panels of the selection UI, with no player and no level manager.
struct Panels {
    Panels() {
        g.load(GameWorld::fixture("SelectionUiPanels.json"));
        g.frames(1);
    }
    PlayerWeaponButtonManager& ui() { return g.component<PlayerWeaponButtonManager>("WeaponSelection"); }
    RectTransform& rt(const std::string& path) { return g.component<RectTransform>(path); }
    RectTransform& meleeRanged() { return rt("Panels/MeleeRanged"); }
    RectTransform& throwable() { return rt("Panels/Throwable"); }
    glm::vec3 arrow(const std::string& panel) { return rt(panel + "/Arrow").transform().localEulerAngles(); }
    Button& tab(const std::string& panel) { return g.component<Button>(panel + "/Tab"); }
    // lerp is the length of one movement in seconds. The call toggles: the same request opens a
    // closed panel and closes an open one.
    void request(Request r, float lerp = kLerp) {
        if (r == Request::MeleeRanged)
            ui().WS_OpenClose_MeleeRanged(lerp);
        else
            ui().WS_OpenClose_Throwable(lerp);
    }
    void settle() { g.seconds(kSettle); }

    GameWorld g;
};

// The shorter way round the circle, because an angle of 0 may be read back as nearly 360: for
// 359.9995 and 0 the difference is 359.9995 and the result 0.0005.
float angleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

void expectCorners(const RectTransform& r, const Corners& want, const std::string& what) {
    EXPECT_NEAR(r.offsetMin.x, want.min.x, 1e-3f) << what << " lower-left x";
    EXPECT_NEAR(r.offsetMin.y, want.min.y, 1e-3f) << what << " lower-left y";
    EXPECT_NEAR(r.offsetMax.x, want.max.x, 1e-3f) << what << " upper-right x";
    EXPECT_NEAR(r.offsetMax.y, want.max.y, 1e-3f) << what << " upper-right y";
}

// The three layouts, as the selection UI's design gives them.
const Corners kMrClosed{{0, 50}, {0, 0}};
const Corners kTClosed{{0, 0}, {0, -50}};
// Opening moves the panel 350 to the left and brings its lower edge from 50 down to 0. The
// throwable panel drops by 50 as a whole to make room.
const Corners kMrOpen{{-350, 0}, {-350, 0}};
const Corners kTPushedDown{{0, -50}, {0, -100}};
const Corners kTOpen{{-350, 0}, {-350, 0}};
// The counterpart for an open throwable panel: the melee/ranged panel rises by 50, from 50 and 0
// to 100 and 50.
const Corners kMrPushedUp{{0, 100}, {0, 50}};

struct EndCase {
    std::string name;
    std::vector<Request> requests;  // each one left to finish before the next
    bool mrOpen, tOpen;
    Corners mr, t;
    float mrArrow, tArrow;
};

TEST(WeaponSelectionPanels, EveryMovementEndsOnItsLayout) {
    const Request M = Request::MeleeRanged, T = Request::Throwable;
    // Asking twice for the same panel ends where it began. Asking for the other one must end on
    // the same layout as asking for that one alone, with nothing left over from the panel that was
    // open first.
    const std::vector<EndCase> cases = {
        {"melee/ranged opens", {M}, true, false, kMrOpen, kTPushedDown, 180, 0},
        {"melee/ranged closes again", {M, M}, false, false, kMrClosed, kTClosed, 0, 0},
        {"throwable opens", {T}, false, true, kMrPushedUp, kTOpen, 0, 180},
        {"throwable closes again", {T, T}, false, false, kMrClosed, kTClosed, 0, 0},
        {"throwable asked for while melee/ranged is open", {M, T}, false, true, kMrPushedUp, kTOpen, 0, 180},
        {"melee/ranged asked for while throwable is open",
         {T, M},
         true,
         false,
         kMrOpen,
         kTPushedDown,
         180,
         0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since the toggles depend on the open flags a previous case
        // would leave behind.
        Panels p;
        for (Request r : c.requests) {
            p.request(r);
            p.settle();
        }
        EXPECT_EQ(p.ui().meleeRangedOpen(), c.mrOpen);
        EXPECT_EQ(p.ui().throwableOpen(), c.tOpen);
        expectCorners(p.meleeRanged(), c.mr, "melee/ranged panel");
        expectCorners(p.throwable(), c.t, "throwable panel");
        EXPECT_LT(angleGap(p.arrow("Panels/MeleeRanged").z, c.mrArrow), 1e-3f);
        EXPECT_LT(angleGap(p.arrow("Panels/Throwable").z, c.tArrow), 1e-3f);
        // Movements of the melee/ranged panel lock the tabs, so each case checks that they were
        // given back.
        EXPECT_TRUE(p.tab("Panels/MeleeRanged").interactable);
        EXPECT_TRUE(p.tab("Panels/Throwable").interactable);
    }
}

// The fixture's arrow starts tilted by 10 and 20 degrees about x and y. The tilt is kept while the
// arrow turns and must be gone at the end.
TEST(WeaponSelectionPanels, AMovementEndsWithTheArrowTurnedAboutZAlone) {
    Panels p;
    p.request(Request::MeleeRanged);
    p.settle();
    const glm::vec3 e = p.arrow("Panels/MeleeRanged");
    EXPECT_LT(angleGap(e.x, 0.f), 1e-3f);
    EXPECT_LT(angleGap(e.y, 0.f), 1e-3f);
    EXPECT_LT(angleGap(e.z, 180.f), 1e-3f);
}

struct MidCase {
    std::string name;
    std::vector<Request> before;  // finished before the movement looked at
    Request request;
    Corners mr, t;
    std::string arrowOf;
    glm::vec2 arrowTilt;  // the arrow's x and y angles, kept while it turns
    // True for the melee/ranged panel's movements only; the throwable panel leaves the tabs
    // pressable while it moves.
    bool tabsLocked;
};

TEST(WeaponSelectionPanels, HalfWayThroughAMovementEveryCornerIsHalfWay) {
    const Request M = Request::MeleeRanged, T = Request::Throwable;
    // Midpoints of the closed and open layouts: x between 0 and -350 is -175, and a lower edge
    // between 50 and 0 is 25. Opening and closing pass through the same points, so they share
    // these values.
    const Corners mrHalf{{-175, 25}, {-175, 0}}, tDownHalf{{0, -25}, {0, -75}};
    const Corners tHalf{{-175, 0}, {-175, -25}}, mrUpHalf{{0, 75}, {0, 25}};
    // The closing rows expect no tilt because the opening before them has already left the arrow
    // turned about z alone.
    const std::vector<MidCase> cases = {
        {"melee/ranged opening", {}, M, mrHalf, tDownHalf, "Panels/MeleeRanged", {10, 20}, true},
        {"melee/ranged closing", {M}, M, mrHalf, tDownHalf, "Panels/MeleeRanged", {0, 0}, true},
        {"throwable opening", {}, T, mrUpHalf, tHalf, "Panels/Throwable", {10, 20}, false},
        {"throwable closing", {T}, T, mrUpHalf, tHalf, "Panels/Throwable", {0, 0}, false},
    };
    for (const MidCase& c : cases) {
        SCOPED_TRACE(c.name);
        Panels p;
        for (Request r : c.before) {
            p.request(r);
            p.settle();
        }
        const bool wasOpen = p.ui().meleeRangedOpen() || p.ui().throwableOpen();
        p.request(c.request);
        p.g.frames(5);
        expectCorners(p.meleeRanged(), c.mr, "melee/ranged panel");
        expectCorners(p.throwable(), c.t, "throwable panel");
        const glm::vec3 e = p.arrow(c.arrowOf);
        EXPECT_NEAR(e.x, c.arrowTilt.x, 1e-2f);
        EXPECT_NEAR(e.y, c.arrowTilt.y, 1e-2f);
        // Half of the 180 degree turn, in either direction.
        EXPECT_NEAR(e.z, 90.f, 1e-2f);
        EXPECT_EQ(p.tab("Panels/MeleeRanged").interactable, !c.tabsLocked);
        EXPECT_EQ(p.tab("Panels/Throwable").interactable, !c.tabsLocked);
        // The open flag changes only when the movement ends.
        EXPECT_EQ(p.ui().meleeRangedOpen() || p.ui().throwableOpen(), wasOpen);
    }
}

TEST(WeaponSelectionPanels, ATabPressedWhileTheMeleeRangedPanelMovesDoesNothing) {
    Panels p;
    p.request(Request::MeleeRanged);
    // Three of ten frames in, so the tabs are still locked when they are clicked.
    p.g.frames(3);
    auto* ui = p.g.world->service<UiSystem>();
    ASSERT_NE(ui, nullptr);
    ui->click(p.tab("Panels/MeleeRanged").gameObject());
    ui->click(p.tab("Panels/Throwable").gameObject());
    p.settle();
    // A click that got through would have toggled this panel shut again or brought the other one
    // up.
    EXPECT_TRUE(p.ui().meleeRangedOpen());
    EXPECT_FALSE(p.ui().throwableOpen());
    expectCorners(p.meleeRanged(), kMrOpen, "melee/ranged panel");
}

TEST(WeaponSelectionPanels, SwitchingPanelsClosesTheOpenOneThenOpensTheOther) {
    Panels p;
    p.request(Request::MeleeRanged);
    p.settle();
    p.request(Request::Throwable);
    p.g.frames(5);  // the first movement: the melee/ranged panel closes, and locks the tabs meanwhile
    expectCorners(p.meleeRanged(), {{-175, 25}, {-175, 0}}, "closing melee/ranged panel");
    expectCorners(p.throwable(), {{0, -25}, {0, -75}}, "throwable panel coming back up");
    EXPECT_FALSE(p.tab("Panels/Throwable").interactable);
    EXPECT_TRUE(p.ui().meleeRangedOpen());
    // Fifteen frames in all: closing took about ten, so the opening is roughly half done. The
    // checks below use ranges because the exact position depends on the frame in which one
    // movement hands over to the other.
    p.g.frames(10);  // one movement's time later, the second: the throwable panel opens, pushing it up
    EXPECT_FALSE(p.ui().meleeRangedOpen());
    // Neither flag is set here: the first was cleared when its panel finished closing, and the
    // second waits until the opening ends.
    EXPECT_FALSE(p.ui().throwableOpen());
    EXPECT_FLOAT_EQ(p.meleeRanged().offsetMin.x, 0.f);
    EXPECT_GT(p.meleeRanged().offsetMin.y, 50.f);
    EXPECT_LT(p.meleeRanged().offsetMin.y, 100.f);
    EXPECT_LT(p.throwable().offsetMin.x, 0.f);
    EXPECT_GT(p.throwable().offsetMin.x, -350.f);
    // The lock ended with the melee/ranged panel's own movement; the one now running does not lock
    // the tabs.
    EXPECT_TRUE(p.tab("Panels/Throwable").interactable);
    p.settle();
    EXPECT_TRUE(p.ui().throwableOpen());
    expectCorners(p.throwable(), kTOpen, "throwable panel");
    expectCorners(p.meleeRanged(), kMrPushedUp, "melee/ranged panel");
}

TEST(WeaponSelectionPanels, ARequestWhileTheOtherPanelMovesWaitsForThatMovement) {
    // The throwable panel's movement leaves the tabs pressable: a press on the other tab then must not
    // start a second movement over the first, which could leave both panels marked open for good.
    Panels p;
    p.request(Request::Throwable);
    p.g.frames(5);
    p.g.world->service<UiSystem>()->click(p.tab("Panels/MeleeRanged").gameObject());
    bool bothOpen = false;
    // Sampled after each frame, since a moment with both flags set could be over before the final
    // checks. Sixty frames leave room for the three movements of about ten frames: throwable
    // opens, throwable closes, melee/ranged opens.
    for (int i = 0; i < 60; ++i) {
        p.g.frames(1);
        bothOpen = bothOpen || (p.ui().meleeRangedOpen() && p.ui().throwableOpen());
    }
    EXPECT_FALSE(bothOpen);
    EXPECT_TRUE(p.ui().meleeRangedOpen());
    EXPECT_FALSE(p.ui().throwableOpen());
    expectCorners(p.meleeRanged(), kMrOpen, "melee/ranged panel");
    expectCorners(p.throwable(), kTPushedDown, "throwable panel");
}

TEST(WeaponSelectionPanels, APanelNeverMovesWhileGameTimeStandsStill) {
    Panels p;
    p.g.world->time().setTimeScale(0.f);
    p.g.frames(1);
    p.request(Request::MeleeRanged);
    // Many times the length of the movement, yet the panel must not leave its closed corners while
    // the time scale is 0.
    p.g.seconds(2.0);
    expectCorners(p.meleeRanged(), kMrClosed, "melee/ranged panel");
    EXPECT_FALSE(p.ui().meleeRangedOpen());
    p.g.world->time().setTimeScale(1.f);
    // The request was held and not dropped: once time runs again, the panel opens without a second
    // call.
    p.settle();
    EXPECT_TRUE(p.ui().meleeRangedOpen());
}

struct MarkCase {
    std::string name;
    WT type;
    HH hands;
    const char* moves;  // the panel whose mark follows the button; null: neither
};

TEST(WeaponSelectionPanels, TheMarkOfTheWeaponsPanelFollowsTheButton) {
    // The weapon type picks the panel, except for bare hands, which exist in both: there the hand
    // type decides, and None moves neither mark.
    const std::vector<MarkCase> cases = {
        {"melee weapon", WT::MeleeWeapon, HH::None, "Panels/MeleeRanged"},
        {"gun", WT::RangedWeapon, HH::None, "Panels/MeleeRanged"},
        {"bare hands of the melee/ranged panel", WT::HandToHand, HH::HH_MeleeRanged, "Panels/MeleeRanged"},
        {"throwable", WT::ThrowableWeapon, HH::None, "Panels/Throwable"},
        {"bare hands of the throwable panel", WT::HandToHand, HH::HH_Throwable, "Panels/Throwable"},
        {"bare hands of no panel", WT::HandToHand, HH::None, nullptr},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Panels p;
        RectTransform& button = p.rt("Panels/MeleeRanged/Content/Item");  // local x 128
        p.ui().SetSelectionUI(c.type, c.hands, &button, false);
        for (const char* panel : {"Panels/MeleeRanged", "Panels/Throwable"}) {
            const glm::vec3 at = p.rt(std::string(panel) + "/Content/Mark").transform().localPosition();
            // Only x is taken from the button. The mark starts at 46, 7, 3 and ends at 128, 7, 3,
            // so its own height and depth are kept.
            const bool moved = c.moves && std::string(c.moves) == panel;
            EXPECT_FLOAT_EQ(at.x, moved ? 128.f : 46.f) << panel;
            EXPECT_FLOAT_EQ(at.y, 7.f) << panel;
            EXPECT_FLOAT_EQ(at.z, 3.f) << panel;
        }
        p.settle();
        EXPECT_FALSE(p.ui().meleeRangedOpen());  // not pressed: no panel moves
        EXPECT_FALSE(p.ui().throwableOpen());
    }
}

TEST(WeaponSelectionPanels, PressingAnItemInTheOpenPanelClosesItInAFifthOfASecond) {
    for (bool meleeRanged : {true, false}) {
        SCOPED_TRACE(meleeRanged ? "melee/ranged" : "throwable");
        Panels p;
        const std::string panel = meleeRanged ? "Panels/MeleeRanged" : "Panels/Throwable";
        p.request(meleeRanged ? Request::MeleeRanged : Request::Throwable);
        p.settle();
        RectTransform& item = p.rt(panel + "/Content/Item");
        // The last argument says the item was pressed, which closes the panel in addition to
        // moving the mark.
        p.ui().SetSelectionUI(meleeRanged ? WT::RangedWeapon : WT::ThrowableWeapon, HH::None, &item, true);
        EXPECT_FLOAT_EQ(p.rt(panel + "/Content/Mark").transform().localPosition().x,
                        item.transform().localPosition().x);
        // One frame short of the end the flag must still say open; two frames later the panel must
        // be closed. This pins the time to 0.2 s, whatever kLerp is.
        p.g.frames(11);  // 0.2 s is twelve frames
        EXPECT_TRUE(meleeRanged ? p.ui().meleeRangedOpen() : p.ui().throwableOpen());
        p.g.frames(2);
        EXPECT_FALSE(p.ui().meleeRangedOpen());
        EXPECT_FALSE(p.ui().throwableOpen());
        expectCorners(p.meleeRanged(), kMrClosed, "melee/ranged panel");
        expectCorners(p.throwable(), kTClosed, "throwable panel");
    }
}

TEST(WeaponSelectionPanels, AMovementCutShortGivesTheTabsBack) {
    Panels p;
    p.request(Request::MeleeRanged);
    p.g.frames(3);
    ASSERT_FALSE(p.tab("Panels/MeleeRanged").interactable);
    // The routine that would unlock the tabs at its end is gone after this, so switching off has
    // to unlock them or they would stay dead.
    p.g.object("WeaponSelection").setActive(false);  // its routines stop with it
    EXPECT_TRUE(p.tab("Panels/MeleeRanged").interactable);
    EXPECT_TRUE(p.tab("Panels/Throwable").interactable);
    // The flag is set at the end of a movement, and this one never got there.
    EXPECT_FALSE(p.ui().meleeRangedOpen());
}

// A manager on a lone object, with none of its references set. The calls pass if they return
// without touching a missing button, ring, panel or player.
TEST(WeaponSelectionMissingReferences, EveryOperationSkipsWhatIsNotThere) {
    GameWorld g;
    GameObject& o = g.world->createObject("WeaponSelection");
    PlayerWeaponButtonManager& ui = o.addComponent<PlayerWeaponButtonManager>();
    EXPECT_EQ(PlayerWeaponButtonManager::PWBM_Instance.get(), &ui);
    EXPECT_EQ(ui.levelManager(), nullptr);
    EXPECT_EQ(ui.playerScript(), nullptr);
    g.frames(1);
    ui.DisableAllButtons();
    ui.SetButtonInteractibility(false);
    ui.Instantiate_RWAmmoSlots(6, 4);
    ui.Instantiate_TWAmmoSlots(6, 4);
    ui.Deplete_RWAmmoSlot(6, 3);
    ui.Deplete_TWAmmoSlot(6, 3);
    ui.OnInventoryItemPressed(1, WT::MeleeWeapon, HH::None);
    // Without panels the toggles still keep their state, so the buttons that come later agree with it.
    ui.WS_OpenClose_MeleeRanged(kLerp);
    g.seconds(kSettle);
    EXPECT_TRUE(ui.meleeRangedOpen());
    // Marked as pressed but with a null button: placing the mark is skipped, and the open state
    // must still be toggled back.
    ui.SetSelectionUI(WT::RangedWeapon, HH::None, nullptr,
                      true);  // no button to mark: the panel still closes
    g.seconds(kSettle);
    EXPECT_FALSE(ui.meleeRangedOpen());
    // The one object is the manager's own, so neither ring call created a slot.
    EXPECT_EQ(g.world->objectCount(), 1u);  // no ring slot was made from nothing
}

}  // namespace
}  // namespace bc::test
