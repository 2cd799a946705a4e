#include "game/core/PlayerContact.h"

#include "game/core/GameManager.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

bool PlayerContact::isCharacter(const Collider& other) {
    const GameObject& o = other.gameObject();
    return o.compareTag("Player") && o.getComponent<ThirdPersonController>();
}

const PlayerScript* PlayerContact::levelPlayer(const GameObject& o) {
    const GameObject* hub = o.world().find("GameManager");
    const GameManager* manager = hub ? hub->getComponent<GameManager>() : nullptr;
    return manager ? manager->playerScript() : nullptr;
}

}  // namespace bc
