#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace bc {

class PhysicsWorld;

// The wheels' ray casts through the physics service's own queries, so that they walk its layered trees,
// see only the layers in `layerMask` and never meet trigger volumes or the car's own body (a cast does not
// report the collider it starts inside).
class CarRaycaster final : public btVehicleRaycaster {
  public:
    CarRaycaster(PhysicsWorld& physics, int layerMask) : physics_(physics), layerMask_(layerMask) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    PhysicsWorld& physics_;
    int layerMask_;
};

}  // namespace bc
