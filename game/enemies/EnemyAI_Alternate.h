#pragma once
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/EventList.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Animator;
class CapsuleCollider;
class CharacterDriver;
class GameManager;
class GameObject;
class HandToHandCombat;
class HealthManager;
class HitCheck;
class MeleeWeapons;
class MeshRenderer;
class NavMeshAgent;
class PlayerDetected;
class RangedWeapons;
class Rigidbody;
class Transform;
class TypeRegistry;
class WeaponScript;

// A hostile humanoid (and a pedestrian turned hostile): dormant until the player comes near, then watching,
// hunting over the navigation mesh and fighting with fists, a melee weapon or a gun; every hit it takes
// comes through GetHit, and its death reaches the level manager and the designer's event lists.
class EnemyAI_Alternate : public Behaviour {
    BC_COMPONENT(EnemyAI_Alternate, Behaviour)
  public:
    enum class NPC_STATE : int { Idle_Watch = 0, Player_Detected = 1, Patrolling = 2 };
    enum class OPTIMIZED_AI : int { YES = 0, NO = 1 };
    enum class ATTACK_TYPE : int { HandToHand = 0, MeleeWeapon = 1, RangedWeapon = 2 };
    enum class AlertPartnersAfter : int { Killed = 0, PlayerDetected = 1, Both = 2, None = 3 };
    enum class EnableAfter : int { AllEnemiesKilled = -1, ThisEnemyKilled = 0, NumberOfEnemies = 1 };
    enum class DisableAfter : int {
        AllEnemiesKilledDisableAfter = -1,
        ThisEnemyKilledDisableAfter = 0,
        NumberOfEnemiesDisableAfter = 1
    };
    enum class NpcType : int { Enemy = 0, Friendly = 1 };
    using TriggerEvents = EventList;

    Handle<GameManager> gameManager;
    Handle<HandToHandCombat> hand2handCombat;
    Handle<RangedWeapons> rangedWeapons;
    Handle<MeleeWeapons> meleeWeapons;
    Handle<GameObject> fireparticle;
    bool fire = false;
    NPC_STATE NPCState = NPC_STATE::Idle_Watch;
    OPTIMIZED_AI Optimized_AI = OPTIMIZED_AI::YES;
    bool playerDetected = false;
    bool incrementEnemiesKilled = true;
    std::vector<AssetRef> getHitAudio;
    std::string startAnim;
    bool levelFailIfKilled = false;
    bool isDead = false;
    bool isUnKillable = false;
    bool DontDisableOnDeath = false;
    std::vector<std::string> OnCollsionHit_Tags;
    ATTACK_TYPE Current_Attack_Type = ATTACK_TYPE::HandToHand;
    AssetRef bloodParticle;       // a template file
    AssetRef bloodSplash_Ground;  // a template file
    Handle<GameObject> rightforearm;
    Handle<GameObject> leftforearm;
    bool hitting = false;
    Handle<GameObject> EnemyVision;
    Handle<GameObject> HealthBarRoot;
    std::vector<Handle<GameObject>> instantiateObject;
    std::vector<EnableAfter> instantiateAfter;
    std::vector<int> InstantiateAfter_NoKilled;
    TriggerEvents ThisKilled;
    TriggerEvents AllKilled;
    TriggerEvents NoOfKilled;
    int NoKilled = 0;
    bool UpdateSummaryPoint_iskilled = false;
    std::string SummaryPoint_iskilled;
    bool UpdateSummaryPoint_Allkilled = false;
    std::string SummaryPoint_Allkilled;
    bool UpdateSummaryPoint_no_ofkilled = false;
    std::string SummaryPoint_no_ofkilled;
    Handle<NavMeshAgent> nma;
    Handle<Animator> animator;
    Handle<HealthManager> hm;
    bool inFightingStance = false;
    bool canBeHit = true;
    std::vector<Handle<GameObject>> partners;
    AlertPartnersAfter alertPartnersAfter = AlertPartnersAfter::None;
    bool partnersAlerted = false;
    std::vector<Handle<MeshRenderer>> s;
    Handle<Transform> _transform;
    Handle<Rigidbody> cacheRigibody;
    Handle<CharacterDriver> aicc;
    int SRA_DamageAmount = 0;
    float SRA_DamageSpeed = 0.f;
    bool SRA_ShowBlood = false;

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTap() override;

    // ---- watching, hunting, fighting ----
    void InitializeWeapons();
    // Starts the hunt (once; nothing on a dead enemy) and alerts the partners as `alertPartnersAfter` says.
    void PlayerDetected();
    void AlertPartners();
    void IdleWatch();
    void RunToPoint(Transform* target);
    // Loses the player and blinds the vision root for 7 s; a watcher or a dead enemy is left as it is.
    Routine ResetDetection();
    void ActivateEnemyMode(bool isEnemy);
    void SetMeleeHittingTrue();
    void SetMeleeHittingFalse();
    Routine StartPunching();
    Routine StartMeleeAttack();

    // ---- hits, damage and death ----
    // The one way to hurt this character: the reaction, the damage, and death at health 0 or less (a hit on
    // a dead body repeats only the teardown).
    void GetHit(int damage, bool showBlood);
    void CallGetHitFromAnimator();
    void SetCanBeHit();
    Routine CanBeHit();
    // Burning: a hit at once and one every `WeaponDamageSpeed` s until switched off, which costs one more
    // hit of 5 and leaves the flames 1.4 s longer.
    void ContinuousDamage(bool isActive, int WeaponDamage, float WeaponDamageSpeed, bool ShowBlood);
    Routine ContinuousNRD();
    Routine firePArtStay();
    void ChaseAgain();
    void FirePart_True();
    void FirePart_false();
    Routine StartGettingHit();
    void Disable();
    void SetLevelFailIfKilled(bool val);

    static void reflect(TypeRegistry& r);

  private:
    void cache();
    void facePlayer();
    void setForearms(bool on);
    bool inReach(const NavMeshAgent& agent) const;
    void takeStance(std::string_view other, std::string_view rhythm, Routine routine);
    int weaponTrigger(const HitCheck& weapon, std::size_t blow);
    void die();
    void firstDeath();
    void spawnAtDeath(int enemiesDefeated, int levelEnemies);
    void placeCopy(const GameObject* original, const glm::vec3& position, const glm::quat& rotation);
    void playHitClip();
    Transform* playerTransform() const;
    float attackSpeed() const;

    // Run-time links found at start-up; a copy finds its own.
    struct Links {
        bool cached = false;
        Handle<Behaviour> patrol;      // RunCirclesNavMesh, when the object carries one
        Handle<Behaviour> pedestrian;  // PedestrianBehaviour, likewise
        Handle<CapsuleCollider> capsule;
        Handle<GameObject> blood;  // the loaded templates of the two blood fields
        Handle<GameObject> bloodPool;
        std::vector<int> collisionTags;  // OnCollsionHit_Tags as tag ids
        int playerCarTag = -1;
        int deliveryTag = -1;
        Handle<const HitCheck> triggersOf;  // the weapon whose two trigger names are hashed below
        int weaponTriggers[2] = {0, 0};
        std::minstd_rand rng;
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
