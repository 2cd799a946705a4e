/*
 * Runs a slot weapon that either fires a ray or throws an object, with both modes drawing on the
 * same roundLeft count. Fire and ThrowBladeAttack each begin with findLinks, so neither depends on
 * onStart having run first. A shot goes through sound, flash, tracer and ray before a round is
 * taken off; a throw makes its object from a cached template and hands it to
 * PlayerWeaponObject::launchThrown. Both finish by writing the new count to their own HUD text.
 */
#include "game/player/PlayerWeaponScript.h"

#include <algorithm>
#include <limits>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/effects/CombatFeedback.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {

void PlayerWeaponScript::reflect(TypeRegistry& r) {
    using T = PlayerWeaponScript;
    // The op name "HideMuzzleFlash" has to stay the same as the string Fire gives to invoke and
    // cancelInvoke.
    r.add<T>()
        .field<&T::enemyTags>("enemyTags")
        .field<&T::damage>("damage")
        .field<&T::fireSound>("fireSound")
        .field<&T::maxRounds>("maxRounds")
        .field<&T::roundLeft>("roundLeft")
        .field<&T::muzzleFlash>("muzzleFlash")
        .field<&T::hitMark>("hitMark")
        .field<&T::projectileWeapon_prefab>("projectileWeapon_prefab")
        .field<&T::fireRaycastOrigin>("fireRaycastOrigin")
        .field<&T::ThrowAnim_ID>("ThrowAnim_ID")
        .field<&T::WeaponShootAnim_ID>("WeaponShootAnim_ID")
        .field<&T::weaponSprite>("weaponSprite")
        .field<&T::isAvailable>("isAvailable")
        .op<&T::Fire>("Fire")
        .op<&T::ThrowBladeAttack>("ThrowBladeAttack")
        .op<&T::HideMuzzleFlash>("HideMuzzleFlash");
}

void PlayerWeaponScript::onStart() {
    findLinks();
}

// The manager and audio source are looked for again on each call while still unset; the tag id and
// ray mask are worked out once, behind names_.found.
void PlayerWeaponScript::findLinks() {
    if (!gm)
        if (GameManager* manager = GameManager::find(world())) gm = manager;
    if (!audiosource) audiosource = gameObject().getComponent<AudioSource>();
    if (names_.found) return;
    names_.found = true;
    names_.enemyTag = world().tagId("Enemy");
    // Every layer a ray takes by default: only "Ignore Raycast" is looked through.
    names_.shotMask =
        LayerMask::kEverything & ~LayerMask::of(LayerMask::nameToLayer(world(), "Ignore Raycast"));
}

// Picks the gun counter for true and the throwable counter for false. Null means there is no
// manager, HUD or text, and callers then skip the display.
Text* PlayerWeaponScript::hudText(bool gun) const {
    const GameManager* manager = gm.get();
    const UIController* hud = manager ? manager->uicontroller.get() : nullptr;
    if (!hud) return nullptr;
    return gun ? hud->gunAmmo_Count_UI.get() : hud->throw_Count_UI.get();
}

void PlayerWeaponScript::Fire() {
    findLinks();
    if (roundLeft > 0) {
        if (AudioSource* source = audiosource.get(); source && !fireSound.empty())
            source->playOneShot(fireSound.path);
        if (GameObject* flash = muzzleFlash.get()) {
            // The flash puts itself out: each shot shows it afresh for its own short while.
            flash->setActive(true);
            // Drops the hide still pending from the previous shot. With shots at 0 and 0.05 s, the
            // first hide would otherwise put the second flash out at 0.08 s, after only 0.03 s.
            cancelInvoke("HideMuzzleFlash");
            invoke("HideMuzzleFlash", kFlashTime);
        }
        const Transform* origin = fireRaycastOrigin.get();
        PhysicsWorld* physics = world().service<PhysicsWorld>();
        // Seen, not felt: the tracer and a wall's sparks (the gun's own flash is shown above).
        if (CombatFeedback* fx = CombatFeedback::find(); fx && origin)
            fx->ShotFired(origin->position(), origin->forward(), &gameObject(), false);
        RaycastHit hit;
        // The order matters: origin and physics are checked before use, and hit is read only once
        // the ray has struck something.
        if (origin && physics &&
            physics->raycast(origin->position(), origin->forward(), std::numeric_limits<float>::infinity(),
                             names_.shotMask, hit) &&
            hurtsEnemies() && hit.gameObject && hit.gameObject->tagId() == names_.enemyTag)
            if (EnemyAI_Alternate* enemy = hit.gameObject->getComponent<EnemyAI_Alternate>())
                enemy->GetHit(damage, true);
        // A miss costs a round too: with roundLeft at 1, the shot leaves 0 and the next call takes
        // the else branch.
        --roundLeft;
    } else {
        roundLeft = 0;
    }
    if (Text* count = hudText(true)) count->text = std::to_string(roundLeft);
}

bool PlayerWeaponScript::hurtsEnemies() const {
    // The designer's list is read at each shot: a gun may be given other targets during the level.
    return names_.enemyTag >= 0 && std::find(enemyTags.begin(), enemyTags.end(), "Enemy") != enemyTags.end();
}

void PlayerWeaponScript::HideMuzzleFlash() {
    if (GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

void PlayerWeaponScript::ThrowBladeAttack(float distance) {
    findLinks();
    // Nothing left, nothing thrown: the count never goes below 0.
    Transform* origin = fireRaycastOrigin.get();
    if (roundLeft < 1 || !origin || projectileWeapon_prefab.empty()) return;
    // A path is loaded once, even if that fails; only a changed path causes another load.
    if (!names_.thrownTried || names_.thrownPath != projectileWeapon_prefab.path) {
        names_.thrownTried = true;
        names_.thrownPath = projectileWeapon_prefab.path;
        SceneLoader* loader = world().service<SceneLoader>();
        names_.thrownTemplate = loader ? loader->loadTemplate(projectileWeapon_prefab.path) : nullptr;
    }
    const GameObject* thrownTemplate = names_.thrownTemplate.get();
    if (!thrownTemplate) return;
    GameObject& thrown = world().instantiate(*thrownTemplate, origin->position(), origin->rotation());
    PlayerWeaponObject::launchThrown(thrown, *origin, distance);
    // Reached only after a launch, so the early returns above leave the count untouched.
    --roundLeft;
    if (Text* count = hudText(false)) count->text = std::to_string(roundLeft);
}

}  // namespace bc
