// The player controller's melee attacks and take-downs: the knock-out from behind and the two counters
// from the front, all on the interaction zone's target.
#include <glm/glm.hpp>

#include "game/enemies/HealthManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/HumanoidLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

struct PlayerScript::Takedown {
    float victimTurn;    // degrees about its vertical axis, once it has turned to the player
    const char* vision;  // the target's child whose cone goes off
    bool flat;           // the step measures the distance along the ground only
    float gapStanding;   // what is left between the two after the step, from "Free Movement" ...
    float gapCrouching;  // ... and from "Free Crouch"
    int victimState;
    float victimFade;  // seconds; below 0 the state plays at once
    void (ThirdPersonController::*start)();
    float endAfter;  // seconds
    const char* end;
};

namespace {

constexpr float kMeleeLatestEnd = 2.f;  // seconds: an attack whose animation never ends it ends here
constexpr float kFacingAway = 90.f;     // degrees either side of the player's yaw

const int kFreeMovement = Animator::stateId("Free Movement");
const int kFreeCrouch = Animator::stateId("Free Crouch");
const int kAttackB = Animator::stateId("AttackB");

const PlayerScript::Takedown kKnockOut{-180.f, "EnemyVision",
                                       true,   0.6f,
                                       0.6f,   Animator::stateId("GetKnockOutAnim1"),
                                       -1.f,   &ThirdPersonController::SetKnockoutStart,
                                       5.f,    "KnockOutAttackEnd"};
const PlayerScript::Takedown kCounter1{-30.f, "EnemyVision",
                                       false, 0.5932034f,
                                       0.3f,  Animator::stateId("GetCounterKnockOutAnim1"),
                                       0.3f,  &ThirdPersonController::SetCounterKnockoutStart,
                                       3.f,   "CounterKnockOutAttack1End"};
const PlayerScript::Takedown kCounter2{0.f,   "EnemyVisionFront",
                                       false, 1.f,
                                       0.8f,  Animator::stateId("GetCounterKnockOut2Anim1"),
                                       0.f,   &ThirdPersonController::SetCounterKnockout2Start,
                                       2.f,   "CounterKnockOutAttack2End"};

int layer0State(const Animator* a) {
    return a && a->layerCount() > 0 ? a->currentState(0).nameHash : 0;
}

// Removes the component of type T from `o`, if it has one (at the end of the frame).
template <class T>
void removeFrom(GameObject& o) {
    if (T* c = o.getComponent<T>()) o.world().destroy(*c);
}

}  // namespace

void PlayerScript::reflectMelee(TypeBuilder<PlayerScript>& t) {
    t.op<&PlayerScript::SpecialAttack>("SpecialAttack")
        .op<&PlayerScript::KnockOutAttackStart>("KnockOutAttackStart")
        .op<&PlayerScript::KnockOutAttackEnd>("KnockOutAttackEnd")
        .op<&PlayerScript::CounterKnockOutAttack>("CounterKnockOutAttack")
        .op<&PlayerScript::CounterKnockOutAttack1Start>("CounterKnockOutAttack1Start")
        .op<&PlayerScript::CounterKnockOutAttack1End>("CounterKnockOutAttack1End")
        .op<&PlayerScript::CounterKnockOutAttack2Start>("CounterKnockOutAttack2Start")
        .op<&PlayerScript::CounterKnockOutAttack2End>("CounterKnockOutAttack2End")
        .op<&PlayerScript::MeleeAttack_Start>("MeleeAttack_Start")
        .op<&PlayerScript::SpecialMeleeAttack>("SpecialMeleeAttack");
}

// ---- take-downs ----

void PlayerScript::SpecialAttack() {
    const ThirdPersonController* c = vtdc.get();
    const SpecialAttackZoneScript* zone = saz.get();
    const GameObject* target = zone ? zone->currentTarget.get() : nullptr;
    if (!c || c->currentHealth <= 0.f || !target) return;
    faceTarget(*target);
    // Plain numbers, as the yaws read: a target at 350 behind a player at 10 is met from the front.
    const float player = transform().localEulerAngles().y;
    const float facing = target->transform().localEulerAngles().y;
    if (facing <= player + kFacingAway && facing >= player - kFacingAway)
        KnockOutAttackStart();
    else
        CounterKnockOutAttack1Start();
}

void PlayerScript::KnockOutAttackStart() {
    takeDown(kKnockOut);
}
void PlayerScript::CounterKnockOutAttack() {
    takeDown(kCounter1);
}
void PlayerScript::CounterKnockOutAttack1Start() {
    takeDown(kCounter1);
}
void PlayerScript::CounterKnockOutAttack2Start() {
    takeDown(kCounter2);
}

void PlayerScript::takeDown(const Takedown& move) {
    SpecialAttackZoneScript* zone = saz.get();
    GameObject* target = zone ? zone->currentTarget.get() : nullptr;
    const HealthManager* health = target ? target->getComponent<HealthManager>() : nullptr;
    if (!health || health->health <= 0) return;
    const int state = layer0State(found_.animator.get());
    if (state != kFreeMovement && state != kFreeCrouch) return;
    ThirdPersonController* c = vtdc.get();
    if (c) c->SetMovementInput(false);

    // Face to face, on the level: then the target is turned as the move wants it.
    Transform& self = transform();
    Transform& victim = target->transform();
    faceTarget(*target);
    const glm::vec3 me = self.position();
    const glm::vec3 there = victim.position();
    if (glm::abs(me.x - there.x) > 1e-5f || glm::abs(me.z - there.z) > 1e-5f)
        victim.lookAt(glm::vec3(me.x, there.y, me.z));
    victim.rotate(glm::vec3(0.f, 1.f, 0.f), move.victimTurn);
    if (Transform* cone = victim.find(move.vision)) cone->gameObject().setActive(false);

    glm::vec3 between = victim.localPosition() - self.localPosition();
    if (move.flat) between.y = 0.f;
    const float gap = state == kFreeCrouch ? move.gapCrouching : move.gapStanding;
    self.translate(glm::vec3(0.f, 0.f, glm::length(between) - gap), Space::Self);

    // Frozen where it stands, for good: the victim animation finishes it.
    if (NavMeshAgent* agent = target->getComponent<NavMeshAgent>()) agent->speed = 0.f;
    removeFrom<CharacterDriver>(*target);
    removeFrom<HumanoidLocomotion>(*target);
    removeFrom<CapsuleCollider>(*target);
    removeFrom<Rigidbody>(*target);
    if (Animator* a = target->getComponent<Animator>()) {
        a->applyRootMotion = false;
        if (move.victimFade < 0.f)
            a->play(move.victimState);
        else
            a->crossFade(move.victimState, move.victimFade);
    }
    if (c) (c->*move.start)();
    invoke(move.end, move.endAfter);
}

void PlayerScript::KnockOutAttackEnd() {
    endTakedown(&ThirdPersonController::SetKnockoutEnd);
}
void PlayerScript::CounterKnockOutAttack1End() {
    endTakedown(&ThirdPersonController::SetCounterKnockoutEnd);
}
void PlayerScript::CounterKnockOutAttack2End() {
    endTakedown(&ThirdPersonController::SetCounterKnockout2End);
}

void PlayerScript::endTakedown(void (ThirdPersonController::*end)()) {
    if (ThirdPersonController* c = vtdc.get()) {
        (c->*end)();
        c->SetMovementInput(true);
    }
    if (SpecialAttackZoneScript* zone = saz.get(); zone && zone->currentTarget) zone->currentTarget.reset();
}

// ---- melee attacks ----

void PlayerScript::SetMeleeHittingTrue() {
    meleeHitting = true;
    if (ThirdPersonController* c = vtdc.get()) c->SetMeleeDamageWindow(true);
}

void PlayerScript::SetMeleeHittingFalse() {
    meleeHitting = false;
    if (ThirdPersonController* c = vtdc.get()) c->SetMeleeDamageWindow(false);
}

void PlayerScript::MeleeAttack_Start() {
    if (shown_.swimAnimatorValue != 0.f || inDynamicAction) return;
    CheckDistance();
    const int state = layer0State(found_.animator.get());
    if (state != kFreeMovement && state != kFreeCrouch && state != kAttackB) return;
    ThirdPersonController* c = vtdc.get();
    const bool known =
        CurrentEquippedWeapon >= 0 && CurrentEquippedWeapon < static_cast<int>(PlayerWeapons.size());
    const PlayerWeaponObject* weapon =
        known ? PlayerWeapons[static_cast<std::size_t>(CurrentEquippedWeapon)].get() : nullptr;
    if (!c || !weapon) return;
    c->SetMovementInput(false);
    c->SetMeleeAttack_Start(weapon->W_MeleeAttackID);
    invoke("MeleeAttack_End", kMeleeLatestEnd);
}

void PlayerScript::SpecialMeleeAttack() {
    const ThirdPersonController* c = vtdc.get();
    if (c && c->currentHealth > 0.f && !isAttacking) MeleeAttack_Start();
}

}  // namespace bc
