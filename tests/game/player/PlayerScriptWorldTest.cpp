/*
 * Runs the player controller in a small loaded level and checks how it answers the world: water, a
 * blocked area, a crate, point triggers, damage, and being switched off and on. Each test builds
 * its own PlayerLevel, moves the player or calls the button methods directly, lets game time run,
 * then reads the player, its animator, the HUD and the game manager. Timed effects are probed just
 * before and just after they are due, so the waits belong to the checks. Weapon panel state is
 * read through the static PWBM_Instance handle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Bomb.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/player/PlayerScriptRig.h"

namespace bc::test {
namespace {

constexpr glm::vec3 kOnLand{0.f, 0.f, 0.f};  // feet on the ground: the contact begins at once
// x = 30 is where the fixture puts the pool tagged "Water".
constexpr glm::vec3 kInPool{30.f, 0.f, 0.f};

float swimBlend(PlayerLevel& level) {
    return level.anim().getFloat("Swim");
}

// A missing UI or button also reads as false, so a test should see true once before it relies on a
// false.
bool weaponButtonsLive() {
    const PlayerWeaponButtonManager* ui = PlayerWeaponButtonManager::PWBM_Instance.get();
    return ui && ui->WeaponSwitcherButton && ui->WeaponSwitcherButton->interactable;
}

TEST(PlayerScriptWorld, SwimmingBlendsUpInTheWaterAndDownOnLand) {
    PlayerLevel level;
    // Crouching and walk-only are switched on first so that the water has something to undo.
    level.body().Crouch(true);
    level.body().SetWalkOnly(true);
    ASSERT_TRUE(weaponButtonsLive());
    level.teleport(kInPool);
    level.g.seconds(0.5);
    EXPECT_FLOAT_EQ(swimBlend(level), 1.f);
    EXPECT_FLOAT_EQ(level.ps().swimValue(), 1.f);
    EXPECT_FALSE(level.body().isCrouching) << "the water stands the player up";
    EXPECT_FALSE(level.body().walkOnly);
    EXPECT_FALSE(weaponButtonsLive()) << "no weapon changes in the water";
    // Swimming plays on animator layer 1, not on the base layer 0.
    EXPECT_TRUE(level.anim().currentState(1).isName("Swim"));

    level.teleport(kOnLand);
    level.g.seconds(0.5);
    EXPECT_FLOAT_EQ(swimBlend(level), 0.f);
    EXPECT_EQ(level.ps().swimValue(), 0.f) << "exactly 0 on land: melee attacks test it";
    EXPECT_TRUE(weaponButtonsLive());
}

// The blend must reverse from its present value, without a jump to either end. In the first case
// it starts at 0 on land, climbs for five frames in the pool, then has to sink back to 0 from
// there; the second case is the mirror image, starting from a full 1.
TEST(PlayerScriptWorld, ASwimChangeInterruptedTurnsBackFromWhereItWas) {
    struct Case {
        const char* name;
        glm::vec3 first, then;
        float settled;  // where the blend stands in the end
    };
    const Case cases[] = {
        {"out of the water while rising", kInPool, kOnLand, 0.f},
        {"back into the water while falling", kOnLand, kInPool, 1.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerLevel level;
        if (k.settled == 1.f) {  // start swimming, so that the first move is a way out
            level.teleport(kInPool);
            level.g.seconds(0.5);
        }
        level.teleport(k.first);
        level.g.frames(5);
        const float turned = swimBlend(level);
        // Proves that the turn really comes midway; a blend already at 0 or 1 would make the rest
        // of the test empty.
        ASSERT_GT(turned, 0.05f);
        ASSERT_LT(turned, 0.95f);
        level.teleport(k.then);
        std::vector<float> after;
        for (int i = 0; i < 20; ++i) {
            level.g.frames(1);
            after.push_back(swimBlend(level));
        }
        const bool rising = k.settled == 1.f;
        for (const float v : after)
            EXPECT_TRUE(rising ? v >= turned - 1e-6f : v <= turned + 1e-6f) << v << " from " << turned;
        // The comparison is strict, so equal neighbours still count as sorted. That matters
        // because the blend rests at 0 or 1 for the last of the 20 frames.
        EXPECT_TRUE(std::is_sorted(after.begin(), after.end(),
                                   [&](float a, float b) { return rising ? a < b : a > b; }));
        EXPECT_EQ(after.back(), k.settled);
        // Both swim routines must have ended; one left running could go on pulling the blend the
        // other way.
        EXPECT_EQ(level.ps().runningRoutines("SetSwimTo0") + level.ps().runningRoutines("SetSwimTo1"), 0u);
    }
}

TEST(PlayerScriptWorld, ABlockedAreaShowsItsNameAndLeavingClearsIt) {
    PlayerLevel level;
    GameObject& panel = *level.hud().blockedAreaText;
    // Hidden beforehand, so that seeing it active later can only come from the contact with the
    // wall.
    panel.setActive(false);
    level.hold(0.f, 1.f);  // into the wall 3 m ahead
    level.g.seconds(2.0);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.getComponent<Text>()->text, "Road closed: turn back");
    level.hold(0.f, -1.f);
    level.g.seconds(1.0);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(panel.getComponent<Text>()->text, "");
}

// The crate offered by the interaction zone, as its trigger would offer it.
GameObject& offerCrate(PlayerLevel& level) {
    GameObject& crate = level.g.object("D_Crate");
    // Both fields are needed for an offer: the type says that picking is allowed, the target says
    // what to pick. They stay set until a test changes them, so the same crate can be picked up
    // again after it is put down.
    level.zone().interactionType = SpecialAttackZoneScript::InteractionType::allowPick;
    level.zone().currentTarget_Dynamic = &crate;
    return crate;
}

TEST(PlayerScriptWorld, TheActionButtonPicksACrateUpAndPutsItDown) {
    PlayerLevel level;
    GameObject& crate = offerCrate(level);
    PlayerScript& ps = level.ps();
    ps.DynamicActionButton();
    EXPECT_TRUE(ps.inDynamicAction);
    EXPECT_EQ(crate.transform().parent(), &level.player().transform());
    const glm::vec3 held = crate.transform().localPosition();
    // Position and angle are local to the player, the crate's new parent, so they hold wherever
    // the player stands.
    EXPECT_NEAR(held.x, 0.042f, 1e-5f);
    EXPECT_NEAR(held.y, 1.369f, 1e-5f);
    EXPECT_NEAR(held.z, 0.2f, 1e-5f);
    // Angles are read from 0 to 360, so 348 is a tilt of -12 degrees.
    EXPECT_NEAR(crate.transform().localEulerAngles().x, 348.f, 0.01f);
    // While carried, the crate follows its parent: a kinematic body is not moved by forces, and
    // with its collider off it cannot bump into the player. Putting it down has to undo both.
    EXPECT_TRUE(crate.getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(crate.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(level.anim().getBool("InDynamicAction"));
    EXPECT_FLOAT_EQ(level.anim().getFloat("PickCrate"), 1.f);
    EXPECT_TRUE(level.body().walkOnly);

    level.g.seconds(0.3);
    // Taken in world space just before the release, since the local position changes meaning once
    // the parent is gone.
    const glm::vec3 where = crate.transform().position();
    ps.DynamicActionButton();
    EXPECT_FALSE(ps.inDynamicAction);
    EXPECT_EQ(crate.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(crate.transform().position(), where), 0.f, 1e-4f) << "it stays where it was";
    EXPECT_FALSE(crate.getComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(crate.getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(level.anim().getBool("InDynamicAction"));
    EXPECT_FLOAT_EQ(level.anim().getFloat("PickCrate"), 0.f);
    EXPECT_FALSE(level.body().walkOnly);
}

// The crouch check guards only the picking up. The same button puts down whatever is carried, so a
// player who crouches with a crate is not stuck with it.
TEST(PlayerScriptWorld, CrouchingKeepsTheHandsOffACrateButNotOffOneCarried) {
    PlayerLevel level;
    GameObject& crate = offerCrate(level);
    PlayerScript& ps = level.ps();
    level.body().Crouch(true);
    ps.DynamicActionButton();
    EXPECT_FALSE(ps.inDynamicAction);
    EXPECT_EQ(crate.transform().parent(), nullptr);

    level.body().Crouch(false);
    ps.DynamicActionButton();
    ASSERT_TRUE(ps.inDynamicAction);
    level.body().Crouch(true);
    ps.DynamicActionButton();
    EXPECT_FALSE(ps.inDynamicAction) << "a carried crate goes down even when crouching";

    level.zone().interactionType = SpecialAttackZoneScript::InteractionType::None;
    ps.DynamicActionButton();
    EXPECT_FALSE(ps.inDynamicAction) << "nothing offered, nothing picked";
}

TEST(PlayerScriptWorld, ACarriedCrateThatWentAwayStillFreesTheHands) {
    PlayerLevel level;
    GameObject& crate = offerCrate(level);
    level.ps().DynamicActionButton();
    // The crate is destroyed at once while the player still holds it, so the second press has to
    // end the carrying without a crate to release.
    level.g.world->destroyImmediate(crate);
    level.ps().DynamicActionButton();
    EXPECT_FALSE(level.ps().inDynamicAction);
    EXPECT_FALSE(level.body().walkOnly);
}

bool meleeRangedOpen() {
    const PlayerWeaponButtonManager* ui = PlayerWeaponButtonManager::PWBM_Instance.get();
    return ui && ui->meleeRangedOpen();
}

// The flag `pressed` is spent by whichever comes first, the crate or the bomb button. Here the
// crate spends it: the panel is open at 0.45 s and shut again by 0.95 s. A later pick-up and a
// bomb press must then leave the panel shut.
TEST(PlayerScriptWorld, ThePressedOneShotFiresOnTheFirstPickUpOnly) {
    PlayerLevel level;
    level.g.seconds(1.0);  // the inventory panels are built
    offerCrate(level);
    PlayerScript& ps = level.ps();
    ps.pressed = true;
    ps.DynamicActionButton();
    EXPECT_FALSE(ps.pressed);
    level.g.seconds(0.45);
    EXPECT_TRUE(meleeRangedOpen()) << "bare hands pressed in the panel: it toggles";
    level.g.seconds(0.5);
    EXPECT_FALSE(meleeRangedOpen()) << "and half a second on, toggles back";
    EXPECT_EQ(ps.CurrentEquippedWeapon, 0);

    // The zone still offers the crate, so two presses put it down and make a second full pick-up,
    // now with `pressed` false.
    ps.DynamicActionButton();  // down
    ps.DynamicActionButton();  // up again
    level.g.seconds(0.45);
    EXPECT_FALSE(meleeRangedOpen());
    level.hud().Btn_Bomb_Down();
    level.hud().Btn_Bomb_Up();
    level.g.seconds(0.45);
    EXPECT_FALSE(meleeRangedOpen()) << "the bomb button finds it used";
}

// The reverse order of the test above: the bomb button spends the flag, so the crate picked up
// afterwards finds nothing left.
TEST(PlayerScriptWorld, TheBombButtonCanUseTheOneShotFirst) {
    PlayerLevel level;
    level.g.seconds(1.0);
    PlayerScript& ps = level.ps();
    ps.pressed = true;
    level.hud().Btn_Bomb_Down();
    EXPECT_TRUE(Bomb::isTriggered);
    level.hud().Btn_Bomb_Up();
    EXPECT_FALSE(ps.pressed);
    level.g.seconds(0.45);
    EXPECT_TRUE(meleeRangedOpen());
    level.g.seconds(0.5);
    EXPECT_FALSE(meleeRangedOpen());
    offerCrate(level);
    ps.DynamicActionButton();
    level.g.seconds(0.45);
    EXPECT_FALSE(meleeRangedOpen()) << "the crate finds it used";
}

TEST(PlayerScriptWorld, TheBombButtonsPanelFoldIsTheHudsOwn) {
    // The player may leave (into a car) within the half second: the HUD still folds the panel back.
    PlayerLevel level;
    level.g.seconds(1.0);
    level.ps().pressed = true;
    level.hud().Btn_Bomb_Down();
    // The player goes inactive after the press but before the panel opens, so both the opening and
    // the folding back have to run without it.
    level.player().setActive(false);
    level.g.seconds(0.45);
    EXPECT_TRUE(meleeRangedOpen());
    level.g.seconds(0.5);
    EXPECT_FALSE(meleeRangedOpen());
}

TEST(PlayerScriptWorld, PointTriggersSetAndClearTheLevelsCurrentArea) {
    PlayerLevel level;
    const auto point = [&](const char* name, float x, bool withUI) -> PointTriggerProbe& {
        // The object is built inactive and switched on last, so the trigger cannot meet the player
        // before its size, its trigger flag and its PointUI are in place.
        GameObject& o = level.still(name, {x, 1.f, -10.f});
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.size = {2.f, 2.f, 2.f};
        box.isTrigger = true;
        PointTriggerProbe& p = o.addComponent<PointTriggerProbe>();
        if (withUI) p.PointUI = &level.hud().gameObject();
        o.setActive(true);
        return p;
    };
    // The boxes are 2 m wide and their centres 10 m apart, so the player is never inside two at
    // once.
    PointTriggerProbe& a = point("PointA", 0.f, true);
    point("Plain", 10.f, false);
    PointTriggerProbe& b = point("PointB", -10.f, true);
    GameManager& gm = level.gm();

    level.teleport({10.f, 0.02f, -10.f});
    level.g.frames(3);
    EXPECT_FALSE(gm.currentAreaOfBreak) << "a trigger without a point UI is no point";
    level.teleport({0.f, 0.02f, -10.f});
    level.g.frames(3);
    EXPECT_EQ(gm.currentAreaOfBreak.get(), &a);
    // A jump straight from A to B: leaving A must not wipe out the area that entering B sets.
    level.teleport({-10.f, 0.02f, -10.f});
    level.g.frames(3);
    EXPECT_EQ(gm.currentAreaOfBreak.get(), &b);
    level.teleport({0.f, 0.02f, 10.f});
    level.g.frames(3);
    EXPECT_FALSE(gm.currentAreaOfBreak);
}

TEST(PlayerScriptWorld, TheHealthBarShowsHealthOverAHundred) {
    PlayerLevel level;
    level.body().CustomDamage(30);
    level.g.frames(1);
    // 30 damage leaves 70 of 100, a fill of 0.7.
    EXPECT_FLOAT_EQ(level.hud().healthbar->fillAmount, 0.7f);
}

TEST(PlayerScriptWorld, ComingBackSchedulesTheWeaponResetHalfASecondLater) {
    PlayerLevel level;
    PlayerScript& ps = level.ps();
    // Lets the reset from the level start run out first; otherwise it could be mistaken for the
    // one scheduled by coming back.
    level.g.seconds(1.0);
    EXPECT_FALSE(ps.isInvoking("ResetPlayerWeaponSystem"));
    level.player().setActive(false);
    level.player().setActive(true);
    EXPECT_TRUE(ps.isInvoking("ResetPlayerWeaponSystem"));
    // The two waits straddle the half second: still pending at 0.45 s, done at 0.55 s.
    level.g.seconds(0.45);
    EXPECT_TRUE(ps.isInvoking("ResetPlayerWeaponSystem"));
    level.g.seconds(0.1);
    EXPECT_FALSE(ps.isInvoking("ResetPlayerWeaponSystem"));
}

TEST(PlayerScriptWorld, TheMeleeEndClosesTheWindowAndGivesTheStickBack) {
    PlayerLevel level;
    PlayerScript& ps = level.ps();
    ThirdPersonController& body = level.body();
    // Everything the end has to undo is set up first: movement input off, an attack under way, the
    // window open and a delayed end pending. That delayed call must go too, or it would fire two
    // seconds on and could cut a later attack short.
    body.SetMovementInput(false);
    body.SetMeleeAttack_Start(1);
    ps.SetMeleeHittingTrue();
    ps.invoke("MeleeAttack_End", 2.f);
    ps.MeleeAttack_End();
    EXPECT_FALSE(ps.meleeHitting);
    EXPECT_TRUE(body.movementInput);
    EXPECT_FALSE(body.inAction());
    EXPECT_EQ(level.anim().getInteger("MeleeAttackID"), 0);
    EXPECT_FALSE(ps.isInvoking("MeleeAttack_End")) << "the pending end is cancelled";
}

}  // namespace
}  // namespace bc::test
