/*
 * Tells the player's body from other colliders and finds the player's view through the level
 * manager.
 */
#include "game/core/PlayerContact.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerView.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

bool PlayerContact::isCharacter(const Collider& other) {
    const GameObject& o = other.gameObject();
    return o.compareTag("Player") && o.getComponent<ThirdPersonController>();
}

const PlayerView* PlayerContact::levelPlayer(const GameObject& o) {
    // Found afresh on each call, so it does not depend on any component's onStart.
    const GameManager* manager = GameManager::find(o.world());
    return manager ? manager->playerComponent<PlayerView>() : nullptr;
}

}  // namespace bc
