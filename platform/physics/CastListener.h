#pragma once
#include <cstdint>

#include "platform/physics/RaycastHit.h"

namespace bc {

// What hears the answers of casts queued with the physics service (`PhysicsWorld::queueLinecast`,
// `queueSphereCast`): the tag it queued the cast with, and the hit, or null when the cast met nothing.
class CastListener {
  public:
    virtual void onCastResult(std::uint32_t tag, const RaycastHit* hit) = 0;

  protected:
    ~CastListener() = default;
};

}  // namespace bc
