#include "platform/physics/SettledBodies.h"

#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

constexpr std::size_t kMinShare = 256;  // bodies a lane takes at the least

// The same reading as the step's part sync, up to where it would find nothing to do; false wherever the
// sync would work something out or change something.
bool partSettled(const ColliderProxy& p, const Transform& bodyTransform) {
    const Collider& c = *p.collider;
    const Transform& t = c.transform();
    glm::vec3 scale;
    if (p.onBodyObject) {
        if (t.parent()) return false;  // the scale would be read off the matrix
        scale = glm::abs(t.localScale());
    } else {
        if (bodyTransform.parent() || !p.frame.known) return false;
        std::uint64_t chain = 0;
        const Transform* x = &t;
        for (; x && x != &bodyTransform; x = x->parent())
            chain = std::max(chain, x->localStamp());
        if (!x || p.frame.chain != chain || p.frame.bodyScale != bodyTransform.localScale()) return false;
        scale = p.key.scale;
    }
    return ShapeKey::of(c, c.shape(), scale) == p.key && c.gameObject().layer() == p.layer;
}

}  // namespace

bool SettledBodies::partsSettled(const BodyProxy& b) {
    const Transform& bt = b.rb->transform();
    for (const std::vector<ColliderProxy*>* parts : {&b.solids, &b.triggers})
        for (const ColliderProxy* p : *parts)
            if (p && !partSettled(*p, bt)) return false;
    return true;
}

void SettledBodies::find(const std::vector<BodyProxy*>& bodies, WorkerPool* pool) {
    settled_.assign(pool ? bodies.size() : 0, 0);
    if (!pool) return;
    pool->run(
        bodies.size(),
        [&](std::size_t first, std::size_t last, int) {
            for (std::size_t i = first; i < last; ++i)
                settled_[i] = partsSettled(*bodies[i]) ? 1 : 0;
        },
        kMinShare);
}

}  // namespace bc
