#pragma once
#include <btBulletDynamicsCommon.h>

namespace bc {

// Decides which Bullet objects may meet at all: the kind groups (static things never meet static things),
// the parts of one body never meet each other, and the project's layer collision matrix. Parts of a
// compound body are filtered one by one through Bullet's child-shape callbacks.
class PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    // Whether two user-pointed things may meet (layers and bodies); true when either is not ours.
    static bool allowed(const void* userA, const void* userB);
    // Installs the child-shape callbacks (process-wide in Bullet; they only look at our own shapes).
    static void installChildShapeCallbacks();
};

}  // namespace bc
