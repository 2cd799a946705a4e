/*
 * Drives the controller's scripted actions (knock-outs, melee, firing, throwing, weapon handling
 * and damage) and reads the outcome from its jumping flag and the animator's parameters. Starts
 * are tried against the current animator state, and an accepted one writes its parameters at once
 * and, except for a reload, holds the jumping flag until its end call lets go. The tests put the
 * animator into a state by hand, make a call and compare, mostly with no frame in between, so what
 * they see comes from the call itself. The last test covers the melee window, where time must pass
 * for a blow to land.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "platform/scene/EventList.h"

using namespace bc;
using namespace bc::test;

namespace {

// Every layer-0 state and parameter the actions name; no transitions, so a test puts the animator in the
// state it needs with play().
constexpr const char* kActionGraph = R"({
  "parameters": [
    {"name": "Forward", "type": "float"}, {"name": "IsJumping", "type": "bool"},
    {"name": "KnockOut", "type": "bool"}, {"name": "CounterKnockOut", "type": "bool"},
    {"name": "CounterKnockOut2", "type": "bool"}, {"name": "Firing", "type": "bool"},
    {"name": "WeaponShootID", "type": "int"}, {"name": "W_MeleeHitting", "type": "bool"},
    {"name": "MeleeAttackID", "type": "int"}, {"name": "MyMeleeTrigger", "type": "trigger"},
    {"name": "HitReaction", "type": "trigger"}, {"name": "throwBlades", "type": "bool"},
    {"name": "ThrowAttackID", "type": "int"}, {"name": "W_Equip", "type": "bool"},
    {"name": "W_AnimationID", "type": "int"}, {"name": "W_Shooting", "type": "bool"},
    {"name": "W_Reloading", "type": "bool"}, {"name": "Recoil_ID", "type": "int"}
  ],
  "layers": [{"name": "Base", "states": [
    {"name": "Free Movement", "length": 1, "loop": true}, {"name": "Free Crouch", "length": 1, "loop": true},
    {"name": "AttackA", "length": 1}, {"name": "AttackB", "length": 1}, {"name": "KnockOutAnim1", "length": 1},
    {"name": "KnockOutAnim3", "length": 1}, {"name": "CounterKnockOutAnim1", "length": 1},
    {"name": "CounterKnockOut2Anim1", "length": 1}, {"name": "Fire", "length": 1, "loop": true},
    {"name": "AutoRifle", "length": 1, "loop": true}, {"name": "WEAPON_SHOOT", "length": 1, "loop": true},
    {"name": "WEAPON_RELOAD", "length": 1}, {"name": "Swim", "length": 1, "loop": true}
  ]}]
})";

class Actions : public CharacterTest {
  public:
    // Stores the graph under the path that actor() gives its animator. It has to be there before
    // rebind() is called.
    Actions() { graphs.put("animators/ActionsTest.json", kActionGraph); }

    // Builds a player with an animator and lets it settle for 0.25 s before choosing the state, so
    // the state is fresh when the test makes its first call. The graph path is set before
    // rebind(), which works from it.
    ThirdPersonController& actor(const char* state = "Free Movement") {
        GameObject& o = world.createObject("Player");
        o.setLayer(kPlayerLayer);
        Animator& a = o.addComponent<Animator>();
        a.graph.path = "animators/ActionsTest.json";
        a.rebind();
        ThirdPersonController& c = o.addComponent<ThirdPersonController>();
        world.advance(0.25);
        in(c, state);
        return c;
    }
    // play() is followed by one frame so that currentState() reports the new state. A failing
    // ASSERT here leaves just this helper, not the calling test, so later failures in a test may
    // stem from a state that was never reached.
    void in(ThirdPersonController& c, const char* state) {
        c.animator()->play(state, 0);
        world.frame(1.f / 60.f);
        ASSERT_TRUE(c.animator()->currentState(0).isName(state));
    }
    static Animator& anim(ThirdPersonController& c) { return *c.animator(); }
};

// What one call leaves: the jumping flag and the parameters it touches.
struct Params {
    bool jumping;
    std::vector<std::pair<const char*, int>> ints;    // int parameters
    std::vector<std::pair<const char*, bool>> bools;  // bool parameters (triggers read as bools)
};

// Compares just the parameters listed in p. One that a case leaves out may hold any value without
// failing, so a new parameter of an action has to be added to its Params to be covered.
void expectParams(ThirdPersonController& c, const Params& p) {
    EXPECT_EQ(c.isJumping(), p.jumping);
    for (const auto& [name, v] : p.ints)
        EXPECT_EQ(c.animator()->getInteger(name), v) << name;
    for (const auto& [name, v] : p.bools)
        EXPECT_EQ(c.animator()->getBool(name), v) << name;
}

// Runs a table of starts, with an accepted and a refused outcome for most actions. A refusal must
// leave the flag down and the parameters at 0 or false, as they are on a new animator.
TEST_F(Actions, StartsActOnlyFromTheStatesTheyName) {
    struct Case {
        const char* name;
        const char* state;
        std::function<void(ThirdPersonController&)> call;
        Params after;
    };
    const Params knockOutOn{true, {}, {{"KnockOut", true}, {"IsJumping", true}}};
    const Params knockOutOff{false, {}, {{"KnockOut", false}, {"IsJumping", false}}};
    const auto knockOut = [](ThirdPersonController& c) { c.SetKnockoutStart(); };
    // The number passed to the start comes back as the ID: SetMeleeAttack_Start(3) leaves
    // MeleeAttackID at 3, while a refused call leaves it at 0. The fire, throw, use and reload
    // rows follow the same pattern.
    const Params meleeOn{true,
                         {{"MeleeAttackID", 3}},
                         {{"W_MeleeHitting", true}, {"MyMeleeTrigger", true}, {"IsJumping", true}}};
    const Params meleeOff{
        false, {{"MeleeAttackID", 0}}, {{"W_MeleeHitting", false}, {"MyMeleeTrigger", false}}};
    const auto melee = [](ThirdPersonController& c) { c.SetMeleeAttack_Start(3); };
    const Params fireOn{true, {{"WeaponShootID", 2}}, {{"Firing", true}, {"IsJumping", true}}};
    const Params fireOff{false, {{"WeaponShootID", 0}}, {{"Firing", false}}};
    const auto fire = [](ThirdPersonController& c) { c.SetFiringStart(2); };
    const Params throwOn{true, {{"ThrowAttackID", 2}}, {{"throwBlades", true}, {"IsJumping", true}}};
    const Params throwOff{false, {{"ThrowAttackID", 0}}, {{"throwBlades", false}}};
    const auto throwIt = [](ThirdPersonController& c) { c.ThrowBladesAnimationStart(2); };
    const Params useOn{true, {{"W_AnimationID", 4}}, {{"W_Shooting", true}, {"IsJumping", true}}};
    const Params useOff{false, {{"W_AnimationID", 0}}, {{"W_Shooting", false}, {"IsJumping", false}}};
    const auto use = [](ThirdPersonController& c) { c.W_SetUseWeapon(true, 4); };
    // Jumping is false even though the reload was accepted: unlike the other starts here, a reload
    // does not hold the flag. The Firing, throwing and weapon-use rows expect true.
    const Params reloadOn{false, {{"W_AnimationID", 4}}, {{"W_Reloading", true}}};
    const Params reloadOff{false, {{"W_AnimationID", 0}}, {{"W_Reloading", false}}};
    const auto reload = [](ThirdPersonController& c) { c.W_SetReloadWeapon(4); };
    const Case cases[] = {
        {"knock-out from free movement", "Free Movement", knockOut, knockOutOn},
        {"knock-out from crouch", "Free Crouch", knockOut, knockOutOn},
        {"no knock-out mid-attack", "AttackA", knockOut, knockOutOff},
        {"counter from crouch",
         "Free Crouch",
         [](ThirdPersonController& c) { c.SetCounterKnockoutStart(); },
         {true, {}, {{"CounterKnockOut", true}, {"IsJumping", true}}}},
        {"second counter refused while swimming",
         "Swim",
         [](ThirdPersonController& c) { c.SetCounterKnockout2Start(); },
         {false, {}, {{"CounterKnockOut2", false}, {"IsJumping", false}}}},
        {"melee from free movement", "Free Movement", melee, meleeOn},
        {"melee chained from AttackB", "AttackB", melee, meleeOn},
        {"no melee from AttackA", "AttackA", melee, meleeOff},
        {"aimed fire from free movement", "Free Movement", fire, fireOn},
        {"no aimed fire from crouch", "Free Crouch", fire, fireOff},
        {"throw from crouch", "Free Crouch", throwIt, throwOn},
        {"no throw while reloading", "WEAPON_RELOAD", throwIt, throwOff},
        {"weapon use from free movement", "Free Movement", use, useOn},
        {"weapon use goes on through a reload", "WEAPON_RELOAD", use, useOn},
        {"no weapon use from crouch", "Free Crouch", use, useOff},
        {"reload while shooting", "WEAPON_SHOOT", reload, reloadOn},
        {"no reload during a reload", "WEAPON_RELOAD", reload, reloadOff},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case gets its own actor, since an accepted start leaves flags and parameters
        // behind that would colour the next case.
        ThirdPersonController& c = actor(k.state);
        k.call(c);
        expectParams(c, k.after);
        // Removed at once rather than left for later, so the next case does not share the world
        // with the old player.
        world.destroyImmediate(c.gameObject());
    }
}

// An action's end call is tied to the last animation of that action. Called too early it must be a
// complete no-op, leaving flag and parameters for a later call to clear.
TEST_F(Actions, AnEndOutsideItsFinalStateChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(ThirdPersonController&)> start, end;
        const char* flag;
        const char* finalState;
    };
    const Case cases[] = {
        {"knock-out", [](ThirdPersonController& c) { c.SetKnockoutStart(); },
         [](ThirdPersonController& c) { c.SetKnockoutEnd(); }, "KnockOut", "KnockOutAnim3"},
        {"counter", [](ThirdPersonController& c) { c.SetCounterKnockoutStart(); },
         [](ThirdPersonController& c) { c.SetCounterKnockoutEnd(); }, "CounterKnockOut",
         "CounterKnockOutAnim1"},
        {"second counter", [](ThirdPersonController& c) { c.SetCounterKnockout2Start(); },
         [](ThirdPersonController& c) { c.SetCounterKnockout2End(); }, "CounterKnockOut2",
         "CounterKnockOut2Anim1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ThirdPersonController& c = actor();
        k.start(c);
        // The graph has no transitions, so the state is forced. KnockOutAnim1 is the final state
        // of none of the three actions, which lets one line serve them all.
        in(c, "KnockOutAnim1");  // still on the way to the final state
        k.end(c);
        EXPECT_TRUE(c.isJumping());
        EXPECT_TRUE(anim(c).getBool(k.flag));
        EXPECT_TRUE(anim(c).getBool("IsJumping"));
        // The same call is repeated with nothing changed but the state, so the state test alone
        // accounts for the different result.
        in(c, k.finalState);
        k.end(c);
        EXPECT_FALSE(c.isJumping());
        EXPECT_FALSE(anim(c).getBool(k.flag));
        EXPECT_FALSE(anim(c).getBool("IsJumping"));
        world.destroyImmediate(c.gameObject());
    }
}

TEST_F(Actions, EndsThatNameStatesTestThemAndTheOthersActAnywhere) {
    ThirdPersonController& c = actor();
    c.SetFiringStart(1);
    // A reload is not among the states the firing stop accepts, so Firing stays true here. In
    // AutoRifle, below, the same call clears it and releases the jumping flag.
    in(c, "WEAPON_RELOAD");
    c.SetFiringStop();
    EXPECT_TRUE(anim(c).getBool("Firing")) << "aimed fire stops only from free movement or its own states";
    in(c, "AutoRifle");
    c.SetFiringStop();
    EXPECT_FALSE(anim(c).getBool("Firing"));
    EXPECT_FALSE(c.isJumping());

    c.SetMeleeAttack_Start(2);
    in(c, "WEAPON_RELOAD");
    c.SetMeleeAttack_End();
    EXPECT_EQ(anim(c).getInteger("MeleeAttackID"), 0);
    EXPECT_FALSE(anim(c).getBool("W_MeleeHitting"));
    EXPECT_FALSE(c.isJumping());

    // Swim is a state that refuses the second counter in the table above. Equipping still works in
    // it: 7 goes into W_AnimationID, and taking the weapon off puts back 0.
    in(c, "Swim");
    c.W_SetEquipWeapon(7);
    EXPECT_TRUE(anim(c).getBool("W_Equip"));
    EXPECT_EQ(anim(c).getInteger("W_AnimationID"), 7);
    c.W_SetDeEquipWeapon();
    EXPECT_FALSE(anim(c).getBool("W_Equip"));
    EXPECT_EQ(anim(c).getInteger("W_AnimationID"), 0);
}

TEST_F(Actions, AMeleeStartResetsAPendingHitReaction) {
    ThirdPersonController& c = actor();
    // No frame runs between setting the trigger and the melee start, so the animator has no chance
    // to consume it. If it reads false afterwards, the start cleared it.
    anim(c).setTrigger("HitReaction");
    c.SetMeleeAttack_Start(1);
    EXPECT_FALSE(anim(c).getBool("HitReaction"));
    EXPECT_TRUE(anim(c).getBool("MyMeleeTrigger"));
}

TEST_F(Actions, AnActionHoldsTheJumpingFlagOnTheGroundAndRefusesJumps) {
    ThirdPersonController& c = actor();
    c.SetKnockoutStart();
    world.advance(1.0);  // standing on the ground the whole time: a jump would have landed long ago
    EXPECT_TRUE(c.isGrounded());
    EXPECT_TRUE(c.isJumping());
    EXPECT_TRUE(c.inAction());
    // The refusal comes from the held flag, not from the ground check, which has just passed. Once
    // the knock-out ends, the same call on the same ground succeeds.
    EXPECT_FALSE(c.Jump());
    in(c, "KnockOutAnim3");
    c.SetKnockoutEnd();
    EXPECT_FALSE(c.isJumping());
    EXPECT_TRUE(c.Jump());
}

TEST_F(Actions, AnEndDoesNotLandARealJump) {
    ThirdPersonController& c = actor();
    ASSERT_TRUE(c.Jump());
    world.advance(0.1);
    // The melee end acts in any state, so no state test protects the flag here. The controller has
    // to tell a flag held by an action from one raised by a jump, or the end would cut the jump
    // short.
    c.SetMeleeAttack_End();
    EXPECT_TRUE(c.isJumping()) << "the jump's flag belongs to the jump";
}

TEST_F(Actions, WithoutAnAnimatorStateTestsFailAndNothingIsHeld) {
    // Uses player() instead of actor(), so there is no animator. The starts must then do nothing:
    // with no state to reach, a held flag would have no final state in which to be released.
    ThirdPersonController& c = player();
    c.SetKnockoutStart();
    c.SetMeleeAttack_Start(1);
    c.W_SetUseWeapon(true, 1);
    EXPECT_FALSE(c.isJumping());
    EXPECT_FALSE(c.inAction());
}

TEST_F(Actions, WithTheMovementInputOffTheStickIsIgnored) {
    ThirdPersonController& c = actor();
    c.SetMovementInput(false);
    hold(0.f, 1.f);
    // Position and heading are taken before time passes and serve as the baseline for the checks
    // below, including the one after input is switched on again.
    const glm::vec3 from = at(c);
    const float yaw = c.transform().eulerAngles().y;
    world.advance(0.5);
    EXPECT_LT(flatDistance(at(c), from), 0.01f);
    EXPECT_FLOAT_EQ(anim(c).getFloat("Forward"), 0.f);
    // Pushing sideways asks for a turn as well as a move, which the forward push before it would
    // not show.
    hold(1.f, 0.f);
    world.advance(0.3);
    EXPECT_NEAR(c.transform().eulerAngles().y, yaw, 0.01f) << "no turning toward the stick either";
    // The stick is still held to the side, so movement must resume without a new input.
    c.SetMovementInput(true);
    world.advance(0.5);
    EXPECT_GT(flatDistance(at(c), from), 0.5f);
    EXPECT_GT(anim(c).getFloat("Forward"), 0.f);
}

// Counts the onDamaged runs through an event list, as the game's HUD hooks in.
class DamageProbe : public Behaviour {
    BC_COMPONENT(DamageProbe, Behaviour)
  public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST_F(Actions, CustomDamageHurtsRestartsRecoveryRunsOnDamagedAndPlaysTheReactionOnce) {
    // The operation has to be registered before the event runs, because the action below names it
    // by the string "Hit".
    registry.add<DamageProbe>().op<&DamageProbe::Hit>("Hit");
    ThirdPersonController& c = actor();
    DamageProbe& probe = world.createObject("Probe").addComponent<DamageProbe>();
    EventAction a;
    a.target = &probe.gameObject();
    // An operation on a component needs that component's type as well as the object, so the event
    // knows where on the target to look.
    a.component = &DamageProbe::staticType();
    a.operation = "Hit";
    c.onDamaged.actions.push_back(std::move(a));
    // With a delay of 1 s, the two waits of 0.9 s below each stay short of it, but their sum does
    // not.
    c.healthRecoveryRate = 10.f;
    c.healthRecoveryDelay = 1.f;

    c.CustomDamage(30);
    EXPECT_FLOAT_EQ(c.currentHealth, 70.f);
    EXPECT_EQ(probe.hits, 1);
    // The parameter is already 1 when CustomDamage returns. It must last through the next frame
    // and be back at 0 after the one that follows.
    EXPECT_EQ(anim(c).getInteger("Recoil_ID"), 1);
    world.frame(1.f / 60.f);
    EXPECT_EQ(anim(c).getInteger("Recoil_ID"), 1) << "the animator's pass of this frame has seen it";
    world.frame(1.f / 60.f);
    EXPECT_EQ(anim(c).getInteger("Recoil_ID"), 0) << "back, so the reaction does not play again";

    world.advance(0.9);
    // About 0.93 s have passed since the first hit. Without a restart, recovery would begin some
    // 0.07 s from now and the health would be above 60 at the next check. With it, 0.9 s is still
    // too early, and 0.6 s more brings the total to 1.5 s.
    c.CustomDamage(10);  // before the recovery began: the delay starts over
    world.advance(0.9);
    EXPECT_FLOAT_EQ(c.currentHealth, 60.f);
    world.advance(0.6);
    EXPECT_GT(c.currentHealth, 60.f);
}

TEST_F(Actions, CustomDamageOnTheDeadOrWithNothingChangesNothing) {
    ThirdPersonController& c = actor();
    c.CustomDamage(0);
    // A negative amount must not act as healing or start a reaction, just like zero.
    c.CustomDamage(-20);
    EXPECT_FLOAT_EQ(c.currentHealth, 100.f);
    EXPECT_EQ(anim(c).getInteger("Recoil_ID"), 0);
    // Exactly the full health of 100, so reaching 0 counts as dead.
    c.CustomDamage(100);
    EXPECT_TRUE(c.isDead());
    // Lets any reaction to the fatal hit run out first, so that a 1 read below could come from the
    // later hit alone.
    world.advance(0.1);
    c.CustomDamage(10);
    EXPECT_EQ(anim(c).getInteger("Recoil_ID"), 0) << "a dead body shows no reaction";
}

}  // namespace

// A thing the blow may strike, known to the controller by the name of its operation alone.
class StruckProbe : public Behaviour {
    BC_COMPONENT(StruckProbe, Behaviour)
  public:
    int hits = 0;
    void Struck() { ++hits; }
};

TEST_F(Actions, TheBlowStrikesEachTaggedThingInReachOncePerOpeningOfItsWindow) {
    registry.add<StruckProbe>().op<&StruckProbe::Struck>("Struck");
    ThirdPersonController& c = actor();
    c.meleeHitOperation = "Struck";
    // Makes a box 1.8 high. Centred at 0.9, it stands with its bottom at height 0. A null tag
    // leaves the object untagged.
    auto thing = [&](const char* name, const glm::vec3& at, const char* tag) -> StruckProbe& {
        GameObject& o = box(name, at, {0.5f, 1.8f, 0.4f});
        if (tag) o.setTag(tag);
        return o.addComponent<StruckProbe>();
    };
    StruckProbe& ahead = thing("Ahead", {0.f, 0.9f, 0.8f}, "Target");
    StruckProbe& behind = thing("Behind", {0.f, 0.9f, -2.5f}, "Target");
    // As far forward as the first box and directly beside it: one spans x from -0.25 to 0.25, the
    // other from 0.25 to 0.75. The tag is what sets them apart, whereas the box behind has the tag
    // but is out of reach.
    StruckProbe& plain = thing("Plain", {0.5f, 0.9f, 0.8f}, nullptr);
    world.advance(0.2);
    EXPECT_EQ(ahead.hits, 0) << "nothing while the window is shut";
    c.SetMeleeDamageWindow(true);
    // The window stays open for the whole 0.2 s with the target in reach, yet the count must stop
    // at 1. The controller therefore has to remember whom this blow has struck.
    world.advance(0.2);
    EXPECT_EQ(ahead.hits, 1);
    EXPECT_EQ(behind.hits, 0);
    EXPECT_EQ(plain.hits, 0);
    // Opening a window that is already open must not forget who was struck. Closing it first, as
    // below, does start a new blow, even with no time between the two calls.
    c.SetMeleeDamageWindow(true);  // still the same blow
    world.advance(0.1);
    EXPECT_EQ(ahead.hits, 1);
    c.SetMeleeDamageWindow(false);
    c.SetMeleeDamageWindow(true);
    world.advance(0.1);
    EXPECT_EQ(ahead.hits, 2);
    // Ending the attack also shuts the window, so an animation that never sends the closing call
    // cannot leave it open.
    c.SetMeleeAttack_End();
    world.advance(0.1);
    EXPECT_FALSE(c.meleeWindowOpen());
    c.meleeHitOperation = "Missing";
    // A new opening would allow a third hit, so the count staying at 2 shows that the missing
    // operation is what prevents it.
    c.SetMeleeDamageWindow(true);
    world.advance(0.1);
    EXPECT_EQ(ahead.hits, 2) << "a target without the operation is left alone";
}
