#include "game/core/Pickup.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void Pickup::vanish(GameObject& pickup) {
    // Made of parts (a bundle and its band, a box and its lid), it is hidden whole.
    for (MeshRenderer* r : pickup.getComponentsInChildren<MeshRenderer>(true))
        r->setEnabled(false);
    if (auto* c = pickup.getComponentInParent<Collider>(true)) c->setEnabled(false);
    pickup.world().destroy(pickup, kRemoveAfter);
}

}  // namespace bc
