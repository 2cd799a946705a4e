#pragma once
#include <btBulletDynamicsCommon.h>

namespace bc {

// Bullet's dynamics world, minus the per-step work for kinematic bodies that stand where they stood:
// Bullet works out every kinematic body's velocity from its last two poses each step, a quaternion
// difference apiece, and for a body that did not move the answer is rest. Here such a body is put at
// rest directly (at once, when it already is).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

  protected:
    void saveKinematicState(btScalar timeStep) override;
};

}  // namespace bc
