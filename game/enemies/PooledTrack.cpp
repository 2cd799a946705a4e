/*
 * Moves one lane object forward each frame and, at the lane's end, switches it off and asks the
 * traffic pool for a replacement.
 */
#include "game/enemies/PooledTrack.h"

#include "game/enemies/TrafficPool.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

void PooledTrack::reflect(TypeRegistry& r) {
    r.add<PooledTrack>()
        .field<&PooledTrack::trackSpeed>("trackSpeed")
        .field<&PooledTrack::moveDelta>("moveDelta");
}

void PooledTrack::onUpdate() {
    Transform& t = transform();
    t.translate({0.f, 0.f, static_cast<float>(trackSpeed) * time().deltaTime()}, Space::Self);
    const glm::vec3 local = t.localPosition();
    if (local.z < kLaneEnd) return;
    // A local z of 100.4 gives 0.4.
    moveDelta = local.z - kLaneEnd;
    // Done first, so this object is already inactive when Shoot runs.
    gameObject().setActive(false);
    if (TrafficPool* pool = TrafficPool::SharedInstance.get()) pool->Shoot(moveDelta, local.x);
}

}  // namespace bc
