#pragma once
#include "platform/physics/CastListener.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class EnemyAI_Alternate;
class GameManager;
class GameObject;
class PlayerView;
class Transform;
class TypeRegistry;

// A vision volume (a trigger) under an enemy's vision root, or on a security camera or a lookout. A front
// cone sees the player along a clear line, a rear zone feels a player who neither crouches nor wears the
// police disguise, and a camera or a lookout that sees the player fails the level. The line is queued with
// the physics' other casts of the step and answered, in the order the cones asked, before the step moves
// anything.
class PlayerDetected final : public Behaviour, public CastListener {
    BC_COMPONENT(PlayerDetected, Behaviour)
  public:
    enum class VisionType : int { FrontVision = 0, RearVision = 1, Camera = 2, RunOnSight = 3 };

    static constexpr float kEyeHeight = 1.3f;     // above the enemy's root
    static constexpr float kTargetHeight = 0.6f;  // above the player's feet
    static constexpr int kCameraFailDelay = 1;
    static constexpr int kLookoutFailDelay = 2;

    Handle<Transform> parentEnemyObject;
    VisionType visionType = VisionType::FrontVision;
    Handle<GameObject> caughtText;
    Handle<Transform> runOnSightTarget;
    Handle<PlayerView> playerScript;
    bool castLine = false;
    RaycastHit hit;  // the last line test's answer; its pointers are stale after the frame
    Handle<Transform> _transform;

    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCastResult(std::uint32_t tag, const RaycastHit* hit) override;

    void AlertEnemy();

    static void reflect(TypeRegistry& r);

  private:
    EnemyAI_Alternate* enemy() const;
    void failLevel(int delay);
    void hideVisionRoot();

    // Looked up once per component (a copy finds its own).
    struct Links {
        Handle<GameManager> gameManager;
        Handle<GameObject> seen;  // the player object that came in, when there is no player script
        int playerTag = -1;
        int sightMask = 0;
        bool found = false;
    };
    void findLinks();
    FreshOnCopy<Links> links_;
};

}  // namespace bc
