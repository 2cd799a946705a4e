// The actions the game drives through the character controller: take-downs, melee, firing, throws,
// weapon draw, use and reload, and the hit with its reaction. Each acts only from the layer-0 states it
// names, so a late or stray call from the game cannot break an animation that is already running.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// State and parameter names hashed once.
struct ActionNames {
    // Layer-0 state hashes, compared only with the animator's current state; the parameter ids
    // further down go only to its setters.
    int freeMovement = Animator::stateId("Free Movement");
    int freeCrouch = Animator::stateId("Free Crouch");
    int attackB = Animator::stateId("AttackB");
    int knockOutAnim3 = Animator::stateId("KnockOutAnim3");
    int counterKnockOutAnim1 = Animator::stateId("CounterKnockOutAnim1");
    int counterKnockOut2Anim1 = Animator::stateId("CounterKnockOut2Anim1");
    int fire = Animator::stateId("Fire");
    int autoRifle = Animator::stateId("AutoRifle");
    int weaponShoot = Animator::stateId("WEAPON_SHOOT");
    int weaponReload = Animator::stateId("WEAPON_RELOAD");

    int knockOut = Animator::parameterId("KnockOut");
    int counterKnockOut = Animator::parameterId("CounterKnockOut");
    int counterKnockOut2 = Animator::parameterId("CounterKnockOut2");
    int isJumping = Animator::parameterId("IsJumping");
    int firing = Animator::parameterId("Firing");
    int weaponShootId = Animator::parameterId("WeaponShootID");
    int meleeHitting = Animator::parameterId("W_MeleeHitting");
    int meleeAttackId = Animator::parameterId("MeleeAttackID");
    int meleeTrigger = Animator::parameterId("MyMeleeTrigger");
    int hitReaction = Animator::parameterId("HitReaction");
    int throwBlades = Animator::parameterId("throwBlades");
    int throwAttackId = Animator::parameterId("ThrowAttackID");
    int equip = Animator::parameterId("W_Equip");
    int animationId = Animator::parameterId("W_AnimationID");
    int shooting = Animator::parameterId("W_Shooting");
    int reloading = Animator::parameterId("W_Reloading");
    int recoilId = Animator::parameterId("Recoil_ID");
};
// Built on the first call rather than at program start, and shared by every controller after that.
const ActionNames& names() {
    static const ActionNames n;
    return n;
}

// The animator, when its layer 0 plays one of `states`; null otherwise.
Animator* inState(Animator* a, std::initializer_list<int> states) {
    // Layer 0 has to exist before its state is read. Returning the animator itself gives callers
    // the test and the object to write to in one step.
    if (!a || a->layerCount() == 0) return nullptr;
    const int now = a->currentState(0).nameHash;
    for (const int s : states)
        if (s == now) return a;
    return nullptr;
}

// The first live behaviour of `o` whose type has the argument-less operation `name` gets the call.
void strike(GameObject& o, const std::string& name) {
    for (const auto& c : o.components()) {
        // The isBehaviour test has to come before the static_cast below, since the list also holds
        // components that are not behaviours.
        if (!c->type().isBehaviour || c->destroying()) continue;
        const Operation* op = c->type().findOperation(name);
        // A name that is missing, has no invoke or is a routine only skips this component; a later
        // behaviour on the same object can still take the blow.
        if (!op || !op->invoke || op->routine) continue;
        auto& b = static_cast<Behaviour&>(*c);
        if (!b.isActiveAndEnabled()) continue;
        op->invoke(b, *op, Argument::none());
        // One blow makes at most one call, and the component list is not walked further after game
        // code has run.
        return;
    }
}

// Height above the origin, which is at the feet; it stays the same when the character crouches.
constexpr float kChestHeight = 1.1f;

}  // namespace

void ThirdPersonController::reflectActions(TypeBuilder<ThirdPersonController>& t) {
    using T = ThirdPersonController;
    t.op<&T::SetKnockoutStart>("SetKnockoutStart")
        .op<&T::SetKnockoutEnd>("SetKnockoutEnd")
        .op<&T::SetCounterKnockoutStart>("SetCounterKnockoutStart")
        .op<&T::SetCounterKnockoutEnd>("SetCounterKnockoutEnd")
        .op<&T::SetCounterKnockout2Start>("SetCounterKnockout2Start")
        .op<&T::SetCounterKnockout2End>("SetCounterKnockout2End")
        .op<&T::SetFiringStart>("SetFiringStart")
        .op<&T::SetFiringStop>("SetFiringStop")
        .op<&T::SetMeleeAttack_Start>("SetMeleeAttack_Start")
        .op<&T::SetMeleeAttack_End>("SetMeleeAttack_End")
        .op<&T::SetMeleeDamageWindow>("SetMeleeDamageWindow")
        .op<&T::ThrowBladesAnimationStart>("ThrowBladesAnimationStart")
        .op<&T::ThrowBladesAnimationEnd>("ThrowBladesAnimationEnd")
        .op<&T::W_SetEquipWeapon>("W_SetEquipWeapon")
        .op<&T::W_SetDeEquipWeapon>("W_SetDeEquipWeapon")
        .op<&T::W_SetUseWeapon>("W_SetUseWeapon")
        .op<&T::W_SetReloadWeapon>("W_SetReloadWeapon")
        .op<&T::W_SetReloadWeapon_End>("W_SetReloadWeapon_End")
        .op<&T::CustomDamage>("CustomDamage");
}

void ThirdPersonController::holdAction(bool on) {
    // An end lets go only of what an action held: the flag of a real jump belongs to the jump.
    if (on) {
        // isJumping_ is shared with real jumps, so actionHeld_ records that an action has claimed
        // it. It is a flag and not a count: two starts followed by one end let go.
        actionHeld_ = true;
        isJumping_ = true;
        // A jump asked for but not yet carried out is dropped, so it cannot go off in the middle
        // of the action.
        jumpRequested_ = false;
    } else if (actionHeld_) {
        actionHeld_ = false;
        isJumping_ = false;
    }
}

// ---- take-downs ----

// A take-down starts from free movement or crouch, and ends only from its own last state.
void ThirdPersonController::setTakedown(int flag, bool on, int endState) {
    const ActionNames& n = names();
    // endState matters only when `on` is false, which is why the start methods pass 0 for it.
    Animator* a = on ? inState(animator(), {n.freeMovement, n.freeCrouch}) : inState(animator(), {endState});
    // Leaving before holdAction keeps the controller's hold and the graph's parameters in step:
    // either all of them change or none does.
    if (!a) return;
    holdAction(on);
    a->setBool(flag, on);
    a->setBool(n.isJumping, on);
}

void ThirdPersonController::SetKnockoutStart() {
    setTakedown(names().knockOut, true, 0);
}
void ThirdPersonController::SetKnockoutEnd() {
    // Has to be called while KnockOutAnim3 is the current state; an earlier call is ignored and
    // leaves the hold and both parameters set. The two counter pairs below follow the same rule
    // with their own end states.
    setTakedown(names().knockOut, false, names().knockOutAnim3);
}
void ThirdPersonController::SetCounterKnockoutStart() {
    setTakedown(names().counterKnockOut, true, 0);
}
void ThirdPersonController::SetCounterKnockoutEnd() {
    setTakedown(names().counterKnockOut, false, names().counterKnockOutAnim1);
}
void ThirdPersonController::SetCounterKnockout2Start() {
    setTakedown(names().counterKnockOut2, true, 0);
}
void ThirdPersonController::SetCounterKnockout2End() {
    setTakedown(names().counterKnockOut2, false, names().counterKnockOut2Anim1);
}

// ---- slot weapons: aimed fire ----

void ThirdPersonController::SetFiringStart(int shootId) {
    const ActionNames& n = names();
    // Crouch is not accepted here, and neither are the firing states, so a second start during
    // Fire or AutoRifle cannot change the shoot id.
    Animator* a = inState(animator(), {n.freeMovement});
    if (!a) return;
    holdAction(true);
    a->setBool(n.firing, true);
    a->setInteger(n.weaponShootId, shootId);
    a->setBool(n.isJumping, true);
}

void ThirdPersonController::SetFiringStop() {
    const ActionNames& n = names();
    // Free Movement is accepted too, so a stop that comes before the graph has entered a firing
    // state still undoes the start.
    Animator* a = inState(animator(), {n.freeMovement, n.fire, n.autoRifle});
    if (!a) return;
    holdAction(false);
    a->setBool(n.firing, false);
    a->setInteger(n.weaponShootId, 0);
    a->setBool(n.isJumping, false);
}

// ---- melee ----

void ThirdPersonController::SetMeleeAttack_Start(int meleeAttackId) {
    const ActionNames& n = names();
    // AttackB is the one attack state accepted, which lets a further attack be started from it.
    Animator* a = inState(animator(), {n.freeMovement, n.freeCrouch, n.attackB});
    if (!a) return;
    holdAction(true);
    a->setBool(n.meleeHitting, true);
    a->setInteger(n.meleeAttackId, meleeAttackId);
    a->setTrigger(n.meleeTrigger);
    // Withdraws a hit reaction still waiting in the graph, so that it does not compete with the
    // swing.
    a->resetTrigger(n.hitReaction);
    a->setBool(n.isJumping, true);
}

void ThirdPersonController::SetMeleeAttack_End() {
    // Unlike the take-down ends, this one tests no state. The window shuts and the hold is
    // released before the animator is looked up, so both happen even without one.
    meleeWindow_ = false;
    holdAction(false);
    Animator* a = animator();
    if (!a) return;
    const ActionNames& n = names();
    a->setInteger(n.meleeAttackId, 0);
    a->setBool(n.isJumping, false);
    a->setBool(n.meleeHitting, false);
}

void ThirdPersonController::SetMeleeDamageWindow(bool open) {
    // Only the change from shut to open clears the list. Open, open gives a target one hit; open,
    // shut, open lets it be hit a second time.
    if (open && !meleeWindow_) links_.struck.clear();  // a new blow may strike again what the last one did
    meleeWindow_ = open;
}

void ThirdPersonController::strikeInReach() {
    // meleeWindow_ is not tested here, so the caller must make sure the window is open.
    if (isDead_ || meleeHitOperation.empty()) return;
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics) return;
    // The lookup runs only while the cached id is -2, so a change to meleeTargetTag after that is
    // not picked up here. Any other negative id means there is no such tag to strike.
    if (links_.meleeTag == -2) links_.meleeTag = world().tagId(meleeTargetTag);
    if (links_.meleeTag < 0) return;
    const Transform& t = transform();
    // With the default reach of 0.9 the centre lies 0.63 m ahead and 1.1 m up, so at chest height
    // the ball runs from 0.27 m behind the origin to 1.53 m ahead.
    const glm::vec3 centre =
        t.position() + t.forward() * (meleeReach * 0.7f) + glm::vec3(0.f, kChestHeight, 0.f);
    // All layers are searched because the tag decides what counts as a target; the character's own
    // object is ruled out in the loop.
    physics->overlapSphere(centre, meleeReach, LayerMask::kEverything, links_.reach);
    for (Collider* c : links_.reach) {
        GameObject& o = c->gameObject();
        if (o.tagId() != links_.meleeTag || &o == &gameObject()) continue;
        // An object with several colliders can turn up more than once in one overlap, and again at
        // later steps while the window stays open; the list reduces that to one blow.
        const bool already = std::any_of(links_.struck.begin(), links_.struck.end(),
                                         [&o](const Handle<GameObject>& h) { return h.get() == &o; });
        if (already) continue;
        // Recorded whether or not strike finds an operation to call, so an object without one is
        // not searched again during this window.
        links_.struck.emplace_back(&o);
        strike(o, meleeHitOperation);
    }
    links_.reach.clear();  // no references held between steps
}

// ---- throws ----

void ThirdPersonController::ThrowBladesAnimationStart(int throwAttackId) {
    const ActionNames& n = names();
    Animator* a = inState(animator(), {n.freeMovement, n.freeCrouch});
    if (!a) return;
    holdAction(true);
    a->setBool(n.throwBlades, true);
    a->setBool(n.isJumping, true);
    a->setInteger(n.throwAttackId, throwAttackId);
}

void ThirdPersonController::ThrowBladesAnimationEnd() {
    // As with the melee end, the hold is released whatever state is playing and even when there is
    // no animator.
    holdAction(false);
    Animator* a = animator();
    if (!a) return;
    const ActionNames& n = names();
    a->setBool(n.throwBlades, false);
    a->setBool(n.isJumping, false);
}

// ---- inventory weapons ----

void ThirdPersonController::W_SetEquipWeapon(int animationId) {
    // Drawing and putting away test no state and take no hold, so they leave the jumping flag as
    // it is.
    Animator* a = animator();
    if (!a) return;
    const ActionNames& n = names();
    a->setBool(n.equip, true);
    a->setInteger(n.animationId, animationId);
}

void ThirdPersonController::W_SetDeEquipWeapon() {
    Animator* a = animator();
    if (!a) return;
    const ActionNames& n = names();
    a->setBool(n.equip, false);
    a->setInteger(n.animationId, 0);
}

void ThirdPersonController::W_SetUseWeapon(bool isUsing, int weaponIndex) {
    const ActionNames& n = names();
    // One gate serves both start and stop, so it has to include the shooting state that a stop is
    // called from.
    Animator* a = inState(animator(), {n.freeMovement, n.weaponShoot, n.weaponReload});
    if (!a) return;
    holdAction(isUsing);
    a->setInteger(n.animationId, weaponIndex);
    a->setBool(n.shooting, isUsing);
    a->setBool(n.isJumping, isUsing);
}

void ThirdPersonController::W_SetReloadWeapon(int weaponIndex) {
    const ActionNames& n = names();
    // A reload already playing is not accepted, so it cannot be started again over itself. The
    // jumping flag is not touched: a reload does not count as an action.
    Animator* a = inState(animator(), {n.freeMovement, n.weaponShoot});
    if (!a) return;
    a->setInteger(n.animationId, weaponIndex);
    a->setBool(n.reloading, true);
}

void ThirdPersonController::W_SetReloadWeapon_End(int weaponIndex) {
    const ActionNames& n = names();
    // Wider than the start's gate by the reload state; the other two cover an end that arrives
    // before the graph enters that state or after it has left.
    Animator* a = inState(animator(), {n.freeMovement, n.weaponShoot, n.weaponReload});
    if (!a) return;
    a->setInteger(n.animationId, weaponIndex);
    a->setBool(n.reloading, false);
}

// ---- hits ----

void ThirdPersonController::CustomDamage(int amount) {
    // A dead body takes no more hits and shows no more reactions.
    if (isDead_ || amount <= 0) return;
    // Health drops first, so onDamaged handlers see the new value. isDead_ is tested only on
    // entry, so the hit that kills still runs the event and sets the reaction.
    TakeDamage(static_cast<float>(amount));
    onDamaged.invoke();
    if (Animator* a = animator()) {
        a->setInteger(names().recoilId, 1);
        // A second hit before the reset moves the stamp forward: hits in frames 10 and 11 put the
        // reset at 13 instead of 12.
        recoilSetFrame_ = attached() ? time().framesBegun() : -1;
    }
}

void ThirdPersonController::settleRecoil() {
    // Set in one frame, seen by that frame's animation pass or the next; then it goes back so that the
    // reaction does not play again.
    if (recoilSetFrame_ < 0 || time().framesBegun() < recoilSetFrame_ + 2) return;
    // Cleared before the animator is looked up, so the wait ends even if the animator has gone.
    recoilSetFrame_ = -1;
    if (Animator* a = animator()) a->setInteger(names().recoilId, 0);
}

}  // namespace bc
