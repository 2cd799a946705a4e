#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PartLookup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The velocity of the collider's body at a world point, as the step began (kinematic bodies: as Bullet
// worked it out from their move).
glm::vec3 velocityAt(const ColliderProxy& p, const glm::vec3& point) {
    const BodyProxy* b = p.owner;
    if (!b || !b->rigid) return glm::vec3(0.f);
    if (b->applied.isKinematic) {
        const btRigidBody& r = *b->rigid;
        const glm::vec3 c = toGlm(r.getCenterOfMassPosition());
        return toGlm(r.getLinearVelocity()) + glm::cross(toGlm(r.getAngularVelocity()), point - c);
    }
    return b->preVelocity + glm::cross(b->preAngular, point - b->preCentre);
}

bool isDynamic(const ColliderProxy& p) {
    return p.owner && !p.owner->applied.isKinematic;
}

}  // namespace

bool ContactTracker::Pair::alive() const {
    return a->serial == serialA && b->serial == serialB;
}

void ContactTracker::addPair(ColliderProxy* a, ColliderProxy* b, const glm::vec3& point,
                             const glm::vec3& normalOnB) {
    if (!a->collider || !b->collider || a == b) return;
    if (a->owner && a->owner == b->owner) return;
    if (!((a->collidesWith >> b->layer) & 1u)) return;
    const bool trigger = a->trigger || b->trigger;
    if (trigger ? !(a->owner || b->owner) : !(isDynamic(*a) || isDynamic(*b))) return;
    // The collider that joined first is side a, so reports come in a repeatable order.
    const bool swap = a->serial > b->serial;
    if (swap) std::swap(a, b);
    Pair p;
    p.key = std::uint64_t(a->serial) << 32 | b->serial;
    p.trigger = trigger;
    p.a = a;
    p.b = b;
    p.serialA = a->serial;
    p.serialB = b->serial;
    p.point = point;
    p.normal = swap ? -normalOnB : normalOnB;
    p.relative = velocityAt(*b, point) - velocityAt(*a, point);
    current_.push_back(p);
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    current_.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // Most manifolds join one pair of colliders; a compound's points may name several.
        const std::size_t firstOfManifold = current_.size();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points up to a couple of centimetres apart and stops bodies there: such a point
            // is a touch, or a ball caught just short of the ground would report its meeting a step late
            // and slowed down.
            if (pt.getDistance() > m->getContactBreakingThreshold()) continue;
            ColliderProxy* a = colliderPart(m->getBody0(), pt.m_index0);
            ColliderProxy* b = colliderPart(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            bool seen = false;
            for (std::size_t j = firstOfManifold; j < current_.size() && !seen; ++j)
                seen = current_[j].a == a && current_[j].b == b;
            if (seen) continue;
            const glm::vec3 point =
                (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
            addPair(a, b, point, toGlm(pt.m_normalWorldOnB));
        }
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
                   current_.end());

    // Walk both sorted lists: new pairs enter, kept ones stay, lost ones exit (if both sides are still in
    // the simulation: a collider that left reports nothing).
    reports_.clear();
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            if (previous_[i].alive()) reports_.push_back({Event::Exit, previous_[i]});
            ++i;
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            reports_.push_back({Event::Enter, current_[j++]});
        } else {
            if (current_[j].trigger) reports_.push_back({Event::Stay, current_[j]});
            ++i;
            ++j;
        }
    }
    std::stable_partition(reports_.begin(), reports_.end(),
                          [](const Report& r) { return r.event == Event::Exit; });
    previous_.swap(current_);
}

void ContactTracker::deliver() {
    for (std::size_t i = 0; i < reports_.size(); ++i) {
        const Report& r = reports_[i];
        deliverSide(r, true);
        deliverSide(r, false);
    }
    reports_.clear();
}

void ContactTracker::clear() {
    current_.clear();
    previous_.clear();
    reports_.clear();
}

void ContactTracker::deliverSide(const Report& r, bool sideA) {
    if (!r.pair.alive()) return;
    const ColliderProxy& self = sideA ? *r.pair.a : *r.pair.b;
    GameObject& own = self.collider->gameObject();
    GameObject* bodyObject = self.owner ? &self.owner->rb->gameObject() : nullptr;
    deliverTo(own, r, sideA);
    if (bodyObject && bodyObject != &own && r.pair.alive()) deliverTo(*bodyObject, r, sideA);
}

void ContactTracker::deliverTo(GameObject& object, const Report& r, bool sideA) {
    const std::uint32_t mask = r.pair.trigger ? kOnTrigger : kOnCollision;
    // Checked again before every call: the previous one may have taken either side away.
    for (std::size_t i = 0; r.pair.alive() && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        const ComponentType& t = c->type();
        if (!t.isBehaviour || !(t.callbacks & mask) || c->destroying()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (!b->isActiveAndEnabled()) continue;
        const ColliderProxy& other = sideA ? *r.pair.b : *r.pair.a;
        try {
            if (r.pair.trigger) {
                Collider& o = *other.collider;
                if (r.event == Event::Enter)
                    b->onTriggerEnter(o);
                else if (r.event == Event::Stay)
                    b->onTriggerStay(o);
                else
                    b->onTriggerExit(o);
            } else {
                Collision col;
                col.collider = other.collider;
                col.gameObject = &other.collider->gameObject();
                col.rigidbody = other.owner ? other.owner->rb : nullptr;
                col.point = r.pair.point;
                col.normal = sideA ? r.pair.normal : -r.pair.normal;
                col.relativeVelocity = sideA ? r.pair.relative : -r.pair.relative;
                if (r.event == Event::Enter)
                    b->onCollisionEnter(col);
                else
                    b->onCollisionExit(col);
            }
        } catch (const std::exception& e) {
            spdlog::error("{} on \"{}\": contact report failed: {}", t.name, object.name(), e.what());
        } catch (...) {
            spdlog::error("{} on \"{}\": contact report failed", t.name, object.name());
        }
    }
}

}  // namespace bc
