// The enemy controller's hits, damage and death: every source of damage ends in GetHit.
#include "game/core/GameManager.h"
#include "game/effects/CombatFeedback.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HandToHandCombat.h"
#include "game/enemies/HealthManager.h"
#include "game/enemies/HitCheck.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {
// Being in an unnamed namespace, these belong to this source file alone; StartAnim is hashed from
// the same name in the other one and gives the same parameter.
const int kStartAnim = Animator::parameterId("StartAnim");
const int kGetHit = Animator::parameterId("GetHit");
const int kDead = Animator::parameterId("Dead");

constexpr float kSpeedPause = 1.f;    // seconds a hit holds the chase
constexpr float kBodyStays = 5.f;     // seconds a body lies before it goes
constexpr float kMeleeGuard = 0.4f;   // seconds between two player melee hits
constexpr float kAfterBurn = 1.4f;    // seconds the flames outlast the flamethrower
constexpr int kBurnsOnAt = 2;         // health at which a body keeps burning for good
constexpr float kCarKillSpeed = 1.f;  // a car faster than this runs the character over
constexpr int kRunOverDamage = 1000;
// These offsets are added along the world axes, not turned with the character, so the copies land
// at the same side whichever way it faces.
const glm::vec3 kBloodOffset{0.007f, 1.37f, -0.13f};
const glm::vec3 kPoolOffset{0.f, 0.1f, 0.f};
const glm::vec3 kSpawnOffset{0.f, 0.1f, 0.f};
}  // namespace

// Feedback, flinch and pause come with every hit, even on a character that cannot lose health;
// only then is it decided between dying and reacting. With 30 health, a hit of 50 leaves -20 and
// leads to die(), which sets it to 0. A further hit finds 0, subtracts nothing and goes to die()
// again. Without a HealthManager the character only reacts.
void EnemyAI_Alternate::GetHit(int damage, bool showBlood) {
    // A hit may arrive before onStart has run, so the links are made sure of here.
    cache();
    if (CombatFeedback* fx = CombatFeedback::find()) fx->BodyHit(gameObject(), showBlood);
    GameManager* gm = gameManager.get();
    // A protected character fails the level on any hit, fatal or not, and again on a dead body.
    if (levelFailIfKilled && gm) gm->startRoutine("LevelFailed", gm->LevelFailed(1));
    Animator* anim = animator.get();
    if (anim) anim->setBool(kStartAnim, false);
    hitting = false;
    // Speed 0 holds the chase and the delayed ChaseAgain releases it. A dead character stays at 0
    // because ChaseAgain tests isDead.
    if (NavMeshAgent* a = nma.get()) a->speed = 0.f;
    invoke("ChaseAgain", kSpeedPause);
    if (anim) {
        anim->resetTrigger(kGetHit);
        anim->setTrigger(kGetHit);
    }
    HealthManager* health = hm.get();
    if (health && !isUnKillable && health->health > 0) health->health -= damage;
    // An unkillable character never dies, whatever health it was given.
    if (health && !isUnKillable && health->health <= 0) {
        die();
    } else {
        if (showBlood) {
            const glm::vec3 at = transform().position();
            const glm::quat none{1.f, 0.f, 0.f, 0.f};
            placeCopy(links_.blood.get(), at + kBloodOffset, none);
            placeCopy(links_.bloodPool.get(), at + kPoolOffset, none);
        }
        playHitClip();
        // A hit from an unseen player wakes a watcher just as sight would.
        if (!playerDetected) PlayerDetected();
    }
    // Reached after a death too. An enemy killed before it ever hunted has not been through
    // PlayerDetected, so its partners hear of it here, if their alarm is set to spread.
    if (!partnersAlerted) AlertPartners();
}

void EnemyAI_Alternate::placeCopy(const GameObject* original, const glm::vec3& position,
                                  const glm::quat& rotation) {
    if (!original) return;
    GameObject& copy = world().instantiate(*original, position, rotation);
    // Switched on explicitly, so that an original kept inactive as a template still gives a
    // visible copy.
    copy.setActive(true);
}

void EnemyAI_Alternate::playHitClip() {
    if (getHitAudio.empty()) return;
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (!source) return;
    // Both ends of the range are included, so three clips give 0 to 2. The test for an empty list
    // above has to stay: size() - 1 would wrap around to a huge number.
    std::uniform_int_distribution<std::size_t> pick(0, getHitAudio.size() - 1);
    const AssetRef& clip = getHitAudio[pick(links_.rng)];
    if (!clip.path.empty()) source->playOneShot(clip.path);
}

// Splits death into what happens once, in firstDeath, and a teardown that can be repeated without
// harm because it only sets fixed states.
void EnemyAI_Alternate::die() {
    stopRoutine("StartPunching");
    hitting = false;
    // Brings an overshoot such as -20 back to 0, which later hits and firePArtStay read.
    if (HealthManager* health = hm.get()) health->health = 0;
    if (!isDead) firstDeath();

    // The teardown runs on every fatal hit: a hit on a dead body repeats it.
    if (GameObject* arm = rightforearm.get()) {
        if (Collider* c = arm->getComponent<Collider>()) c->setEnabled(false);
        if (HitCheck* h = arm->getComponent<HitCheck>()) h->setEnabled(false);
    }
    if (Animator* a = animator.get()) a->setBool(kDead, true);
    if (Behaviour* patrol = links_.patrol.get()) patrol->setEnabled(false);
    if (CharacterDriver* d = aicc.get()) d->setEnabled(false);
    NavMeshAgent* agent = nma.get();
    if (agent) agent->speed = 0.f;
    if (CapsuleCollider* capsule = links_.capsule.get()) capsule->setEnabled(false);
    setEnabled(false);
    if (Rigidbody* rb = cacheRigibody.get()) rb->isKinematic = true;
    // Comes after the speed was set to 0 and the driver was switched off, so nothing is steering
    // through the agent any more.
    if (agent) agent->setEnabled(false);
    // Emptied first, so a repeated teardown does not list the renderers twice.
    s.clear();
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        s.emplace_back(r);
        if (r->gameObject().name() == "radarSprite") r->gameObject().setActive(false);
    }
    // With DontDisableOnDeath the body stays in the scene, lifeless but visible.
    if (!DontDisableOnDeath) invoke("Disable", kBodyStays);
}

// isDead is set before the counting and the events, so an event that hits this enemy again gets
// only the teardown and not a second count. Without a manager only ThisKilled fires, since the
// other steps need its counts.
void EnemyAI_Alternate::firstDeath() {
    isDead = true;
    gameObject().setTag("Untagged");
    GameManager* gm = gameManager.get();
    if (incrementEnemiesKilled && gm) gm->EnemyKilled();
    // The counts read from here on include this kill when it counted.
    const int defeated = gm ? gm->enemiesDefeated : 0;
    const int needed = gm ? gm->levelEnemies : 0;
    if (gm) spawnAtDeath(defeated, needed);
    // With five enemies in the level, this holds for the death that brings the count to 5.
    if (gm && defeated == needed) {
        AllKilled.invoke();
        if (UpdateSummaryPoint_Allkilled) gm->SummaryPointUpdate(SummaryPoint_Allkilled);
    }
    // An exact match, not a minimum: with NoKilled at 3, the enemy whose death makes the count 3
    // fires this, and one dying as the fourth does not.
    if (gm && defeated == NoKilled) {
        if (UpdateSummaryPoint_no_ofkilled) gm->SummaryPointUpdate(SummaryPoint_no_ofkilled);
        NoOfKilled.invoke();
    }
    ThisKilled.invoke();
    if (UpdateSummaryPoint_iskilled && gm) gm->SummaryPointUpdate(SummaryPoint_iskilled);
}

void EnemyAI_Alternate::spawnAtDeath(int enemiesDefeated, int levelEnemies) {
    const glm::vec3 at = transform().position() + kSpawnOffset;
    // The three lists go by the index of the first; an entry the others lack is skipped.
    for (std::size_t i = 0; i < instantiateObject.size(); ++i) {
        // The index only grows, so once the second list has run out no later entry can have a
        // condition either.
        if (i >= instantiateAfter.size()) break;
        bool due = false;
        switch (instantiateAfter[i]) {
            case EnableAfter::ThisEnemyKilled:
                due = true;
                break;
            case EnableAfter::NumberOfEnemies:
                // The bounds test comes first, as the third list may be shorter. With 2 entered,
                // the object appears if this death brings the count to 2.
                due = i < InstantiateAfter_NoKilled.size() && enemiesDefeated == InstantiateAfter_NoKilled[i];
                break;
            case EnableAfter::AllEnemiesKilled:
                due = enemiesDefeated == levelEnemies;
                break;
        }
        if (!due) continue;
        // The copy takes its place from the dead enemy but keeps the original's own rotation.
        if (const GameObject* original = instantiateObject[i].get())
            placeCopy(original, at, original->transform().rotation());
    }
}

void EnemyAI_Alternate::CallGetHitFromAnimator() {
    GetHit(kRunOverDamage, false);
}

// Opens a short guard that CanBeHit ends by itself. GetHit does not read the flag, so whoever
// deals the blow has to test it first.
void EnemyAI_Alternate::SetCanBeHit() {
    canBeHit = false;
    startRoutine("CanBeHit", CanBeHit());
}

Routine EnemyAI_Alternate::CanBeHit() {
    co_await wait::seconds(kMeleeGuard);
    canBeHit = true;
}

// Ends the pause made by GetHit; ContinuousDamage also calls it when the burning is switched off.
void EnemyAI_Alternate::ChaseAgain() {
    if (isDead) return;
    if (NavMeshAgent* a = nma.get())
        if (hand2handCombat) a->speed = attackSpeed();
}

void EnemyAI_Alternate::ContinuousDamage(bool isActive, int WeaponDamage, float WeaponDamageSpeed,
                                         bool ShowBlood) {
    if (isActive) {
        // The values are kept in fields because ContinuousNRD restarts itself without arguments; a
        // change made here counts from its next hit.
        SRA_DamageAmount = WeaponDamage;
        SRA_DamageSpeed = WeaponDamageSpeed;
        SRA_ShowBlood = ShowBlood;
        // The flames show only if `fire` was set beforehand. firePArtStay clears it before calling
        // here, so its last hit does not light them again.
        if (fire) FirePart_True();
        startRoutine("ContinuousNRD", ContinuousNRD());
        return;
    }
    // The hit that follows through firePArtStay sets the speed back to 0, and the chase resumes
    // after that hit's own pause.
    ChaseAgain();
    // The after-burn starts one more repetition at once; stopping them all below leaves that one hit.
    startRoutine("firePArtStay", firePArtStay());
    stopRoutine("ContinuousNRD");
}

// Hits first and waits afterwards: at a damage speed of 0.25 the hits come at 0, 0.25 and 0.5 s,
// until the name is stopped.
Routine EnemyAI_Alternate::ContinuousNRD() {
    GetHit(SRA_DamageAmount, SRA_ShowBlood);
    co_await wait::seconds(SRA_DamageSpeed);
    startRoutine("ContinuousNRD", ContinuousNRD());
}

Routine EnemyAI_Alternate::firePArtStay() {
    fire = false;
    ContinuousDamage(true, 5, 0.5f, false);
    co_await wait::seconds(kAfterBurn);
    if (fire) co_return;  // back in the flames
    FirePart_false();
    const HealthManager* health = hm.get();
    // Decided after the flames went out: health 3 leaves them out, while 2 or less, a dead body
    // included, lights them again and leaves `fire` set.
    if (health && health->health <= kBurnsOnAt) {
        fire = true;
        FirePart_True();
    }
}

void EnemyAI_Alternate::FirePart_True() {
    if (GameObject* flames = fireparticle.get()) flames->setActive(true);
}

void EnemyAI_Alternate::FirePart_false() {
    if (GameObject* flames = fireparticle.get()) flames->setActive(false);
}

// Takes 50 health every 4 s by itself, without GetHit, so neither isDead nor the kill count
// changes. From 120 it goes to 70, 20 and -30, and the Dead pose is set at 12 s.
Routine EnemyAI_Alternate::StartGettingHit() {
    cache();
    co_await wait::seconds(4.f);
    Animator* anim = animator.get();
    if (anim) anim->setTrigger(kGetHit);
    if (HealthManager* health = hm.get()) {
        if (health->health > 0) health->health -= 50;
        if (health->health <= 0 && anim) anim->setBool(kDead, true);
    }
    startRoutine("StartGettingHit", StartGettingHit());
}

void EnemyAI_Alternate::Disable() {
    gameObject().setActive(false);
}

void EnemyAI_Alternate::SetLevelFailIfKilled(bool val) {
    levelFailIfKilled = val;
}

void EnemyAI_Alternate::onCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject;
    if (!other) return;
    cache();
    const int tag = other->tagId();
    // A listed tag costs the full maxHealth, which is enough to kill from any health up to that
    // maximum. An unkillable character only flinches.
    for (const int listed : links_.collisionTags)
        if (listed == tag)
            if (const HealthManager* health = hm.get()) GetHit(health->maxHealth, false);
    if (tag == links_.playerCarTag || tag == links_.deliveryTag) {
        const Rigidbody* car = collision.rigidbody;
        // The car's own speed counts, not the speed of the impact: a character walking into a
        // parked car is unharmed, and a car at exactly 1 does nothing.
        if (car && glm::length(car->velocity()) > kCarKillSpeed) GetHit(kRunOverDamage, false);
    }
}

}  // namespace bc
