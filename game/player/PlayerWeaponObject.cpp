/*
 * Handles one weapon of the player, whatever its kind: bare hands, melee, gun or throwable.
 * Creation links it to the manager, the HUD and the player and settles its ammunition counts;
 * Switch then dresses the HUD for it when it is selected. After that the kinds part ways: guns
 * spawn projectiles and reload from a reserve, melee weapons deal damage from trigger contacts,
 * throwables are spawned at the hand and launched. The counts are the shared state, and a change
 * to them is followed by a redraw of the ring or the reserve text and, where persistence is on, a
 * write to the preferences. The links are looked up again before use, because parts of the HUD may
 * appear after the weapon.
 */
#include "game/player/PlayerWeaponObject.h"

#include <optional>
#include <string>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/effects/CombatFeedback.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIController.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/GenericExplosion.h"
#include "game/player/NinjaBlades.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/RW_SpecialAttackManager.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

// A muzzle effect that says nothing of how long it lasts goes after this long.
constexpr float kEffectFallbackLife = 2.f;

void show(const Handle<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

// The sprite of a use button's picture (the image on the button's object).
void putSprite(const Handle<Button>& button, const AssetRef& sprite) {
    // The sprite is changed only if the button and an image on the same object exist; otherwise
    // the old picture stays.
    if (Button* b = button.get())
        if (Image* image = b->gameObject().getComponent<Image>()) image->sprite = sprite;
}

// A throwable with nothing to throw, or a gun with nothing to fire: the throw or shot is skipped.
std::optional<std::string> hasWhatItLaunches(const Component& c) {
    // The cast holds because the check is registered on PlayerWeaponObject's own entry in reflect.
    const auto& w = static_cast<const PlayerWeaponObject&>(c);
    if (w.W_Type == PlayerWeaponObject::WeaponType::ThrowableWeapon && w.ThrowablePrefab.empty())
        return "a throwable weapon with no ThrowablePrefab: its throws are skipped";
    // Special ranged weapons are exempt: they attack through RW_SAM and need no projectile.
    if (w.W_Type == PlayerWeaponObject::WeaponType::RangedWeapon && !w.isSpecialRangedWeapon &&
        w.ProjectilePrefab.empty())
        return "a ranged weapon with no ProjectilePrefab: its shots are skipped";
    // No value means there is nothing to report.
    return std::nullopt;
}

}  // namespace

// GM and UIC are not registered, so findLinks has to fill them at run time, whereas PS and PWBM
// may also come from the scene.
void PlayerWeaponObject::reflect(TypeRegistry& r) {
    r.enumeration<WeaponType>(
        "PlayerWeaponObject.WeaponType",
        {{"HandToHand", 0}, {"MeleeWeapon", 1}, {"RangedWeapon", 2}, {"ThrowableWeapon", 3}});
    // ShootProjectile has two overloads, so its registration needs the cast to pick the one
    // without a target.
    r.add<PlayerWeaponObject>()
        .field<&PlayerWeaponObject::PS>("PS")
        .field<&PlayerWeaponObject::PWBM>("PWBM")
        .field<&PlayerWeaponObject::W_MRT_InventoryButton>("W_MRT_InventoryButton")
        .field<&PlayerWeaponObject::W_ID>("W_ID")
        .field<&PlayerWeaponObject::W_Type>("W_Type")
        .field<&PlayerWeaponObject::W_DamageAmount>("W_DamageAmount")
        .field<&PlayerWeaponObject::W_Animation_ID>("W_Animation_ID")
        .field<&PlayerWeaponObject::W_ShowBlood>("W_ShowBlood")
        .field<&PlayerWeaponObject::W_IsAvailable>("W_IsAvailable")
        .field<&PlayerWeaponObject::W_Icon>("W_Icon")
        .field<&PlayerWeaponObject::TargetTags>("TargetTags")
        .field<&PlayerWeaponObject::W_SFx>("W_SFx")
        .field<&PlayerWeaponObject::W_Draw_SFx>("W_Draw_SFx")
        .field<&PlayerWeaponObject::W_Holster_SFx>("W_Holster_SFx")
        .field<&PlayerWeaponObject::W_Reload_SFx>("W_Reload_SFx")
        .field<&PlayerWeaponObject::W_Looped_SFx>("W_Looped_SFx")
        .field<&PlayerWeaponObject::W_PFx>("W_PFx")
        .field<&PlayerWeaponObject::W_Looped_PFx>("W_Looped_PFx")
        .field<&PlayerWeaponObject::Looped_PFx_SpawnPoint>("Looped_PFx_SpawnPoint")
        // Registered so that a copy of the weapon points at its own copy of the effect.
        .field<&PlayerWeaponObject::SpawnedLoopParticle>("SpawnedLoopParticle")
        .field<&PlayerWeaponObject::SP_PointLight>("SP_PointLight")
        .field<&PlayerWeaponObject::SP_DimDL>("SP_DimDL")
        .field<&PlayerWeaponObject::W_AudioSource>("W_AudioSource")
        .field<&PlayerWeaponObject::W_ButtonSprite>("W_ButtonSprite")
        .field<&PlayerWeaponObject::HasSpecialAttack>("HasSpecialAttack")
        .field<&PlayerWeaponObject::W_HH_MR_InventoryButton>("W_HH_MR_InventoryButton")
        .field<&PlayerWeaponObject::W_HH_T_InventoryButton>("W_HH_T_InventoryButton")
        .field<&PlayerWeaponObject::W_MeleeAttackID>("W_MeleeAttackID")
        .field<&PlayerWeaponObject::hasHealth>("hasHealth")
        .field<&PlayerWeaponObject::RW_TotalAmmo>("RW_TotalAmmo")
        .field<&PlayerWeaponObject::RW_AmmoSlotsLimit>("RW_AmmoSlotsLimit")
        .field<&PlayerWeaponObject::RW_CurrentAmmo>("RW_CurrentAmmo")
        .field<&PlayerWeaponObject::ProjectileSpawnPoint>("ProjectileSpawnPoint")
        .field<&PlayerWeaponObject::ProjectileDirection>("ProjectileDirection")
        .field<&PlayerWeaponObject::ProjectilePrefab>("ProjectilePrefab")
        .field<&PlayerWeaponObject::isSpecialRangedWeapon>("isSpecialRangedWeapon")
        .field<&PlayerWeaponObject::RW_SAM>("RW_SAM")
        .field<&PlayerWeaponObject::W_ThrowAttackID>("W_ThrowAttackID")
        .field<&PlayerWeaponObject::TW_TotalAmmo>("TW_TotalAmmo")
        .field<&PlayerWeaponObject::TW_AmmoSlotsLimit>("TW_AmmoSlotsLimit")
        .field<&PlayerWeaponObject::TW_CurrentAmmo>("TW_CurrentAmmo")
        .field<&PlayerWeaponObject::ThrowableDirection>("ThrowableDirection")
        .field<&PlayerWeaponObject::ThrowablePrefab>("ThrowablePrefab")
        .field<&PlayerWeaponObject::PlayerPref_ID>("PlayerPref_ID")
        .field<&PlayerWeaponObject::ResetPlayerPref>("ResetPlayerPref")
        .field<&PlayerWeaponObject::isPlayerPrefActive>("isPlayerPrefActive")
        .op<static_cast<void (PlayerWeaponObject::*)()>(&PlayerWeaponObject::ShootProjectile)>(
            "ShootProjectile")
        .op<&PlayerWeaponObject::ReloadWeapon>("ReloadWeapon")
        .op<&PlayerWeaponObject::ReloadWeapon_Delay>("ReloadWeapon_Delay")
        .op<&PlayerWeaponObject::UpdateTotalAmmoCount>("UpdateTotalAmmoCount")
        .op<&PlayerWeaponObject::AmmoIncrement>("AmmoIncrement")
        .op<&PlayerWeaponObject::SetWeaponAvailability>("SetWeaponAvailability")
        .op<&PlayerWeaponObject::SpecialRangedAttack>("SpecialRangedAttack")
        .op<&PlayerWeaponObject::ThrowProjectile>("ThrowProjectile")
        .sceneCheck(hasWhatItLaunches);
}

// ---- creation ----

void PlayerWeaponObject::onCreate() {
    // Comes first because the special attack button below is reached through PWBM, which this
    // fills in.
    findLinks();
    loadOrResetCounts();
    if (isBareHands())
        if (PlayerWeaponButtonManager* ui = PWBM.get()) show(ui->HH_SpecialAttack, HasSpecialAttack);
    // Gives the special attack manager its way back to this weapon.
    if (isSpecialRangedWeapon)
        if (RW_SpecialAttackManager* sam = RW_SAM.get()) sam->PWO = this;
}

// Each link is searched for only while it is empty, so links set in the scene are kept and
// repeated calls cost little. The order matters: the manager leads to the HUD and the player, and
// the HUD leads to the button manager. A link that cannot be found stays empty and is tried again
// on the next call.
void PlayerWeaponObject::findLinks() {
    if (!GM)
        if (GameManager* manager = GameManager::find(world())) GM = manager;
    GameManager* gm = GM.get();
    if (!UIC && gm) {
        UIC = gm->uicontroller;
        // A level may leave the manager's HUD for the manager to find on its first frame.
        if (!UIC)
            if (GameObject* o = world().find("UIController"))
                UIC = Handle<UIController>(o->getComponent<UIController>());
    }
    // The player comes from the manager, so without a manager this stays empty for now.
    if (!PS && gm)
        if (GameObject* p = gm->player.get()) PS = Handle<PlayerScript>(p->getComponent<PlayerScript>());
    if (!PWBM)
        if (UIController* hud = UIC.get())
            if (GameObject* o = hud->PWBM.get())
                PWBM = Handle<PlayerWeaponButtonManager>(o->getComponent<PlayerWeaponButtonManager>());
}

// Settles where the counts come from. Without a persistence id, or without a preferences store,
// the scene's values stand. Only the ranged counts are covered; the throwable count is not stored.
void PlayerWeaponObject::loadOrResetCounts() {
    if (PlayerPref_ID == kNoPersistence) return;
    PreferencesStore* prefs = world().service<PreferencesStore>();
    if (!prefs) return;
    // Wins over isPlayerPrefActive: with both set, the stored counts are overwritten and nothing
    // is read back.
    if (ResetPlayerPref) {
        // The store gets the defaults for the next level; this level keeps what its scene says.
        prefs->setInt(totalAmmoKey(), kDefaultReserve);
        prefs->setInt(currentAmmoKey(), RW_AmmoSlotsLimit);
        ResetPlayerPref = false;
    } else if (isPlayerPrefActive) {
        // A weapon with nothing stored yet starts with the default reserve and a full magazine.
        RW_TotalAmmo = prefs->getInt(totalAmmoKey(), kDefaultReserve);
        RW_CurrentAmmo = prefs->getInt(currentAmmoKey(), RW_AmmoSlotsLimit);
    }
}

// Builds both keys once and again only when PlayerPref_ID changes, so that storing after a shot
// does not join strings each time. keysMade_ is needed as well, since the id could equal keyId_'s
// starting value before any key exists.
void PlayerWeaponObject::makeKeys() const {
    if (keysMade_ && keyId_ == PlayerPref_ID) return;
    keyId_ = PlayerPref_ID;
    totalKey_ = std::string(SavedKeys::kTotalAmmoPrefix) + PlayerPref_ID;
    currentKey_ = std::string(SavedKeys::kCurrentAmmoPrefix) + PlayerPref_ID;
    keysMade_ = true;
}

// The reference points into the cache, so its text changes if the id has changed by the next key
// request.
const std::string& PlayerWeaponObject::totalAmmoKey() const {
    makeKeys();
    return totalKey_;
}

const std::string& PlayerWeaponObject::currentAmmoKey() const {
    makeKeys();
    return currentKey_;
}

// ---- selection ----

void PlayerWeaponObject::Switch(HandToHandType _HHType) {
    // Called on the weapon being selected. Its own looped effect is stopped first, and of the four
    // kinds only melee starts it again.
    findLinks();
    stopLoopedEffect();
    PlayerWeaponButtonManager* ui = PWBM.get();
    switch (W_Type) {
        case WeaponType::HandToHand:
            // Bare hands on the throwable side mean that no throwable is held: only that holder
            // goes, and the buttons of the other weapon stay.
            if (_HHType == HandToHandType::HH_Throwable) {
                if (ui) show(ui->TW_ButtonHolder, false);
            } else if (ui) {
                // Hides the other kinds' buttons before showing its own; the reverse order would
                // hide what was just shown.
                ui->DisableAllButtons();
                if (GameObject* hand = ui->HH_Button.get()) {
                    if (Image* image = hand->getComponent<Image>()) image->sprite = W_ButtonSprite;
                    hand->setActive(true);
                }
                // DisableAllButtons has just hidden this button, so it returns only for hands that
                // have a special attack.
                show(ui->HH_SpecialAttack, HasSpecialAttack);
            }
            playOnce(W_Holster_SFx);
            break;
        case WeaponType::MeleeWeapon:
            if (ui) {
                ui->DisableAllButtons();
                putSprite(ui->MW_UseButton, W_ButtonSprite);
                show(ui->MW_ButtonHolder, true);
            }
            playOnce(W_Draw_SFx);
            startLoopedEffect();
            if (!W_Looped_SFx.empty())
                if (AudioSource* source = W_AudioSource.get()) {
                    // The loop takes over the source's own clip, while single sounds go through
                    // playOneShot on the same source.
                    source->clip = W_Looped_SFx;
                    source->loop = true;
                    source->playOnAwake = true;
                    source->play();
                }
            break;
        case WeaponType::RangedWeapon:
            if (ui) {
                ui->DisableAllButtons();
                putSprite(ui->RW_UseButton, W_ButtonSprite);
                show(ui->RW_ButtonHolder, true);
                // The ring shows the counts as they are; selecting a gun does not refill it.
                ui->Instantiate_RWAmmoSlots(RW_AmmoSlotsLimit, RW_CurrentAmmo);
            }
            // Writes the reserve text for this gun, as the same text field serves whichever gun is
            // selected.
            UpdateTotalAmmoCount();
            playOnce(W_Draw_SFx);
            break;
        case WeaponType::ThrowableWeapon:
            // The melee/ranged/hand buttons stay as they are.
            if (ui) {
                putSprite(ui->TW_UseButton, W_ButtonSprite);
                show(ui->TW_ButtonHolder, true);
                ui->Instantiate_TWAmmoSlots(TW_AmmoSlotsLimit, TW_CurrentAmmo);
            }
            break;
    }
}

// Makes the effect on the first selection and reuses it afterwards. It is made as a child of the
// weapon, so it moves along with it.
void PlayerWeaponObject::startLoopedEffect() {
    if (W_Looped_PFx.empty()) return;
    if (!SpawnedLoopParticle) {
        const GameObject* effect = templateOf(W_Looped_PFx, loopTemplate_);
        const Transform* at = Looped_PFx_SpawnPoint.get();
        // Without a loaded effect or a spawn point there is nothing to show, and the light is left
        // alone too.
        if (!effect || !at) return;
        GameObject& made = world().instantiate(*effect, at->position(), at->rotation(), &transform());
        SpawnedLoopParticle = Handle<ParticleSystem>(made.getComponentInChildren<ParticleSystem>(true));
        if (!SpawnedLoopParticle) return;
    }
    SpawnedLoopParticle->play(true);
    // The light follows the effect: on here, off in stopLoopedEffect.
    if (Light* light = SP_PointLight.get()) light->setEnabled(true);
}

// Null until an effect has been made or linked in the scene.
ParticleSystem* PlayerWeaponObject::loopedEffect() const {
    return SpawnedLoopParticle.get();
}

void PlayerWeaponObject::stopLoopedEffect() {
    ParticleSystem* effect = SpawnedLoopParticle.get();
    if (!effect) return;
    effect->stop(true);
    if (Light* light = SP_PointLight.get()) light->setEnabled(false);
}

// An empty clip or a missing source means silence, so callers need not check which sounds a weapon
// has.
void PlayerWeaponObject::playOnce(const AssetRef& clip) const {
    if (clip.empty()) return;
    if (AudioSource* source = W_AudioSource.get()) source->playOneShot(clip.path);
}

// Loads an asset once and hands out the same template afterwards. The result is null for an empty
// asset, a missing loader or a failed load, and callers treat that as nothing to spawn. Each asset
// has its own cache, since a cache remembers a single path.
const GameObject* PlayerWeaponObject::templateOf(const AssetRef& asset, TemplateCache& cache) const {
    if (asset.empty()) return nullptr;
    if (cache.tried && cache.path == asset.path) return cache.made.get();
    SceneLoader* loader = world().service<SceneLoader>();
    // Noted before the load and whatever its outcome, so an asset that cannot be loaded is not
    // requested again with each shot. A different path starts a new attempt.
    cache.tried = true;
    cache.path = asset.path;
    cache.made = Handle<GameObject>(loader ? loader->loadTemplate(asset.path) : nullptr);
    return cache.made.get();
}

// ---- shooting ----

void PlayerWeaponObject::ShootProjectile(const Transform& Target) {
    // The pointer is used only during the call and is not kept.
    shoot(&Target);
}

void PlayerWeaponObject::ShootProjectile() {
    shoot(nullptr);
}

void PlayerWeaponObject::shoot(const Transform* target) {
    // An empty magazine turns the trigger into a reload request to the player; nothing is spawned
    // or spent.
    if (RW_CurrentAmmo <= 0) {
        findLinks();
        if (PlayerScript* ps = PS.get()) ps->W_Reload();
        return;
    }
    const Transform* muzzle = ProjectileSpawnPoint.get();
    const Transform* direction = ProjectileDirection.get();
    const GameObject* projectile = templateOf(ProjectilePrefab, projectileTemplate_);
    // Checked before anything is spawned, so a shot that cannot happen costs no ammunition.
    if (!muzzle || !direction || !projectile) return;

    // Position and rotation come from different transforms: the shot leaves from the muzzle but
    // heads where ProjectileDirection points.
    GameObject& shot = world().instantiate(*projectile, muzzle->position(), direction->rotation());
    // Aims kAimHeight above the target's position. It must come before the velocity is set,
    // because that is taken from the shot's forward direction.
    if (target) shot.transform().lookAt(target->position() + glm::vec3(0.f, kAimHeight, 0.f));
    if (Rigidbody* body = shot.getComponent<Rigidbody>())
        body->setVelocity(shot.transform().forward() * (target ? kAimedSpeed : kStraightSpeed));

    // Lowered before the ring and the store are updated, as both take the count that is left: with
    // 6 rounds, this shot passes 5 to each.
    --RW_CurrentAmmo;
    findLinks();
    // The last argument tells whether the weapon lacks a muzzle effect of its own.
    if (CombatFeedback* fx = CombatFeedback::find()) {
        const PlayerScript* ps = PS.get();
        fx->ShotFired(muzzle->position(), shot.transform().forward(), ps ? &ps->gameObject() : nullptr, W_PFx.empty());
    }
    if (PlayerWeaponButtonManager* ui = PWBM.get()) ui->Deplete_RWAmmoSlot(RW_AmmoSlotsLimit, RW_CurrentAmmo);
    playOnce(W_SFx);
    if (const GameObject* flash = templateOf(W_PFx, flashTemplate_)) {
        GameObject& made = world().instantiate(*flash, muzzle->position(), muzzle->rotation());
        const ParticleSystem* p = made.getComponentInChildren<ParticleSystem>(true);
        // A one-time effect stays until its last particles can have died: a duration of 0.5 and a
        // lifetime of 0.3 give 0.8 seconds. A looping effect never ends by itself, so it gets the
        // fixed time, as does one without a particle system.
        world().destroy(made, p && !p->loop ? p->duration + p->startLifetime : kEffectFallbackLife);
    }
    // Only the magazine is written, since a shot leaves the reserve unchanged.
    storeCurrentAmmo();
}

void PlayerWeaponObject::storeCurrentAmmo() {
    if (!isPlayerPrefActive) return;
    if (PreferencesStore* prefs = world().service<PreferencesStore>())
        prefs->setInt(currentAmmoKey(), RW_CurrentAmmo);
}

// ---- reloading and the reserve ----

void PlayerWeaponObject::ReloadWeapon() {
    // Returns at once; the counts change only after kReloadDelay, when the routine goes on.
    startRoutine("ReloadWeapon_Delay", ReloadWeapon_Delay());
}

Routine PlayerWeaponObject::ReloadWeapon_Delay() {
    co_await wait::seconds(kReloadDelay);
    // Tested after the delay, because shots or pickups during the wait can change both counts. An
    // empty reserve or a full magazine ends the reload without a sound.
    if (RW_TotalAmmo <= 0 || RW_CurrentAmmo >= RW_AmmoSlotsLimit) co_return;
    if (RW_TotalAmmo < RW_AmmoSlotsLimit) {
        // What was left in the magazine is not put back: the reserve becomes the magazine.
        RW_CurrentAmmo = RW_TotalAmmo;
        // Must follow the copy above, or the magazine would be filled with 0.
        RW_TotalAmmo = 0;
    } else {
        // Takes only what is missing: with a limit of 6, a magazine of 2 and a reserve of 20, 4
        // rounds move and 16 stay. This has to come before the magazine is filled, or the
        // difference would be 0. The reserve is at least the limit here, so it cannot fall below
        // 0.
        RW_TotalAmmo -= RW_AmmoSlotsLimit - RW_CurrentAmmo;
        RW_CurrentAmmo = RW_AmmoSlotsLimit;
    }
    // Also stores both counts, so it has to wait until both have their new values.
    UpdateTotalAmmoCount();
    if (PlayerWeaponButtonManager* ui = PWBM.get())
        ui->Instantiate_RWAmmoSlots(RW_AmmoSlotsLimit, RW_CurrentAmmo);
    playOnce(W_Reload_SFx);
}

// Brings the HUD and the store in line with the counts; a reserve of 16 is shown as (16). Call it
// after a change to RW_TotalAmmo, which nothing else here writes to the text.
void PlayerWeaponObject::UpdateTotalAmmoCount() {
    findLinks();
    PlayerWeaponButtonManager* ui = PWBM.get();
    if (!ui) return;
    if (Text* reserve = ui->RW_AmmoCount.get()) reserve->text = fmt::format("({})", RW_TotalAmmo);
    if (!isPlayerPrefActive) return;
    if (PreferencesStore* prefs = world().service<PreferencesStore>()) {
        prefs->setInt(totalAmmoKey(), RW_TotalAmmo);
        prefs->setInt(currentAmmoKey(), RW_CurrentAmmo);
    }
}

// The id check lets a caller offer a pickup to several weapons, of which the one with the matching
// W_ID takes it. An unavailable weapon takes nothing. Only the reserve grows; the magazine gets
// the rounds at the next reload.
void PlayerWeaponObject::AmmoIncrement(int WA_ID, int IncrementAmount) {
    if (WA_ID != W_ID || !W_IsAvailable) return;
    RW_TotalAmmo += IncrementAmount;
    UpdateTotalAmmoCount();
}

// ---- melee hits ----

void PlayerWeaponObject::onTriggerEnter(Collider& other) {
    // The tag test comes first, so contacts with scenery end before any link is looked up.
    GameObject& o = other.gameObject();
    if (!targets_.has(world(), TargetTags, o)) return;
    findLinks();
    const PlayerScript* ps = PS.get();
    // The weapon's collider can touch things while it is merely carried; a contact counts only
    // while the player's strike is in its hitting phase.
    if (!ps || !ps->meleeHitting) return;
    if (EnemyAI_Alternate* enemy = o.getComponent<EnemyAI_Alternate>()) ApplyMeleeWeaponDamage(*enemy);
    // Independent of the enemy test, so an object that is both gets both calls.
    if (const ComponentProbe::Match item = collectable_.find(o)) item.callWith(0, &transform());
}

// SetCanBeHit runs before GetHit, so whatever it changes in the enemy is in place when the damage
// arrives.
void PlayerWeaponObject::ApplyMeleeWeaponDamage(EnemyAI_Alternate& enemy) {
    enemy.SetCanBeHit();
    findLinks();
    // Changes the weapon's own setting and not just this hit, so later hits show no blood either.
    if (const GameManager* gm = GM.get(); gm && gm->GameVideoMode) W_ShowBlood = false;
    enemy.GetHit(W_DamageAmount, W_ShowBlood);
    playOnce(W_SFx);
}

// ---- ownership and the flame weapon ----

void PlayerWeaponObject::SetWeaponAvailability(bool isAvailable) {
    findLinks();
    // Written before the player's routine starts, so the rebuilt selection sees the new value.
    // That routine is started on the player and therefore does not depend on this weapon's object
    // staying active.
    W_IsAvailable = isAvailable;
    if (PlayerScript* ps = PS.get()) ps->startRoutine("ReInitializeWS", ps->ReInitializeWS());
}

// A special ranged weapon does not use the magazine code above; its manager starts and stops the
// attack.
void PlayerWeaponObject::SpecialRangedAttack(bool isActive) {
    if (RW_SpecialAttackManager* sam = RW_SAM.get()) sam->UseWeapon(isActive);
}

// ---- throwing ----

void PlayerWeaponObject::ThrowProjectile(float _Distance) {
    // Out of throwables (the selection changed during the throw) or nothing to throw: no throw at all,
    // and the count does not go below 0.
    Transform* hand = ThrowableDirection.get();
    const GameObject* throwable = templateOf(ThrowablePrefab, throwTemplate_);
    if (TW_CurrentAmmo < 1 || !hand || !throwable) return;
    // Spawned with the hand's present rotation, before launchThrown tilts the hand for a lob.
    GameObject& thrown = world().instantiate(*throwable, hand->position(), hand->rotation());
    --TW_CurrentAmmo;
    findLinks();
    // Gets the count already lowered, as with a gun's ring.
    if (PlayerWeaponButtonManager* ui = PWBM.get()) ui->Deplete_TWAmmoSlot(TW_AmmoSlotsLimit, TW_CurrentAmmo);
    launchThrown(thrown, *hand, _Distance);
}

// The square root of range times gravity is the speed that carries a body that far over level
// ground when it leaves at 45 degrees. The range is the distance less kThrowReach. The lower bound
// keeps a near target from giving a negative number under the root, which would yield NaN.
float PlayerWeaponObject::lobSpeed(float distance) {
    return std::sqrt(std::max(distance - kThrowReach, kShortestLob) * kThrowGravity);
}

// Picks the flight by what was thrown. Without a body there is nothing to push, and the object
// stays where it was spawned.
void PlayerWeaponObject::launchThrown(GameObject& thrown, Transform& direction, float distance) {
    Rigidbody* body = thrown.getComponent<Rigidbody>();
    if (!body) return;
    if (thrown.getComponent<NinjaBlades>()) {
        // Blades fly straight along their own forward direction at a fixed speed, so the distance
        // plays no part.
        body->setVelocity(thrown.transform().forward() * NinjaBlades::kSpeed);
        return;
    }
    const GenericExplosion* explosive = thrown.getComponent<GenericExplosion>();
    // Smoke bombs and objects that are not explosives get no push from here.
    if (!explosive || explosive->itemType == GenericExplosion::ItemType::SmokeBomb) return;
    // The hand's transform is borrowed for aiming: tilted to the lob angle, read through
    // forward(), then set back. The tilt must come before the read.
    direction.setLocalEulerAngles({kLobAngle, 0.f, 0.f});
    // An impulse is divided by the body's mass, so the body leaves at exactly lobSpeed only with a
    // mass of 1.
    body->addForce(direction.forward() * lobSpeed(distance), ForceMode::Impulse);
    // The identity rotation, as glm takes w first. The hand returns to its parent's rotation, not
    // to the one it had before, so the next throw starts without the tilt.
    direction.setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace bc
