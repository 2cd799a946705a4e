#include "platform/physics/ContactTracker.h"

#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PartLookup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"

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
    const std::uint64_t key = (std::uint64_t(a->serial) << 32 | b->serial) ^ (trigger ? 1ull << 63 : 0ull);
    const auto index = static_cast<std::uint32_t>(current_.size());
    if (currentTable_.insert(key, index) != index) return;  // another point of a pair already listed
    current_.push_back(
        {key, a, b, a->serial, b->serial, trigger, false, point, swap ? -normalOnB : normalOnB});
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    current_.clear();
    currentTable_.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // Bullet keeps points up to a couple of centimetres apart and stops bodies there: such a point is
        // a touch, or a ball caught just short of the ground would report its meeting a step late and
        // slowed down.
        const btScalar touching = m->getContactBreakingThreshold();
        // A manifold joins one pair of colliders, unless a compound's points name several parts.
        const bool parts = m->getBody0()->getCollisionShape()->isCompound() ||
                           m->getBody1()->getCollisionShape()->isCompound();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > touching) continue;
            ColliderProxy* a = colliderPart(m->getBody0(), pt.m_index0);
            ColliderProxy* b = colliderPart(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            const glm::vec3 point =
                (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
            addPair(a, b, point, toGlm(pt.m_normalWorldOnB));
            if (!parts) break;
        }
    }

    // New pairs enter, kept ones stay (triggers), lost ones exit if both sides are still in the
    // simulation (a collider that left reports nothing). Exits go first.
    reports_.clear();
    for (Pair& p : current_) {
        const std::uint32_t before = previousTable_.find(p.key);
        p.kept = before != PairTable::kNone;
        if (p.kept) previous_[before].kept = true;
    }
    for (const Pair& p : previous_)
        if (!p.kept && p.alive()) reports_.push_back({Event::Exit, &p});
    for (Pair& p : current_) {
        if (!p.kept)
            reports_.push_back({Event::Enter, &p});
        else if (p.trigger)
            reports_.push_back({Event::Stay, &p});
        p.kept = false;  // from here on: whether the next step sees it again
    }
    previous_.swap(current_);
    std::swap(previousTable_, currentTable_);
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
    currentTable_.clear();
    previousTable_.clear();
    reports_.clear();
}

void ContactTracker::deliverSide(const Report& r, bool sideA) {
    if (!r.pair->alive()) return;
    const ColliderProxy& self = sideA ? *r.pair->a : *r.pair->b;
    GameObject& own = *self.gameObject;
    GameObject* bodyObject = self.rigidbody ? &self.rigidbody->gameObject() : nullptr;
    deliverTo(own, r, sideA);
    if (bodyObject && bodyObject != &own && r.pair->alive()) deliverTo(*bodyObject, r, sideA);
}

void ContactTracker::deliverTo(GameObject& object, const Report& r, bool sideA) {
    const Pair& pair = *r.pair;
    const std::uint32_t mask = pair.trigger ? kOnTrigger : kOnCollision;
    // The callback each event calls, by name for the log (collisions have no stay call).
    static constexpr const char* kTriggerCalls[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit"};
    static constexpr const char* kCollisionCalls[] = {"onCollisionEnter", "onCollisionExit",
                                                      "onCollisionExit"};
    const char* called = (pair.trigger ? kTriggerCalls : kCollisionCalls)[static_cast<std::size_t>(r.event)];
    // Checked again before every call: the previous one may have taken either side away.
    for (std::size_t i = 0; pair.alive() && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        const ComponentType& t = c->type();
        if (!t.isBehaviour || !(t.callbacks & mask) || c->destroying()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (!b->isActiveAndEnabled()) continue;
        const ColliderProxy& self = sideA ? *pair.a : *pair.b;
        const ColliderProxy& other = sideA ? *pair.b : *pair.a;
        guardedCall(called, *b, [&] {
            if (pair.trigger) {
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
                col.gameObject = other.gameObject;
                col.rigidbody = other.rigidbody;
                col.point = pair.point;
                col.normal = sideA ? pair.normal : -pair.normal;
                // Worked out here, for the few pairs that report: the bodies' velocities as the step began.
                col.relativeVelocity = velocityAt(other, pair.point) - velocityAt(self, pair.point);
                if (r.event == Event::Enter)
                    b->onCollisionEnter(col);
                else
                    b->onCollisionExit(col);
            }
        });
    }
}

}  // namespace bc
