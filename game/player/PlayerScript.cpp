#include "game/player/PlayerScript.h"

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerWeaponScript.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

void PlayerScript::reflect(TypeRegistry& r) {
    auto t = r.add<PlayerScript>();
    t.field<&PlayerScript::vtdc>("vtdc")
        .field<&PlayerScript::currentMeleeWeapon>("currentMeleeWeapon")
        .field<&PlayerScript::currentRangedWeapon>("currentRangedWeapon")
        .field<&PlayerScript::currentThrowWeapon>("currentThrowWeapon")
        .field<&PlayerScript::saz>("saz")
        .expected()
        .field<&PlayerScript::isGunEquipped>("isGunEquipped")
        .field<&PlayerScript::isFiring>("isFiring")
        .field<&PlayerScript::meleeHitting>("meleeHitting")
        .field<&PlayerScript::isAttacking>("isAttacking")
        .field<&PlayerScript::targethit>("targethit")
        .field<&PlayerScript::Enemyhit>("Enemyhit")
        .field<&PlayerScript::Attack_Button>("Attack_Button")
        .field<&PlayerScript::SpecialAttack_Button>("SpecialAttack_Button")
        .field<&PlayerScript::CrouchButton>("CrouchButton")
        .field<&PlayerScript::switchMelee>("switchMelee")
        .field<&PlayerScript::FireGun_Butt>("FireGun_Butt")
        .field<&PlayerScript::MeleeAttack_Butt>("MeleeAttack_Butt")
        .field<&PlayerScript::ThrowAttack_Butt>("ThrowAttack_Butt")
        .field<&PlayerScript::MeleeWeaponMeshes>("MeleeWeaponMeshes")
        .field<&PlayerScript::RangedWeaponMeshes>("RangedWeaponMeshes")
        .field<&PlayerScript::ThrowWeaponPrefabs>("ThrowWeaponPrefabs")
        .field<&PlayerScript::currentMeleeIndex>("currentMeleeIndex")
        .field<&PlayerScript::currentRangedWeaponsIndex>("currentRangedWeaponsIndex")
        .field<&PlayerScript::currentThrowWeaponIndex>("currentThrowWeaponIndex")
        .field<&PlayerScript::enemiesInSight>("enemiesInSight")
        .field<&PlayerScript::closestDistance>("closestDistance")
        .field<&PlayerScript::currentFireTarget>("currentFireTarget")
        .field<&PlayerScript::inDynamicAction>("inDynamicAction")
        .field<&PlayerScript::gm>("gm")
        .field<&PlayerScript::PlayerWeapons>("PlayerWeapons")
        .field<&PlayerScript::CurrentEquippedWeapon>("CurrentEquippedWeapon")
        .field<&PlayerScript::CurrentEquippedThrowableWeapon>("CurrentEquippedThrowableWeapon")
        .field<&PlayerScript::CanShoot>("CanShoot")
        .field<&PlayerScript::flamthrow>("flamthrow")
        .field<&PlayerScript::isflamthrowing>("isflamthrowing")
        .field<&PlayerScript::pressed>("pressed")
        .op<&PlayerScript::CheckDistance>("CheckDistance")
        .op<&PlayerScript::DynamicActionButton>("DynamicActionButton")
        .op<&PlayerScript::CratePickDrop>("CratePickDrop")
        .op<&PlayerScript::SetSwimTo1>("SetSwimTo1")
        .op<&PlayerScript::SetSwimTo0>("SetSwimTo0")
        .op<&PlayerScript::Test123>("Test123")
        .op<&PlayerScript::SetMeleeHittingTrue>("SetMeleeHittingTrue")
        .op<&PlayerScript::SetMeleeHittingFalse>("SetMeleeHittingFalse")
        .op<&PlayerScript::MeleeAttack_End>("MeleeAttack_End");
    reflectWeapons(t);
    reflectInventory(t);
}

void PlayerScript::onEnable() {}
void PlayerScript::onStart() {}
void PlayerScript::onPhysicsStep() {}
void PlayerScript::onCollisionEnter(const Collision& collision) {
    (void)collision;
}
void PlayerScript::onCollisionExit(const Collision& collision) {
    (void)collision;
}
void PlayerScript::onTriggerEnter(Collider& other) {
    (void)other;
}
void PlayerScript::onTriggerExit(Collider& other) {
    (void)other;
}
void PlayerScript::CheckDistance() {}
void PlayerScript::DynamicActionButton() {}
void PlayerScript::CratePickDrop(bool pick) {
    (void)pick;
}
Routine PlayerScript::SetSwimTo1() {
    co_return;
}
Routine PlayerScript::SetSwimTo0() {
    co_return;
}
Routine PlayerScript::Test123() {
    co_return;
}
void PlayerScript::MeleeAttack_End() {}
Animator* PlayerScript::playerAnimator() const {
    return animator.get();
}
UIController* PlayerScript::hud() const {
    return uicontroller.get();
}
Transform* PlayerScript::ownTransform() const {
    return _transform.get();
}

}  // namespace bc
