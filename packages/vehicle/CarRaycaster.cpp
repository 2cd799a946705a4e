#include "packages/vehicle/CarRaycaster.h"

#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace bc {

void* CarRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const glm::vec3 a(from.x(), from.y(), from.z()), b(to.x(), to.y(), to.z());
    const float length = glm::length(b - a);
    RaycastHit hit;
    if (length <= 0.f || !physics_.raycast(a, (b - a) / length, length, layerMask_, hit)) return nullptr;
    result.m_hitPointInWorld = btVector3(hit.point.x, hit.point.y, hit.point.z);
    result.m_hitNormalInWorld = btVector3(hit.normal.x, hit.normal.y, hit.normal.z);
    result.m_distFraction = hit.distance / length;
    // Bullet only asks whether something was hit: the wheel then pushes against its fixed body.
    return hit.collider;
}

}  // namespace bc
