#pragma once
#include <btBulletCollisionCommon.h>

namespace bc {

// Bullet's narrow phase, minus the pairs it would find nothing in. The broadphase keeps a pair while the
// boxes it filed (a little larger than the objects, and stretched ahead of their motion) overlap, so in a
// crowd most listed pairs are neighbours a step or more apart, and each costs Bullet a full pass of its
// collision algorithm every step (for a compound, its child boxes too). A pair is passed over when the
// objects' own boxes, which already reach the contact distance beyond them, do not overlap, and its
// algorithm holds no contact manifold: Bullet's pass would add no point and release nothing, so the
// step's outcome, its manifolds and their order are the same. Everything else goes to Bullet's own pass.
// A compound pair found holding none after a pass is marked, so telling it idle later reads only the pair
// and its two boxes.
class NearPairs {
  public:
    // Installs the filter as the dispatcher's near callback.
    static void install(btCollisionDispatcher& dispatcher);
    // Whether Bullet's pass over this pair would change nothing.
    static bool idle(const btBroadphasePair& pair);

  private:
    // Marks a pair (in Bullet's spare word of it, zero when the pair is made) whose compound held no
    // manifold after Bullet's last pass over it.
    static constexpr int kQuiet = 0x4e50;

    // The pair's manifolds, its compounds' parts' included; true when either side is a compound.
    static bool list(const btBroadphasePair& pair, btManifoldArray& manifolds);
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
};

}  // namespace bc
