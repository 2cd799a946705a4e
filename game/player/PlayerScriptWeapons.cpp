// The player controller's part in the equipped ranged weapon: the fire button held and released, each
// shot the shooting animation raises, reloads, and the gate the animation opens for shooting.
#include "game/core/GameManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void PlayerScript::reflectWeapons(TypeBuilder<PlayerScript>& t) {
    t.op<&PlayerScript::W_UseRangedWeapon>("W_UseRangedWeapon")
        .op<&PlayerScript::W_ShootProjectile>("W_ShootProjectile")
        .op<&PlayerScript::W_Reload>("W_Reload")
        .op<&PlayerScript::W_Reload_End>("W_Reload_End")
        .op<&PlayerScript::W_PlayerCanShoot>("W_PlayerCanShoot");
}

namespace {

PlayerWeaponObject* weaponAt(const std::vector<Handle<PlayerWeaponObject>>& weapons, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= weapons.size()) return nullptr;
    return weapons[static_cast<std::size_t>(index)].get();
}

}  // namespace

void PlayerScript::W_UseRangedWeapon(bool isUsing) {
    PlayerWeaponObject* w = weaponAt(PlayerWeapons, CurrentEquippedWeapon);
    if (!w) return;
    ThirdPersonController* controller = vtdc.get();
    // The flame weapon's damage volume hears the button whatever else holds the shot back.
    if (w->isSpecialRangedWeapon) w->SpecialRangedAttack(isUsing);
    if (!isUsing) {
        // A release always ends the firing, even while the gate is shut: a gun put away under a held
        // fire button would otherwise keep the player turning to targets and the shooting animation on.
        if (!w->isSpecialRangedWeapon) {
            currentFireTarget.reset();
            isFiring = false;
            closestDistance = kNoTargetDistance;
        }
        if (controller) controller->W_SetUseWeapon(false, 0);
        return;
    }
    if (!CanShoot || inDynamicAction) return;
    if (!w->isSpecialRangedWeapon) isFiring = true;
    if (controller) controller->W_SetUseWeapon(true, CurrentEquippedWeapon);
}

void PlayerScript::W_ShootProjectile() {
    PlayerWeaponObject* w = weaponAt(PlayerWeapons, CurrentEquippedWeapon);
    if (!w || w->isSpecialRangedWeapon) return;
    if (GameObject* target = currentFireTarget.get())
        w->ShootProjectile(target->transform());
    else
        w->ShootProjectile();
}

void PlayerScript::W_Reload() {
    PlayerWeaponObject* w = weaponAt(PlayerWeapons, CurrentEquippedWeapon);
    if (!w) return;
    ThirdPersonController* controller = vtdc.get();
    if (controller) controller->W_SetReloadWeapon(CurrentEquippedWeapon);
    w->ReloadWeapon();
    if (PlayerWeaponButtonManager* ui = found_.PWBM.get()) ui->SetButtonInteractibility(false);
    // The lock lasts the length of the state current now (the reload state asked for starts at the next
    // animation pass).
    const Animator* a = controller ? controller->animator() : nullptr;
    invoke("W_Reload_End", a ? a->currentState(0).length : 0.f);
}

void PlayerScript::W_Reload_End() {
    if (ThirdPersonController* controller = vtdc.get())
        controller->W_SetReloadWeapon_End(CurrentEquippedWeapon);
    if (PlayerWeaponButtonManager* ui = found_.PWBM.get()) ui->SetButtonInteractibility(true);
}

void PlayerScript::W_PlayerCanShoot(bool val) {
    CanShoot = val;
}

}  // namespace bc
