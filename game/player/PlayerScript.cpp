/*
 * Drives the player's targeting, swimming, crate carrying and HUD notices on top of the character
 * controller. onStart finds the components and tag ids that the later callbacks use through
 * handles, and a missing one skips just the work that needs it. While `isFiring` is set, the
 * physics step picks the nearest valid candidate and turns the player to it. Contacts start the
 * swim blend or show the blocked-area panel, and triggers tell the game manager which mission
 * point the player stands in. Crate handling and the end of a melee attack write to the animator
 * or controller directly.
 */
#include "game/player/PlayerScript.h"

#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponScript.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

constexpr float kSwimStep = 0.1f;          // the swim blend moves this much ...
constexpr float kSwimStepTime = 0.01f;     // ... at most this often
constexpr float kAlertFade = 0.07f;        // a living take-down target is held in "Alert" over a dead player
constexpr float kWeaponResetDelay = 0.5f;  // after the player object comes back (out of a car)
// In the player's local space, as the crate is parented to the player before this is applied.
const glm::vec3 kCrateHold{0.042f, 1.369f, 0.2f};
constexpr float kCrateTilt = -12.f;  // degrees about x: the crate leans back on the chest

struct Ids {
    int swim = Animator::parameterId("Swim");
    int pickCrate = Animator::parameterId("PickCrate");
    int inDynamicAction = Animator::parameterId("InDynamicAction");
    int alert = Animator::stateId("Alert");
};
// Built on the first call, so the names are looked up once and not during static initialisation.
const Ids& ids() {
    static const Ids i;
    return i;
}

}  // namespace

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
        .op<&PlayerScript::ShowHealth>("ShowHealth")
        .op<&PlayerScript::DynamicActionButton>("DynamicActionButton")
        .op<&PlayerScript::CratePickDrop>("CratePickDrop")
        .op<&PlayerScript::SetSwimTo1>("SetSwimTo1")
        .op<&PlayerScript::SetSwimTo0>("SetSwimTo0")
        .op<&PlayerScript::Test123>("Test123")
        .op<&PlayerScript::SetMeleeHittingTrue>("SetMeleeHittingTrue")
        .op<&PlayerScript::SetMeleeHittingFalse>("SetMeleeHittingFalse")
        .op<&PlayerScript::MeleeAttack_End>("MeleeAttack_End");
    // These add their operations to the same builder, so the whole class stays one registration.
    reflectWeapons(t);
    reflectInventory(t);
    reflectMelee(t);
    reflectRanged(t);
}

// ---- lifecycle ----

void PlayerScript::onEnable() {
    // On creation and every time the player comes back (out of a car): the equipped weapon is drawn again.
    invoke("ResetPlayerWeaponSystem", kWeaponResetDelay);
}

void PlayerScript::onStart() {
    GameObject& self = gameObject();
    // Replaces whatever controller was set on the field with the one on this object.
    vtdc = self.getComponent<ThirdPersonController>();
    found_.audioSource = self.getComponent<AudioSource>();
    found_.animator = self.getComponent<Animator>();
    // The animator may sit on a child model instead of the player object itself.
    if (!found_.animator) found_.animator = self.getComponentInChildren<Animator>();
    if (GameObject* o = world().find("UIController")) found_.uicontroller = o->getComponent<UIController>();
    if (GameManager* manager = GameManager::find(world())) gm = manager;
    // Depends on the `uicontroller` lookup above: the weapon selection is reached through the
    // controller's own `PWBM` object.
    if (const UIController* ui = found_.uicontroller.get())
        if (const GameObject* o = ui->PWBM.get()) found_.PWBM = o->getComponent<PlayerWeaponButtonManager>();
    if (auto* device = world().service<Device>()) device->setCursorVisible(true);
    // The collision handlers test for an id of at least 0 before comparing, so a negative id turns
    // its branch off instead of matching objects that have a negative tag id too.
    found_.waterTag = world().tagId("Water");
    found_.blockedAreaTag = world().tagId("blockedArea");
    // Needs `vtdc` and `uicontroller` from above. `shown_.health` starts at -1, so a first health
    // of 0 or more counts as a change and is written.
    ShowHealth();
}

void PlayerScript::onPhysicsStep() {
    holdTakedownTargetAlert();
    if (isFiring) CheckDistance();
}

void PlayerScript::onUpdate() {
    ShowHealth();
}

void PlayerScript::ShowHealth() {
    const ThirdPersonController* c = vtdc.get();
    const UIController* ui = found_.uicontroller.get();
    Image* bar = ui ? ui->healthbar.get() : nullptr;
    // Leaves before `shown_` is updated when the bar is missing, so a bar that appears later still
    // gets the current health. An unchanged value is not written again.
    if (!c || !bar || c->currentHealth == shown_.health) return;
    shown_.health = c->currentHealth;
    // Health counts out of 100: 75 gives a fill of 0.75.
    bar->setFillAmount(c->currentHealth / 100.f);
}

void PlayerScript::holdTakedownTargetAlert() {
    const SpecialAttackZoneScript* zone = saz.get();
    const GameObject* target = zone ? zone->currentTarget.get() : nullptr;
    const ThirdPersonController* c = vtdc.get();
    // Applies from the moment the player's health is 0 or less. The fade is then requested again
    // at each physics step for as long as the zone keeps this target.
    if (!target || !c || c->currentHealth > 0.f) return;
    const HealthManager* health = target->getComponent<HealthManager>();
    // A target without a HealthManager, or with health below 1, is left to its own animation.
    if (!health || health->health < 1) return;
    if (Animator* a = target->getComponent<Animator>()) a->crossFade(ids().alert, kAlertFade, 0);
}

// ---- target selection ----

void PlayerScript::CheckDistance() {
    // A copy: a candidate dropped on the way must not upset the walk.
    std::vector<Handle<GameObject>>& candidates = scratch_.candidates;
    candidates.assign(enemiesInSight.begin(), enemiesInSight.end());
    const glm::vec3 self = transform().position();
    // The two hit flags choose what counts as a target, and `Enemyhit` wins when both are set. For
    // enemies, a dead one is skipped, but an object without EnemyAI_Alternate still qualifies. For
    // training targets, the "hitobj" field must be set. With neither flag, each candidate is taken
    // out of `enemiesInSight` and the current target is cleared, so the list ends up empty.
    for (const Handle<GameObject>& h : candidates) {
        GameObject* o = h.get();
        if (Enemyhit) {
            const EnemyAI_Alternate* enemy = o ? o->getComponent<EnemyAI_Alternate>() : nullptr;
            if (!o || (enemy && enemy->isDead)) continue;
        } else if (targethit) {
            if (!o || !isTrainingTargetHit(*o)) continue;
        } else {
            // Erasing here is possible because the loop walks `candidates`, not `enemiesInSight`;
            // erasing from the walked list would invalidate the iterators.
            std::erase_if(enemiesInSight, [&](const Handle<GameObject>& e) { return e.sameAs(h); });
            currentFireTarget.reset();
            continue;
        }
        // `o` cannot be null here: both branches that fall through to this line have skipped null
        // handles.
        const float d = glm::distance(o->transform().position(), self);
        // Strictly nearer wins, so the first of two equal distances is kept. With a limit of 100
        // and candidates at 12, 7 and 9, the limit drops to 12, then to 7, and 9 is refused.
        if (d < closestDistance) {
            closestDistance = d;
            currentFireTarget = o;
        }
    }
    candidates.clear();  // no references held between selections
    if (const GameObject* target = currentFireTarget.get()) faceTarget(*target);
    // Restores the limit for the next selection. A 7 left here would shut out everything at 7 or
    // farther next time.
    closestDistance = kNoTargetDistance;
}

void PlayerScript::faceTarget(const GameObject& target) {
    Transform& t = transform();
    const glm::vec3 at = target.transform().position();
    const glm::vec3 self = t.position();
    // A target straight above or below gives no heading: keep the one we have.
    if (std::abs(at.x - self.x) < 1e-5f && std::abs(at.z - self.z) < 1e-5f) return;
    // Looks at the target's x and z at the player's own height, so the player turns without
    // tilting: from (0, 1, 0), a target at (3, 5, 4) is faced as (3, 1, 4).
    t.lookAt(glm::vec3(at.x, self.y, at.z));
}

Component* PlayerScript::withFieldSet(ComponentProbe& probe, const GameObject& o) {
    // Member 0 is the one field each of these probes names. A component that has the field but
    // leaves it unset is passed over, and null comes back when none has it set.
    return probe.find(o, [](const ComponentProbe::Match& m) { return m.isSet(0); }).component();
}

bool PlayerScript::isTrainingTargetHit(const GameObject& o) {
    return withFieldSet(probes_.hitobj, o) != nullptr;
}

// ---- contacts ----

void PlayerScript::onCollisionEnter(const Collision& collision) {
    const GameObject* o = collision.gameObject;
    if (!o) return;
    if (found_.waterTag >= 0 && o->tagId() == found_.waterTag) startSwim(true);
    if (found_.blockedAreaTag >= 0 && o->tagId() == found_.blockedAreaTag) showBlockedArea(o);
}

void PlayerScript::onCollisionExit(const Collision& collision) {
    const GameObject* o = collision.gameObject;
    if (!o) return;
    if (found_.waterTag >= 0 && o->tagId() == found_.waterTag) startSwim(false);
    if (found_.blockedAreaTag >= 0 && o->tagId() == found_.blockedAreaTag) showBlockedArea(nullptr);
}

void PlayerScript::onTriggerEnter(Collider& other) {
    GameManager* manager = gm.get();
    if (!manager) return;
    // The type is checked before the downcast to Behaviour, as the probe matches by field name and
    // may find another kind of component.
    if (Component* trigger = withFieldSet(probes_.pointUI, other.gameObject());
        trigger && trigger->type().isBehaviour)
        manager->currentAreaOfBreak = static_cast<Behaviour*>(trigger);
}

void PlayerScript::onTriggerExit(Collider& other) {
    GameManager* manager = gm.get();
    if (!manager) return;
    // Whichever point it held: leaving any point trigger leaves the point.
    if (withFieldSet(probes_.pointUI, other.gameObject())) manager->currentAreaOfBreak.reset();
}

// ---- swimming ----

void PlayerScript::startSwim(bool in) {
    if (ThirdPersonController* c = vtdc.get()) c->Crouch(false);
    // Both routines write the same "Swim" value, so both are stopped before one starts; left
    // running together they would pull the blend in opposite directions. Stopping the same one
    // also prevents a double-speed blend.
    stopRoutine("SetSwimTo0");
    stopRoutine("SetSwimTo1");
    if (in)
        startRoutine("SetSwimTo1", SetSwimTo1());
    else
        startRoutine("SetSwimTo0", SetSwimTo0());
    // No weapon changes in the water.
    if (PlayerWeaponButtonManager* ui = found_.PWBM.get()) ui->SetButtonInteractibility(!in);
}

Routine PlayerScript::SetSwimTo1() {
    const int swim = ids().swim;
    // Starts from the animator's present value, so a blend cut short halfway carries on without a
    // jump. From 0.35 it takes seven steps to reach 1.05, which is then clamped to 1. Already at
    // 1, the loop does not run.
    if (Animator* a = found_.animator.get()) shown_.swimAnimatorValue = a->getFloat(swim);
    while (shown_.swimAnimatorValue < 1.f) {
        co_await wait::seconds(kSwimStepTime);
        shown_.swimAnimatorValue += kSwimStep;
        // The handles are read again after each wait, since the animator or controller may have
        // gone in the meantime.
        if (Animator* a = found_.animator.get()) a->setFloat(swim, shown_.swimAnimatorValue);
        // Lifts the walk-only limit that picking up a crate sets.
        if (ThirdPersonController* c = vtdc.get()) c->SetWalkOnly(false);
    }
    if (shown_.swimAnimatorValue > 1.f) {
        shown_.swimAnimatorValue = 1.f;
        if (Animator* a = found_.animator.get()) a->setFloat(swim, shown_.swimAnimatorValue);
    }
}

// The mirror of SetSwimTo1: from 0.35 it goes through 0.25, 0.15 and 0.05 to -0.05, which is then
// clamped to 0.
Routine PlayerScript::SetSwimTo0() {
    const int swim = ids().swim;
    if (Animator* a = found_.animator.get()) shown_.swimAnimatorValue = a->getFloat(swim);
    while (shown_.swimAnimatorValue > 0.f) {
        co_await wait::seconds(kSwimStepTime);
        shown_.swimAnimatorValue -= kSwimStep;
        if (Animator* a = found_.animator.get()) a->setFloat(swim, shown_.swimAnimatorValue);
    }
    // The steps rarely land exactly on 0, so an overshoot is written back as a clean end value.
    if (shown_.swimAnimatorValue < 0.f) {
        shown_.swimAnimatorValue = 0.f;
        if (Animator* a = found_.animator.get()) a->setFloat(swim, shown_.swimAnimatorValue);
    }
}

// ---- blocked areas ----

void PlayerScript::showBlockedArea(const GameObject* area) {
    const UIController* ui = found_.uicontroller.get();
    GameObject* panel = ui ? ui->blockedAreaText.get() : nullptr;
    if (!panel) return;
    // A null area hides the panel, and the text below is emptied with it.
    panel->setActive(area != nullptr);
    // The wall's own name is the message: on the panel's "Text" child, or on the panel when it is the text.
    Transform* child = panel->transform().find("Text");
    // The panel's own Text is tried just when there is no "Text" child; a child without a Text
    // component leaves the message unwritten.
    Text* text = child ? child->gameObject().getComponent<Text>() : panel->getComponent<Text>();
    if (text) text->text = area ? area->name() : "";
}

// ---- crates ----

void PlayerScript::DynamicActionButton() {
    const SpecialAttackZoneScript* zone = saz.get();
    // The zone must allow picking for putting down as well as for picking up. Crouching blocks the
    // pick-up alone, and a missing controller counts as not crouching.
    if (!zone || zone->interactionType != SpecialAttackZoneScript::InteractionType::allowPick) return;
    const ThirdPersonController* c = vtdc.get();
    if (inDynamicAction)
        CratePickDrop(false);
    else if (!c || !c->isCrouching)
        CratePickDrop(true);
}

void PlayerScript::CratePickDrop(bool pick) {
    const SpecialAttackZoneScript* zone = saz.get();
    GameObject* crate = zone ? zone->currentTarget_Dynamic.get() : nullptr;
    if (pick) {
        // Returns before any state changes, so a pick without a crate does not put the player into
        // the carrying pose.
        if (!crate) return;
        // Test123 is started only if the one-shot was pending, so an ordinary pick-up leaves the
        // melee/ranged panel alone.
        if (usePressedOneShot()) startRoutine("Test123", Test123());
        // Physics is taken off the crate before it is attached: a dynamic body would fall or be
        // pushed away from the hold position, and a live collider could collide with the player.
        // The drop branch undoes both and then detaches it.
        if (auto* body = crate->getComponent<Rigidbody>()) body->isKinematic = true;
        if (auto* collider = crate->getComponent<Collider>()) collider->setEnabled(false);
        crate->transform().setParent(&transform(), true);
        crate->transform().setLocalPosition(kCrateHold);
        crate->transform().setLocalEulerAngles({kCrateTilt, 0.f, 0.f});
    } else if (crate) {
        if (auto* body = crate->getComponent<Rigidbody>()) body->isKinematic = false;
        if (auto* collider = crate->getComponent<Collider>()) collider->setEnabled(true);
        crate->transform().setParent(nullptr, true);
    }
    // A carried crate that went away still lets the player put the hands down.
    inDynamicAction = pick;
    // The flag, both animator parameters and the walk-only limit change together; a new way out of
    // carrying has to reset all of them, as CratePickDrop(false) does.
    if (Animator* a = found_.animator.get()) {
        a->setBool(ids().inDynamicAction, pick);
        a->setFloat(ids().pickCrate, pick ? 1.f : 0.f);
    }
    if (ThirdPersonController* c = vtdc.get()) c->SetWalkOnly(pick);
}

bool PlayerScript::usePressedOneShot() {
    if (!pressed) return false;
    // Cleared before the button is pressed, so a further call returns false until `pressed` is set
    // again.
    pressed = false;
    // The first entry of `PlayerWeapons` supplies the button. With an empty list or no button the
    // one-shot is still used up and true is returned.
    const PlayerWeaponObject* hands = PlayerWeapons.empty() ? nullptr : PlayerWeapons.front().get();
    if (WS_InventoryItem* button = hands ? hands->W_HH_MR_InventoryButton.get() : nullptr)
        button->OnItemButtonPressed();
    return true;
}

Routine PlayerScript::Test123() {
    co_await wait::seconds(0.5f);
    if (PlayerWeaponButtonManager* ui = found_.PWBM.get()) ui->WS_OpenClose_MeleeRanged(0.2f);
}

// ---- melee window ----

void PlayerScript::MeleeAttack_End() {
    // Drops a pending delayed call of this same method, so ending early is not followed by a
    // second end that could cut into the next attack.
    cancelInvoke("MeleeAttack_End");
    // Closes the damage window: each PlayerAttackCheck that follows this controller switches its
    // collider off at its next physics step.
    meleeHitting = false;
    if (ThirdPersonController* c = vtdc.get()) {
        c->SetMeleeAttack_End();
        c->SetMovementInput(true);
    }
}

// ---- read by the other player components ----

UIController* PlayerScript::hud() const {
    // Null until onStart has found the controller, and in a level without one.
    return found_.uicontroller.get();
}

}  // namespace bc
