#pragma once
#include <btBulletDynamicsCommon.h>

namespace bc {

// Bullet's dynamics world, minus the per-step work for kinematic bodies that stand where they stood:
// Bullet works out every kinematic body's velocity from its last two poses each step, a quaternion
// difference apiece. One that did not move since the last step and is at rest keeps its zero velocity
// as it is; one that did not move but still carries a velocity from its last move is brought to rest.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

  protected:
    void saveKinematicState(btScalar timeStep) override;
};

}  // namespace bc
