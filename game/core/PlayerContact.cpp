#include "game/core/PlayerContact.h"

#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace bc {

bool PlayerContact::isCharacter(const Collider& other) {
    const GameObject& o = other.gameObject();
    return o.compareTag("Player") && o.getComponent<ThirdPersonController>();
}

}  // namespace bc
