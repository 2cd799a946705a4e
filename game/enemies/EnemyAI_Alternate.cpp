/*
 * Runs an enemy's start-up, its hunt for the player and its attacks. cache() gathers the links the
 * rest works with and is called again by methods that may run before onStart, where it costs one
 * test. PlayerDetected turns a watcher into a hunter; from then on onPhysicsStep decides at each
 * step, from the path left to the agent, between chasing and attacking. Fist and melee attacks are
 * routines known by name that start themselves again, so stopping that name ends them.
 * ResetDetection turns the hunter back into a watcher.
 */
#include "game/enemies/EnemyAI_Alternate.h"

#include <utility>

#include "game/core/GameManager.h"
#include "game/enemies/HandToHandCombat.h"
#include "game/enemies/HealthManager.h"
#include "game/enemies/HitCheck.h"
#include "game/enemies/MeleeWeapons.h"
#include "game/enemies/PlayerDetected.h"
#include "game/enemies/RangedWeapons.h"
#include "game/enemies/WeaponScript.h"
#include "platform/animation/Animator.h"
#include "platform/data/SceneLoader.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {
// The parameters of the enemy graph, hashed once.
const int kStartAnim = Animator::parameterId("StartAnim");
// FightStance and Aim are bools held while the enemy stands in reach; PunchA and PunchB are
// triggers, set once for each blow.
const int kFightStance = Animator::parameterId("FightStance");
const int kAim = Animator::parameterId("Aim");
const int kPunchA = Animator::parameterId("PunchA");
const int kPunchB = Animator::parameterId("PunchB");

// Where the gunman's range is forced once it hunts, whatever the designer gave the gun.
constexpr float kGunRange = 10.f;
// A fist fighter's stopping distance before it hunts.
constexpr float kIdleStoppingDistance = 0.7f;
// Counted from the moment ResetDetection switches the vision root off; the hunt cannot restart
// through that root before it ends.
constexpr float kVisionOffSeconds = 7.f;

// The greybox pose of each state of animators/Enemy.json, given to a figure that has no list of its own.
const std::vector<FigurePoseName>& enemyPoses() {
    // Built on the first call and shared by the later ones. Each name has to match a state name
    // exactly.
    static const std::vector<FigurePoseName> poses = {
        {"StartPose", FigurePose::Idle},
        {"Sit", FigurePose::Crouch},
        {"Alert", FigurePose::Fall},
        {"GetKnockOutAnim1", FigurePose::Crouch},
        {"GetCounterKnockOutAnim1", FigurePose::Crouch},
        {"GetCounterKnockOut2Anim1", FigurePose::Crouch},
        {"Dead", FigurePose::Lie},
        {"Guard", FigurePose::Punch},  // held at its start: both fists up
        {"PunchA", FigurePose::Punch},
        {"PunchB", FigurePose::Punch},
        {"WeaponAttackA", FigurePose::Punch},
        {"WeaponAttackB", FigurePose::Punch},
        {"Fire", FigurePose::Aim},
        {"GetHit", FigurePose::Crouch},  // the arms layer's flinch bends the whole body
    };
    return poses;
}

// Overwrites the field only when the object carries such a component. Otherwise a link set by the
// designer, perhaps to another object, stays as it was.
template <class T>
void cacheOwn(const GameObject& o, Handle<T>& field) {
    if (T* c = o.getComponent<T>()) field = c;
}
}  // namespace

// The enumerator numbers repeat those in the header, so the two must change together. links_ is
// left out on purpose: it holds only what cache() can find again.
void EnemyAI_Alternate::reflect(TypeRegistry& r) {
    r.enumeration<NPC_STATE>("EnemyAI_Alternate.NPC_STATE",
                             {{"Idle_Watch", 0}, {"Player_Detected", 1}, {"Patrolling", 2}});
    r.enumeration<OPTIMIZED_AI>("EnemyAI_Alternate.OPTIMIZED_AI", {{"YES", 0}, {"NO", 1}});
    r.enumeration<ATTACK_TYPE>("EnemyAI_Alternate.ATTACK_TYPE",
                               {{"HandToHand", 0}, {"MeleeWeapon", 1}, {"RangedWeapon", 2}});
    r.enumeration<AlertPartnersAfter>("EnemyAI_Alternate.AlertPartnersAfter",
                                      {{"Killed", 0}, {"PlayerDetected", 1}, {"Both", 2}, {"None", 3}});
    r.enumeration<EnableAfter>("EnemyAI_Alternate.EnableAfter",
                               {{"AllEnemiesKilled", -1}, {"ThisEnemyKilled", 0}, {"NumberOfEnemies", 1}});
    r.enumeration<DisableAfter>("EnemyAI_Alternate.DisableAfter", {{"AllEnemiesKilledDisableAfter", -1},
                                                                   {"ThisEnemyKilledDisableAfter", 0},
                                                                   {"NumberOfEnemiesDisableAfter", 1}});
    r.enumeration<NpcType>("EnemyAI_Alternate.NpcType", {{"Enemy", 0}, {"Friendly", 1}});
    // The strings handed to invoke and kept in designer data have to agree with the names given
    // here; GetHit and die ask for "ChaseAgain" and "Disable" by such strings.
    r.add<EnemyAI_Alternate>()
        .field<&EnemyAI_Alternate::gameManager>("gameManager")
        .field<&EnemyAI_Alternate::hand2handCombat>("hand2handCombat")
        .field<&EnemyAI_Alternate::rangedWeapons>("rangedWeapons")
        .field<&EnemyAI_Alternate::meleeWeapons>("meleeWeapons")
        .field<&EnemyAI_Alternate::fireparticle>("fireparticle")
        .field<&EnemyAI_Alternate::fire>("fire")
        .field<&EnemyAI_Alternate::NPCState>("NPCState")
        .field<&EnemyAI_Alternate::Optimized_AI>("Optimized_AI")
        .field<&EnemyAI_Alternate::playerDetected>("playerDetected")
        .field<&EnemyAI_Alternate::incrementEnemiesKilled>("incrementEnemiesKilled")
        .field<&EnemyAI_Alternate::getHitAudio>("getHitAudio")
        .field<&EnemyAI_Alternate::startAnim>("startAnim")
        .field<&EnemyAI_Alternate::levelFailIfKilled>("levelFailIfKilled")
        .field<&EnemyAI_Alternate::isDead>("isDead")
        .field<&EnemyAI_Alternate::isUnKillable>("isUnKillable")
        .field<&EnemyAI_Alternate::DontDisableOnDeath>("DontDisableOnDeath")
        .field<&EnemyAI_Alternate::OnCollsionHit_Tags>("OnCollsionHit_Tags")
        .field<&EnemyAI_Alternate::Current_Attack_Type>("Current_Attack_Type")
        .field<&EnemyAI_Alternate::bloodParticle>("bloodParticle")
        .field<&EnemyAI_Alternate::bloodSplash_Ground>("bloodSplash_Ground")
        .field<&EnemyAI_Alternate::rightforearm>("rightforearm")
        .field<&EnemyAI_Alternate::leftforearm>("leftforearm")
        .field<&EnemyAI_Alternate::hitting>("hitting")
        .field<&EnemyAI_Alternate::EnemyVision>("EnemyVision")
        .field<&EnemyAI_Alternate::HealthBarRoot>("HealthBarRoot")
        .field<&EnemyAI_Alternate::instantiateObject>("instantiateObject")
        .field<&EnemyAI_Alternate::instantiateAfter>("instantiateAfter")
        .field<&EnemyAI_Alternate::InstantiateAfter_NoKilled>("InstantiateAfter_NoKilled")
        .field<&EnemyAI_Alternate::ThisKilled>("ThisKilled")
        .field<&EnemyAI_Alternate::AllKilled>("AllKilled")
        .field<&EnemyAI_Alternate::NoOfKilled>("NoOfKilled")
        .field<&EnemyAI_Alternate::NoKilled>("NoKilled")
        .field<&EnemyAI_Alternate::UpdateSummaryPoint_iskilled>("UpdateSummaryPoint_iskilled")
        .field<&EnemyAI_Alternate::SummaryPoint_iskilled>("SummaryPoint_iskilled")
        .field<&EnemyAI_Alternate::UpdateSummaryPoint_Allkilled>("UpdateSummaryPoint_Allkilled")
        .field<&EnemyAI_Alternate::SummaryPoint_Allkilled>("SummaryPoint_Allkilled")
        .field<&EnemyAI_Alternate::UpdateSummaryPoint_no_ofkilled>("UpdateSummaryPoint_no_ofkilled")
        .field<&EnemyAI_Alternate::SummaryPoint_no_ofkilled>("SummaryPoint_no_ofkilled")
        .field<&EnemyAI_Alternate::nma>("nma")
        .field<&EnemyAI_Alternate::animator>("animator")
        .field<&EnemyAI_Alternate::hm>("hm")
        .field<&EnemyAI_Alternate::inFightingStance>("inFightingStance")
        .field<&EnemyAI_Alternate::canBeHit>("canBeHit")
        .field<&EnemyAI_Alternate::partners>("partners")
        .field<&EnemyAI_Alternate::alertPartnersAfter>("alertPartnersAfter")
        .field<&EnemyAI_Alternate::partnersAlerted>("partnersAlerted")
        .field<&EnemyAI_Alternate::s>("s")
        .field<&EnemyAI_Alternate::_transform>("_transform")
        .field<&EnemyAI_Alternate::cacheRigibody>("cacheRigibody")
        .field<&EnemyAI_Alternate::aicc>("aicc")
        .field<&EnemyAI_Alternate::SRA_DamageAmount>("SRA_DamageAmount")
        .field<&EnemyAI_Alternate::SRA_DamageSpeed>("SRA_DamageSpeed")
        .field<&EnemyAI_Alternate::SRA_ShowBlood>("SRA_ShowBlood")
        .op<&EnemyAI_Alternate::InitializeWeapons>("InitializeWeapons")
        .op<&EnemyAI_Alternate::PlayerDetected>("PlayerDetected")
        .op<&EnemyAI_Alternate::AlertPartners>("AlertPartners")
        .op<&EnemyAI_Alternate::IdleWatch>("IdleWatch")
        .op<&EnemyAI_Alternate::RunToPoint>("RunToPoint")
        .op<&EnemyAI_Alternate::ResetDetection>("ResetDetection")
        .op<&EnemyAI_Alternate::ActivateEnemyMode>("ActivateEnemyMode")
        .op<&EnemyAI_Alternate::SetMeleeHittingTrue>("SetMeleeHittingTrue")
        .op<&EnemyAI_Alternate::SetMeleeHittingFalse>("SetMeleeHittingFalse")
        .op<&EnemyAI_Alternate::StartPunching>("StartPunching")
        .op<&EnemyAI_Alternate::StartMeleeAttack>("StartMeleeAttack")
        .op<&EnemyAI_Alternate::GetHit>("GetHit")
        .op<&EnemyAI_Alternate::CallGetHitFromAnimator>("CallGetHitFromAnimator")
        .op<&EnemyAI_Alternate::SetCanBeHit>("SetCanBeHit")
        .op<&EnemyAI_Alternate::CanBeHit>("CanBeHit")
        .op<&EnemyAI_Alternate::ContinuousDamage>("ContinuousDamage")
        .op<&EnemyAI_Alternate::ContinuousNRD>("ContinuousNRD")
        .op<&EnemyAI_Alternate::firePArtStay>("firePArtStay")
        .op<&EnemyAI_Alternate::ChaseAgain>("ChaseAgain")
        .op<&EnemyAI_Alternate::FirePart_True>("FirePart_True")
        .op<&EnemyAI_Alternate::FirePart_false>("FirePart_false")
        .op<&EnemyAI_Alternate::StartGettingHit>("StartGettingHit")
        .op<&EnemyAI_Alternate::Disable>("Disable")
        .op<&EnemyAI_Alternate::SetLevelFailIfKilled>("SetLevelFailIfKilled");
}

// --- start-up ---

void EnemyAI_Alternate::onCreate() {
    // Greybox figures know the humanoid's state names; the enemy graph's own ones are mapped here, once
    // for every enemy, unless a figure brings a list of its own.
    for (CharacterFigure* figure : gameObject().getComponentsInChildren<CharacterFigure>(true))
        if (figure->poses.empty()) figure->poses = enemyPoses();
}

// Finds everything once per object. After the first call, later changes to the collision tags or
// the blood paths are not picked up. The flag lives in links_, so a copied enemy starts with it
// clear and looks up its own components instead of using those of the original.
void EnemyAI_Alternate::cache() {
    if (links_.cached) return;
    links_.cached = true;
    // The scene's manager replaces the designer's link only when one is found.
    if (GameManager* manager = GameManager::find(world())) gameManager = manager;
    const GameObject& self = gameObject();
    cacheOwn(self, rangedWeapons);
    cacheOwn(self, meleeWeapons);
    cacheOwn(self, hand2handCombat);
    cacheOwn(self, nma);
    cacheOwn(self, animator);
    cacheOwn(self, hm);
    cacheOwn(self, aicc);
    _transform = &transform();
    cacheOwn(self, cacheRigibody);
    cacheOwn(self, links_.capsule);
    // The patrol and the pedestrian walker are switched by their type names alone.
    for (const auto& c : self.components()) {
        // The Behaviour test must come before the static_casts below, which are valid only for
        // objects that really are Behaviours. Components on their way out are passed over so that
        // no link is made to them. Of several with the same type name, the first one wins.
        if (c->destroying() || !c->type().isBehaviour) continue;
        const std::string& name = c->type().name;
        if (name == "RunCirclesNavMesh" && !links_.patrol)
            links_.patrol = static_cast<Behaviour*>(c.get());
        else if (name == "PedestrianBehaviour" && !links_.pedestrian)
            links_.pedestrian = static_cast<Behaviour*>(c.get());
    }
    // The names become ids here so that onCollisionEnter compares integers only.
    links_.collisionTags.clear();
    for (const std::string& tag : OnCollsionHit_Tags)
        links_.collisionTags.push_back(world().tagId(tag));
    links_.playerCarTag = world().tagId("PlayerCar");
    links_.deliveryTag = world().tagId("Delivery");
    // Seeding from the name makes the choice of hit clips repeatable: with the same standard
    // library, an enemy of the same name draws the same sequence on each run.
    links_.rng.seed(static_cast<std::uint32_t>(std::hash<std::string>{}(self.name())));
    // Templates are loaded ahead of the first hit. An empty path leaves the handle empty, and
    // placeCopy then places nothing.
    if (auto* loader = world().service<SceneLoader>()) {
        if (!bloodParticle.path.empty()) links_.blood = loader->loadTemplate(bloodParticle.path);
        if (!bloodSplash_Ground.path.empty())
            links_.bloodPool = loader->loadTemplate(bloodSplash_Ground.path);
    }
}

// The order matters: links first, then the optional hunt and opening animation, then sleep, and
// the weapon lists before the switch that equips from this enemy's weapon components.
void EnemyAI_Alternate::onStart() {
    cache();
    if (NPCState == NPC_STATE::Player_Detected) PlayerDetected();
    if (!startAnim.empty())
        if (Animator* a = animator.get()) {
            // The bool is held until PlayerDetected, RunToPoint or GetHit clears it, while play()
            // starts the named state directly.
            a->setBool(kStartAnim, true);
            a->play(startAnim);
        }
    // Only components are switched off here; this behaviour itself stays enabled, so
    // PlayerDetected can still be called on a sleeper. onPhysicsStep leaves at its first test for
    // as long as playerDetected is false.
    if (Optimized_AI == OPTIMIZED_AI::YES) {
        // Dormant until the player's sight volume wakes it.
        if (Rigidbody* rb = cacheRigibody.get()) rb->isKinematic = true;
        if (CharacterDriver* d = aicc.get()) d->setEnabled(false);
        if (NavMeshAgent* a = nma.get()) a->setEnabled(false);
        if (Animator* a = animator.get()) a->setEnabled(false);
    }
    // A character that cannot lose health shows no bar. ActivateEnemyMode keeps to the same rule
    // and does not bring it back.
    if (isUnKillable)
        if (GameObject* bar = HealthBarRoot.get()) bar->setActive(false);
    InitializeWeapons();
    switch (Current_Attack_Type) {
        case ATTACK_TYPE::RangedWeapon:
            if (RangedWeapons* rw = rangedWeapons.get()) rw->EquipRangedWeapon();
            break;
        case ATTACK_TYPE::MeleeWeapon:
            if (MeleeWeapons* mw = meleeWeapons.get()) mw->EquipMeleeWeapon();
            break;
        case ATTACK_TYPE::HandToHand:
            // Fists need the agent to come close. PlayerDetected swaps this distance for the
            // combat component's own attack range.
            if (NavMeshAgent* a = nma.get()) a->stoppingDistance = kIdleStoppingDistance;
            break;
    }
}

// Sorts the weapons under the right forearm into the lists of the two weapon components. It
// appends without clearing, so it is meant to run once per enemy, which onStart does. Without a
// forearm there is nothing to search and the lists stay as the designer left them.
void EnemyAI_Alternate::InitializeWeapons() {
    cache();
    const GameObject* arm = rightforearm.get();
    if (!arm) return;
    MeleeWeapons* mw = meleeWeapons.get();
    RangedWeapons* rw = rangedWeapons.get();
    // Every weapon below the right forearm, hidden ones included: equipping shows the one carried.
    for (HitCheck* h : arm->getComponentsInChildren<HitCheck>(true))
        if (mw && h->Attack_Type == HitCheck::AttackType::MeleeWeapon && h->hasWeapon)
            mw->AvailableMeleeWeapon.emplace_back(h);
    // hasWeapon decides whether a weapon counts as carried; one without it stays in the hierarchy
    // but is not listed.
    for (WeaponScript* w : arm->getComponentsInChildren<WeaponScript>(true))
        if (rw && w->hasWeapon) rw->AvailableRangedWeapons.emplace_back(w);
}

// --- watching and hunting ---

Transform* EnemyAI_Alternate::playerTransform() const {
    // Null when the manager is gone or has no player. The callers allow for it: facePlayer does
    // not turn, onTap does nothing, and the driver is given no target.
    const GameManager* gm = gameManager.get();
    GameObject* player = gm ? gm->player.get() : nullptr;
    return player ? &player->transform() : nullptr;
}

// One number with two uses. PlayerDetected and ChaseAgain take it as the agent's speed,
// StartPunching as the seconds before each punch. With 1.5 the enemy runs at 1.5 and throws a
// punch every 1.5 s, so raising it makes the chase faster but the fists slower. It is 0 without a
// HandToHandCombat, which is why the callers test for that component first.
float EnemyAI_Alternate::attackSpeed() const {
    const HandToHandCombat* h = hand2handCombat.get();
    return h ? h->Hand2Hand_Attack_Speed : 0.f;
}

// Does its work once per hunt: the flag stops repeated calls, and ResetDetection clears it to
// allow a new one. The vision, a hit in GetHit, an alerted partner and a preset NPCState in
// onStart can all lead here.
void EnemyAI_Alternate::PlayerDetected() {
    cache();
    if (isDead || playerDetected) return;
    NPCState = NPC_STATE::Player_Detected;
    // Has to be set before AlertPartners runs. When A and B list each other, A alerts B, B finds A
    // already hunting and skips it; with the flag set later the two would call each other without
    // end.
    playerDetected = true;
    gameObject().setTag("Enemy");
    if (Animator* a = animator.get()) a->setBool(kStartAnim, false);
    // Undoes the sleep set in onStart, handing the body back to the physics simulation.
    if (Rigidbody* rb = cacheRigibody.get()) rb->isKinematic = false;
    // The patrol and the pedestrian walker steer the same body as the driver, so both must be off
    // before the driver receives its target.
    if (Behaviour* patrol = links_.patrol.get(); patrol && patrol->enabled()) patrol->setEnabled(false);
    if (Behaviour* walker = links_.pedestrian.get()) walker->setEnabled(false);
    if (CharacterDriver* d = aicc.get()) {
        d->setEnabled(true);
        d->setTarget(playerTransform());
    }
    // An enemy without HandToHandCombat keeps the speed its agent already has.
    if (NavMeshAgent* a = nma.get())
        if (hand2handCombat) a->speed = attackSpeed();
    if (!partnersAlerted) AlertPartners();
    switch (Current_Attack_Type) {
        case ATTACK_TYPE::RangedWeapon:
            if (RangedWeapons* rw = rangedWeapons.get()) {
                if (WeaponScript* gun = rw->Current_Equipped_Weapon.get()) {
                    // The gun's range and the stopping distance are set to the same 10, so the
                    // place where the agent halts is also the place from which the gun reaches.
                    // Changing one alone would leave the enemy standing out of range or walking on
                    // while it could shoot.
                    gun->Weapon_Attack_Range = kGunRange;
                    if (NavMeshAgent* a = nma.get()) a->stoppingDistance = kGunRange;
                }
                rw->EquipRangedWeapon();
            }
            break;
        case ATTACK_TYPE::MeleeWeapon:
            if (MeleeWeapons* mw = meleeWeapons.get()) mw->EquipMeleeWeapon();
            break;
        case ATTACK_TYPE::HandToHand:
            // From here on inReach measures against the fists' range. Without the combat component
            // the stopping distance stays as it was.
            if (NavMeshAgent* a = nma.get())
                if (const HandToHandCombat* h = hand2handCombat.get())
                    a->stoppingDistance = h->Hand2Hand_AttackRange;
            break;
    }
}

// Only the PlayerDetected and Both settings spread the alarm from here. With the others the method
// leaves at once and partnersAlerted stays false, so each later call repeats just this test.
void EnemyAI_Alternate::AlertPartners() {
    if (alertPartnersAfter != AlertPartnersAfter::PlayerDetected &&
        alertPartnersAfter != AlertPartnersAfter::Both)
        return;
    // Each partner alerts its own partners in turn; one already hunting stops the spread there.
    for (const Handle<GameObject>& p : partners) {
        GameObject* o = p.get();
        EnemyAI_Alternate* partner = o ? o->getComponent<EnemyAI_Alternate>() : nullptr;
        // Entries that are gone or are no enemies are skipped, as are dead ones, whose tag and
        // components must stay as die() left them.
        if (partner && !partner->isDead && !partner->playerDetected) partner->PlayerDetected();
    }
    partnersAlerted = true;
}

// Puts the enemy back to watching and lets a stopped patrol resume. It does not touch
// playerDetected, the running attack routines or the vision root; ResetDetection deals with those.
void EnemyAI_Alternate::IdleWatch() {
    cache();
    if (isDead) return;
    NPCState = NPC_STATE::Idle_Watch;
    if (Animator* a = animator.get()) a->setBool(kStartAnim, true);
    if (CharacterDriver* d = aicc.get()) d->setTarget(nullptr);
    if (NavMeshAgent* a = nma.get()) a->speed = 0.f;
    if (Behaviour* patrol = links_.patrol.get(); patrol && !patrol->enabled()) patrol->setEnabled(true);
}

// Sends the character to a given transform at a fixed speed of 1, without starting a hunt:
// NPCState and playerDetected are left alone.
void EnemyAI_Alternate::RunToPoint(Transform* target) {
    cache();
    if (Animator* a = animator.get()) a->setBool(kStartAnim, false);
    if (CharacterDriver* d = aicc.get()) d->setTarget(target);
    if (NavMeshAgent* a = nma.get()) a->speed = 1.f;
}

// Takes the hunt apart in one go, up to the wait; only the return of sight is delayed. The vision
// goes off before playerDetected is cleared, otherwise the same sight could start the hunt again
// at once.
Routine EnemyAI_Alternate::ResetDetection() {
    cache();
    if (isDead || !playerDetected) co_return;
    NPCState = NPC_STATE::Idle_Watch;
    if (CharacterDriver* d = aicc.get()) d->setTarget(nullptr);
    if (GameObject* vision = EnemyVision.get()) {
        vision->setActive(false);
        // The class needs its full name, since inside this class plain PlayerDetected means the
        // method. Inactive children are included because their root has just been switched off.
        for (::bc::PlayerDetected* v : vision->getComponentsInChildren<::bc::PlayerDetected>(true))
            v->castLine = false;
    }
    playerDetected = false;
    hitting = false;
    // Both names are stopped, whichever attack is in use; the routines restart themselves and
    // would go on striking at a lost player.
    stopRoutine("StartMeleeAttack");
    stopRoutine("StartPunching");
    if (Animator* a = animator.get()) {
        a->setBool(kFightStance, false);
        a->setBool(kAim, false);
    }
    if (NavMeshAgent* a = nma.get()) a->speed = 0.f;
    // Cleared so that the next hunt can take its stance; takeStance is called only while this is
    // false.
    inFightingStance = false;
    co_await wait::seconds(kVisionOffSeconds);
    // The handle is read again because the vision object may have been destroyed during the wait.
    if (GameObject* vision = EnemyVision.get()) vision->setActive(true);
}

// Shows or hides the signs of an enemy, its vision and health bar, without changing its state or a
// hunt already under way.
void EnemyAI_Alternate::ActivateEnemyMode(bool isEnemy) {
    cache();
    GameObject* vision = EnemyVision.get();
    GameObject* bar = HealthBarRoot.get();
    if (!isEnemy) {
        if (vision) vision->setActive(false);
        if (bar) bar->setActive(false);
        return;
    }
    if (vision) vision->setActive(true);
    if (!bar) return;
    const GameManager* gm = gameManager.get();
    // Video mode hides the bar for every enemy. Outside it an unkillable character's bar is left
    // as it is, hidden since onStart.
    if (gm && gm->GameVideoMode)
        bar->setActive(false);
    else if (!isUnKillable)
        bar->setActive(true);
}

// --- fighting ---

void EnemyAI_Alternate::facePlayer() {
    const Transform* player = playerTransform();
    if (!player) return;
    Transform& self = transform();
    glm::vec3 at = player->position();
    // Aiming at the player's position but at the enemy's own height makes it turn only about the
    // vertical axis. With the enemy at height 0 and the player at 2 it looks at height 0 and stays
    // upright.
    at.y = self.position().y;
    self.lookAt(at);
}

// `rhythm` has to be the name under which the routine restarts itself, because ResetDetection and
// die() stop it by that name. The other rhythm is ended first so that fists and weapon do not
// strike side by side after a change of attack type. inFightingStance then keeps onPhysicsStep
// from starting the rhythm anew at each step.
void EnemyAI_Alternate::takeStance(std::string_view other, std::string_view rhythm, Routine routine) {
    if (Animator* a = animator.get()) a->setBool(kFightStance, true);
    stopRoutine(other);
    startRoutine(rhythm, std::move(routine));
    inFightingStance = true;
}

bool EnemyAI_Alternate::inReach(const NavMeshAgent& agent) const {
    // The path is never shorter than the straight line to where it ends: a chaser well beyond its
    // stopping distance is told so without measuring the path (the margin covers the agent's own point on
    // the mesh lying a little off its transform).
    constexpr float kMargin = 0.25f;
    // With a stopping distance of 0.7, a straight line of 1.2 exceeds 0.95 and is refused at once.
    // At 0.9 the path itself decides: 1.1 left means no, 0.6 left means yes.
    const float straight = glm::distance(transform().position(), agent.destination());
    if (straight > agent.stoppingDistance + kMargin) return false;
    return agent.remainingDistance() <= agent.stoppingDistance;
}

// Chooses between attack and chase anew at each step and moves nothing itself; the driver and the
// agent do the walking. The flags isFiring and inFightingStance turn this repeated test into
// single starts and stops.
void EnemyAI_Alternate::onPhysicsStep() {
    if (!playerDetected) return;  // first: the calm ones need not reach for their agent at all
    NavMeshAgent* agent = nma.get();
    if (!agent || !agent->enabled()) return;
    // An agent still without a path reads 0 left; that is not the player in reach.
    if (!agent->hasPath() && !agent->pathPending()) return;
    Animator* anim = animator.get();
    const bool inRange = inReach(*agent);
    if (inRange) {
        switch (Current_Attack_Type) {
            case ATTACK_TYPE::RangedWeapon:
                if (anim) anim->setBool(kAim, true);
                facePlayer();
                // The flag is raised before the call, so the trigger is not pulled again at each
                // step while it stays up. Leaving reach clears it below, and the next approach
                // fires afresh.
                if (RangedWeapons* rw = rangedWeapons.get(); rw && !rw->isFiring) {
                    rw->isFiring = true;
                    rw->FireButton();
                }
                break;
            case ATTACK_TYPE::MeleeWeapon:
                if (!inFightingStance) takeStance("StartPunching", "StartMeleeAttack", StartMeleeAttack());
                break;
            case ATTACK_TYPE::HandToHand:
                if (!inFightingStance) takeStance("StartMeleeAttack", "StartPunching", StartPunching());
                break;
        }
        return;
    }
    // Chasing: the stance drops, the rhythm already running goes on.
    if (inFightingStance) {
        if (anim) anim->setBool(kFightStance, false);
        inFightingStance = false;
    }
    // The gun has no stance to drop, so its aim and firing flag are cleared at each step of the
    // chase; setting them again to false changes nothing.
    if (Current_Attack_Type == ATTACK_TYPE::RangedWeapon) {
        if (anim) anim->setBool(kAim, false);
        if (RangedWeapons* rw = rangedWeapons.get()) rw->isFiring = false;
    }
}

// One round is a wait, PunchA, a wait, PunchB, then a fresh start under the same name. With an
// attack speed of 0.5 the punches fall at 0.5 s and 1 s, and the next round's first one at 1.5 s.
// The waits come before the blows, so an enemy just arriving does not strike at once.
Routine EnemyAI_Alternate::StartPunching() {
    if (isDead) co_return;
    if (Current_Attack_Type == ATTACK_TYPE::MeleeWeapon) co_await wait::nextFrame();
    // Ends the rhythm for good rather than punching with attackSpeed() at 0, which would leave no
    // pause between rounds.
    if (!hand2handCombat) co_return;
    co_await wait::seconds(attackSpeed());
    // The animator is looked up after each wait, as it may have gone in the meantime.
    if (Animator* a = animator.get()) a->setTrigger(kPunchA);
    co_await wait::seconds(attackSpeed());
    if (Animator* a = animator.get()) a->setTrigger(kPunchB);
    startRoutine("StartPunching", StartPunching());
}

// `blow` must be 0 or 1, the size of the cached pair. A weapon with fewer names gets 0 in the free
// place; StartMeleeAttack checks the length first and so does not use that 0 as a trigger. The
// cache is tied to the weapon alone, so names edited on the same weapon later are not hashed
// again.
int EnemyAI_Alternate::weaponTrigger(const HitCheck& weapon, std::size_t blow) {
    // The weapon's trigger names are hashed once per weapon equipped, not per blow.
    if (!links_.triggersOf.sameAs(Handle<const HitCheck>(&weapon))) {
        links_.triggersOf = &weapon;
        for (std::size_t i = 0; i < 2; ++i)
            links_.weaponTriggers[i] = i < weapon.MeleeWeapon_Animation.size()
                                           ? Animator::parameterId(weapon.MeleeWeapon_Animation[i])
                                           : 0;
    }
    return links_.weaponTriggers[blow];
}

// Works like StartPunching, but the weapon sets the pace. With a Weapon_ReHit_Time of 0.8 the
// blows fall at 0.8 s and 1.6 s and the round starts again. Having no weapon in hand ends the
// rhythm without a restart.
Routine EnemyAI_Alternate::StartMeleeAttack() {
    if (isDead) co_return;
    if (Current_Attack_Type == ATTACK_TYPE::HandToHand) co_await wait::nextFrame();
    for (std::size_t blow = 0; blow < 2; ++blow) {
        const MeleeWeapons* mw = meleeWeapons.get();
        const HitCheck* weapon = mw ? mw->Current_Equipped_Weapon.get() : nullptr;
        if (!weapon) co_return;
        co_await wait::seconds(weapon->Weapon_ReHit_Time);
        // The turn comes after the wait, so the blow goes toward where the player is now and not
        // where it stood when the round began.
        facePlayer();
        // The weapon may have gone during the wait.
        mw = meleeWeapons.get();
        weapon = mw ? mw->Current_Equipped_Weapon.get() : nullptr;
        if (!weapon) co_return;
        // A weapon with a single animation still spends the second wait and turn but sets no
        // trigger, so at 0.8 it strikes every 1.6 s.
        if (blow < weapon->MeleeWeapon_Animation.size())
            if (Animator* a = animator.get()) a->setTrigger(weaponTrigger(*weapon, blow));
    }
    startRoutine("StartMeleeAttack", StartMeleeAttack());
}

void EnemyAI_Alternate::setForearms(bool on) {
    // The list holds pointers so that the two handles are read in place. A missing arm, or one
    // without a collider, is skipped.
    for (const Handle<GameObject>* arm : {&rightforearm, &leftforearm})
        if (GameObject* o = arm->get())
            if (Collider* c = o->getComponent<Collider>()) c->setEnabled(on);
}

// Opens the part of a blow in which the fists count: the flag and both forearm colliders go on
// together, and SetMeleeHittingFalse closes both again. GetHit, die and ResetDetection clear the
// flag on their own.
void EnemyAI_Alternate::SetMeleeHittingTrue() {
    hitting = true;
    setForearms(true);
}

void EnemyAI_Alternate::SetMeleeHittingFalse() {
    hitting = false;
    setForearms(false);
}

void EnemyAI_Alternate::onTap() {
    // A tap on the enemy turns the player full on toward it, pitch and all.
    if (Transform* player = playerTransform()) player->lookAt(transform());
}

}  // namespace bc
