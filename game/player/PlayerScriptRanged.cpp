// The player controller's part in what leaves the hands: the slot gun's fire and its shots, the throw
// of the selected throwable with its one release, and the flame weapon's flames.
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

// A throw without a target goes this far.
constexpr float kUntargetedThrow = 10.f;
// A throw ends by itself this long after its start, whatever its animation did.
constexpr float kThrowTimeout = 2.f;

struct Ids {
    int weaponShootId = Animator::parameterId("WeaponShootID");
    int freeMovement = Animator::stateId("Free Movement");
    int freeCrouch = Animator::stateId("Free Crouch");
};
const Ids& ids() {
    static const Ids i;
    return i;
}

PlayerWeaponObject* weaponAt(const std::vector<Handle<PlayerWeaponObject>>& weapons, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= weapons.size()) return nullptr;
    return weapons[static_cast<std::size_t>(index)].get();
}

}  // namespace

void PlayerScript::reflectRanged(TypeBuilder<PlayerScript>& t) {
    t.op<&PlayerScript::Firing>("Firing")
        .op<&PlayerScript::StopFiring>("StopFiring")
        .op<&PlayerScript::WeaponFire>("WeaponFire")
        .op<&PlayerScript::ThrowWeaponAttack_Start>("ThrowWeaponAttack_Start")
        .op<&PlayerScript::ThrowWeaponAttack_End>("ThrowWeaponAttack_End")
        .op<&PlayerScript::ThrowBladesFire>("ThrowBladesFire")
        .op<&PlayerScript::FlamThrowStart>("FlamThrowStart");
}

// ---- the slot gun ----

void PlayerScript::Firing() {
    const PlayerWeaponScript* gun = currentRangedWeapon.get();
    if (inDynamicAction || !gun) return;
    isFiring = true;
    if (ThirdPersonController* c = vtdc.get()) c->SetFiringStart(gun->WeaponShootAnim_ID);
}

void PlayerScript::StopFiring() {
    currentFireTarget.reset();
    isFiring = false;
    closestDistance = kNoTargetDistance;
    if (ThirdPersonController* c = vtdc.get()) c->SetFiringStop();
    if (Animator* a = found_.animator.get()) a->setInteger(ids().weaponShootId, 0);
}

void PlayerScript::WeaponFire() {
    if (PlayerWeaponScript* gun = currentRangedWeapon.get()) gun->Fire();
}

// ---- throws ----

void PlayerScript::ThrowWeaponAttack_Start() {
    if (isAttacking) return;
    const PlayerWeaponObject* throwable = weaponAt(PlayerWeapons, CurrentEquippedThrowableWeapon);
    if (!throwable || throwable->TW_CurrentAmmo < 1) return;
    const Animator* a = found_.animator.get();
    const int state = a ? a->currentState(0).nameHash : 0;
    if (state != ids().freeMovement && state != ids().freeCrouch) return;
    if (ThirdPersonController* c = vtdc.get()) {
        c->SetMovementInput(false);
        c->ThrowBladesAnimationStart(throwable->W_ThrowAttackID);
    }
    CheckDistance();
    invoke("ThrowWeaponAttack_End", kThrowTimeout);
}

void PlayerScript::ThrowBladesFire() {
    // One release per throw: the animation asks on every update of its window.
    if (isAttacking) return;
    isAttacking = true;
    PlayerWeaponObject* throwable = weaponAt(PlayerWeapons, CurrentEquippedThrowableWeapon);
    if (!throwable) return;
    const GameObject* target = currentFireTarget.get();
    const float distance =
        target ? glm::distance(transform().position(), target->transform().position()) : kUntargetedThrow;
    throwable->ThrowProjectile(distance);
}

void PlayerScript::ThrowWeaponAttack_End() {
    cancelInvoke("ThrowWeaponAttack_End");
    isAttacking = false;
    if (ThirdPersonController* c = vtdc.get()) {
        c->ThrowBladesAnimationEnd();
        c->SetMovementInput(true);
    }
}

// ---- the flame weapon ----

void PlayerScript::FlamThrowStart() {
    ParticleSystem* flames = flamthrow.get();
    if (!flames) return;
    flames->gameObject().setActive(true);
    if (!isflamthrowing) flames->play(true);
}

}  // namespace bc
