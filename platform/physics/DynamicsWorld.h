#pragma once
#include <btBulletDynamicsCommon.h>

namespace bc {

// Bullet's dynamics world, minus the per-step work for kinematic bodies that stand where they stood:
// Bullet works out every kinematic body's velocity from its last two poses each step, a quaternion
// difference apiece, and for a body that did not move the answer is rest. Here such a body is put at
// rest directly (at once, when it already is).
//
// Nor does it work out again the box of an object whose box was refreshed at the pose it has now (a
// trigger placed with its body after the last step, the body not moved since): the answer would be the
// same box. Whoever moves such an object says so (setBoxPlaced false).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

    // Whether the object's box was refreshed (updateSingleAabb) at its present pose; kept in the
    // object's second user index.
    static void setBoxPlaced(btCollisionObject& o, bool placed) { o.setUserIndex2(placed ? 1 : 0); }
    static bool boxPlaced(const btCollisionObject& o) { return o.getUserIndex2() == 1; }
    // The same pose to the bit.
    static bool samePose(const btTransform& a, const btTransform& b);

    void updateAabbs() override;

  protected:
    // Bullet works out every body's move here to see whether it outruns its continuous-collision
    // threshold; a body without one (all of ours) only has its hit fraction reset.
    void createPredictiveContacts(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
};

}  // namespace bc
