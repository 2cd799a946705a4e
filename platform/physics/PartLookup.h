#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/ColliderProxy.h"

namespace bc {

// The collider behind a Bullet object; for a compound body, its part `index` (Bullet's child index in
// contacts and query results). Null when the object is not ours or holds no collider.
inline ColliderProxy* colliderPart(const btCollisionObject* object, int index) {
    auto* sim = static_cast<SimObject*>(object->getUserPointer());
    if (!sim) return nullptr;
    if (sim->kind == SimObject::Kind::Collider) return static_cast<ColliderProxy*>(sim);
    auto* body = static_cast<BodyProxy*>(sim);
    if (body->usesPlaceholder || body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids.front();
    if (index < 0 || index >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<std::size_t>(index)];
}

}  // namespace bc
