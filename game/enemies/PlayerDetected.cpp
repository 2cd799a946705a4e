/*
 * Turns trigger contacts and sight lines into alerts. For the types that look, a player entering
 * the volume sets castLine, each physics step then queues a line from the enemy's root to the
 * player, and an answer that meets the player first goes on to AlertEnemy. A rear volume needs no
 * line and alerts straight from trigger contact. Front, rear and camera detections normally end by
 * hiding the volumes' parent, while a lookout keeps watching. The tag, mask and manager in links_
 * are filled by whichever entry point needs them first.
 */
#include "game/enemies/PlayerDetected.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerView.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Every volume looks from its enemy's root; all but a camera tell that enemy's controller.
std::optional<std::string> volumeServesAnEnemy(const Component& c) {
    // The downcast is unchecked and relies on reflect registering this check for PlayerDetected.
    const auto& v = static_cast<const PlayerDetected&>(c);
    const Transform* root = v.parentEnemyObject.get();
    if (!root) return "parentEnemyObject is not set: the volume has nowhere to look from";
    if (v.visionType == PlayerDetected::VisionType::Camera) return std::nullopt;
    if (root->gameObject().getComponent<EnemyAI_Alternate>()) return std::nullopt;
    return "parentEnemyObject \"" + root->gameObject().name() + "\" carries no EnemyAI_Alternate to tell";
}

}  // namespace

void PlayerDetected::reflect(TypeRegistry& r) {
    r.enumeration<VisionType>("PlayerDetected.VisionType",
                              {{"FrontVision", 0}, {"RearVision", 1}, {"Camera", 2}, {"RunOnSight", 3}});
    r.add<PlayerDetected>()
        .field<&PlayerDetected::parentEnemyObject>("parentEnemyObject")
        .field<&PlayerDetected::visionType>("visionType")
        .field<&PlayerDetected::caughtText>("caughtText")
        .field<&PlayerDetected::runOnSightTarget>("runOnSightTarget")
        .field<&PlayerDetected::playerScript>("playerScript")
        .field<&PlayerDetected::castLine>("castLine")
        .field<&PlayerDetected::_transform>("_transform")
        .op<&PlayerDetected::AlertEnemy>("AlertEnemy")
        .sceneCheck(volumeServesAnEnemy);
}

// The flag is set before the lookups, so they run once whatever they find: a manager absent at the
// first call is not searched for again.
void PlayerDetected::findLinks() {
    if (links_.found) return;
    links_.found = true;
    links_.playerTag = world().tagId("Player");
    // The physics' default: everything a ray may meet.
    links_.sightMask =
        LayerMask::kEverything & ~LayerMask::of(LayerMask::nameToLayer(world(), "Ignore Raycast"));
    links_.gameManager = GameManager::find(world());
}

// Without a manager that has a player, playerScript keeps its preset value, and onPhysicsStep can
// fall back on links_.seen.
void PlayerDetected::onStart() {
    findLinks();
    _transform = &transform();
    if (const GameManager* gm = links_.gameManager.get(); gm && gm->player)
        playerScript = gm->playerComponent<PlayerView>();
}

EnemyAI_Alternate* PlayerDetected::enemy() const {
    const Transform* root = parentEnemyObject.get();
    return root ? root->gameObject().getComponent<EnemyAI_Alternate>() : nullptr;
}

// Entering only arms the line test; it is no detection yet, since a wall may stand in between.
void PlayerDetected::onTriggerEnter(Collider& other) {
    findLinks();
    if (visionType == VisionType::RearVision || other.gameObject().tagId() != links_.playerTag) return;
    castLine = true;
    links_.seen = &other.gameObject();
}

void PlayerDetected::onTriggerExit(Collider& other) {
    findLinks();
    if (visionType == VisionType::RearVision || other.gameObject().tagId() != links_.playerTag) return;
    castLine = false;
}

void PlayerDetected::onPhysicsStep() {
    if (!castLine) return;
    const Transform* from = parentEnemyObject.get();
    const GameObject* player = playerScript ? &playerScript->gameObject() : links_.seen.get();
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!from || !player || !physics) return;
    // With both roots at height 0 the line falls from 1.3 to 0.6 and is at 0.95 halfway: a box 0.8
    // high standing there leaves the player in view, one 1.0 high hides him.
    const glm::vec3 eye = from->position() + glm::vec3(0.f, kEyeHeight, 0.f);
    const glm::vec3 body = player->transform().position() + glm::vec3(0.f, kTargetHeight, 0.f);
    // Cleared first, so a line that meets nothing does not leave the previous step's hit behind.
    // The new answer comes through onCastResult, not here.
    hit = RaycastHit{};
    physics->queueLinecast(*this, *this, eye, body, links_.sightMask);
}

void PlayerDetected::onCastResult(std::uint32_t, const RaycastHit* answer) {
    // An earlier cone of the same enemy may have seen the player and hidden this one with it.
    if (!isActiveAndEnabled()) return;
    guardedCall("onCastResult", *this, [&] {
        // The first thing on the line decides: a wall in between blocks the view.
        if (!answer) return;
        hit = *answer;
        if (hit.gameObject && hit.gameObject->tagId() == links_.playerTag) AlertEnemy();
    });
}

// Tested for as long as contact lasts and not just on entry, so a player who creeps in and then
// stands up inside the zone is still noticed.
void PlayerDetected::onTriggerStay(Collider& other) {
    findLinks();
    if (visionType != VisionType::RearVision) return;
    GameObject& o = other.gameObject();
    if (o.tagId() != links_.playerTag) return;
    // The controller may sit on the collider's own object or on the one holding its Rigidbody. If
    // neither has it, body stays null and the player counts as not crouching.
    const ThirdPersonController* body = o.getComponent<ThirdPersonController>();
    if (!body)
        if (const Rigidbody* rb = other.attachedRigidbody())
            body = rb->gameObject().getComponent<ThirdPersonController>();
    // Felt through walls, unless the player creeps or wears the police disguise.
    if ((body && body->isCrouching) || o.name() == "PoliceDisguise") return;
    EnemyAI_Alternate* e = enemy();
    if (!e) return;
    e->PlayerDetected();
    hideVisionRoot();
}

// Registered in reflect as an operation too, so it can be called before a trigger has run; hence
// its own findLinks.
void PlayerDetected::AlertEnemy() {
    findLinks();
    switch (visionType) {
        case VisionType::FrontVision:
            // The volumes are hidden only after a controller has been told; without one, this
            // volume goes on looking.
            if (EnemyAI_Alternate* e = enemy()) {
                e->PlayerDetected();
                hideVisionRoot();
            }
            break;
        case VisionType::Camera: {
            failLevel(kCameraFailDelay);
            if (GameObject* text = caughtText.get()) text->setActive(true);
            // A camera volume on a walking character sets that character on the player too.
            const Transform* root = parentEnemyObject.get();
            if (root && root->gameObject().getComponent<CharacterDriver>())
                if (EnemyAI_Alternate* e = enemy()) e->PlayerDetected();
            hideVisionRoot();
            break;
        }
        case VisionType::RunOnSight:
            // Stays watching: every step that still sees the player fails the level again.
            failLevel(kLookoutFailDelay);
            if (GameObject* text = caughtText.get()) text->setActive(true);
            if (EnemyAI_Alternate* e = enemy(); e && runOnSightTarget) e->RunToPoint(runOnSightTarget.get());
            break;
        case VisionType::RearVision:
            break;
    }
}

// The routine is started on the manager and not on this volume, because the camera case hides the
// volume right afterwards and the countdown must not hang on it.
void PlayerDetected::failLevel(int delay) {
    if (GameManager* gm = links_.gameManager.get()) gm->startRoutine("LevelFailed", gm->LevelFailed(delay));
}

// Acts on the direct parent, so a volume without one stays active. Answers still queued for the
// hidden volumes are dropped by the isActiveAndEnabled test in onCastResult.
void PlayerDetected::hideVisionRoot() {
    // Every volume of this enemy sits under the one root: hiding it blinds them all.
    if (Transform* root = transform().parent()) root->gameObject().setActive(false);
}

}  // namespace bc
