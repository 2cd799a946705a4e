#include "game/missions/DestroyObjectCollision.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void DestroyObjectCollision::reflect(TypeRegistry& r) {
    r.add<DestroyObjectCollision>();
}

void DestroyObjectCollision::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "Van") return;
    Collider* own = gameObject().getComponent<Collider>();
    // Contacts already gathered this step may still arrive after the collider went off.
    if (own && !own->enabled()) return;
    world().destroy(other.gameObject());
    if (own) own->setEnabled(false);
}

}  // namespace bc
