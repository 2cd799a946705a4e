#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/data/ProjectSettings.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/NearPairs.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Used for a distance and for 1 - |dot| of two rotations. The dot is the cosine of half the angle,
// so 1e-5 lets about half a degree pass as the same pose.
constexpr float kPartPoseTolerance = 1e-5f;
// Bullet reads mass 0 as immovable, so a dynamic body gets at least this much.
constexpr float kMinMass = 1e-4f;
constexpr float kPlaceholderRadius = 0.05f;

btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The glm constructor takes w first, Bullet's takes it last.
glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Scale has no place in a Bullet transform; it is built into the shape instead. glm::normalize
// turns a zero quaternion into the identity.
btTransform pose(const glm::vec3& p, const glm::quat& q) {
    return btTransform(toBt(glm::normalize(q)), toBt(p));
}

// A snapshot to compare with BodySettings applied earlier; a difference in syncBodies marks the
// body for a rebuild.
BodySettings settingsOf(const Rigidbody& rb) {
    return {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.freezeRotation};
}

// Drag as the common engines have it (each step the velocity loses drag * dt of itself) in Bullet's terms
// (each step it keeps (1 - damping) ^ dt).
float dampingFor(float drag, float dt) {
    // Also guards the division by dt below.
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    // With drag 1 and dt 0.02 the body keeps 0.98 per step; 0.98 ^ 50 is about 0.364, so the
    // damping is 0.636, and Bullet's 0.364 ^ 0.02 gives 0.98 again. Once drag * dt reaches 1
    // nothing is kept and the damping is 1.
    const float keep = std::max(0.f, 1.f - drag * dt);
    return std::clamp(1.f - std::pow(keep, 1.f / dt), 0.f, 1.f);
}

// The inner abs is there because q and -q are the same rotation, with a dot of -1 between them.
bool near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kPartPoseTolerance * kPartPoseTolerance &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.f) < kPartPoseTolerance;
}

// Removes in constant time by moving the last item into the gap, so the order changes: taking b
// from a, b, c, d leaves a, d, c with d.slot 1. An item whose slot does not lead back to itself is
// left alone.
template <class T>
void swapRemove(std::vector<T*>& list, T& item) {
    const int s = item.slot;
    if (s < 0 || s >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(s)] != &item) return;
    list[static_cast<std::size_t>(s)] = list.back();
    list[static_cast<std::size_t>(s)]->slot = s;
    list.pop_back();
    // Must come last: when the item is itself the tail, the lines above have just written s into
    // its slot.
    item.slot = -1;
}

}  // namespace

ShapeKey ShapeKey::of(const Collider& c, const ColliderShape& s, const glm::vec3& scale) {
    ShapeKey k;
    k.kind = s.kind;
    k.center = s.center;
    k.size = s.size;
    k.scale = scale;
    k.radius = s.radius;
    k.height = s.height;
    k.direction = s.direction;
    k.vertexCount = s.vertices ? s.vertices->size() : 0;
    k.triangleCount = s.triangles ? s.triangles->size() : 0;
    k.convex = s.convex;
    k.trigger = c.isTrigger;
    return k;
}

PhysicsScene::PhysicsScene(World& world, const ProjectSettings* project)
    : world_(world),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<LayeredBroadphase>(collidesWith_)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                config_.get())),
      queries_(*dynamics_, *broadphase_) {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (!project || project->collides(a, b)) collidesWith_[a] |= 1u << b;
    dynamics_->setGravity(btVector3(0.f, -9.81f, 0.f));
    dynamics_->setLatencyMotionStateInterpolation(false);
    // Static colliders sleep and are refreshed by hand when they move: no per-step work for a still city.
    dynamics_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    NearPairs::install(*dispatcher_);
    PairFilter::installChildShapeCallbacks();

    // Whatever is already live joins now.
    for (Component* c : world.findComponents(Rigidbody::staticType()))
        if (static_cast<Rigidbody*>(c)->isActiveAndEnabled()) bodyEnabled(*static_cast<Rigidbody*>(c));
    for (Component* c : world.findComponents(Collider::staticType()))
        if (static_cast<Collider*>(c)->isActiveAndEnabled()) colliderEnabled(*static_cast<Collider*>(c));
}

PhysicsScene::~PhysicsScene() {
    // The components outlive us: cut their links, then take everything out of Bullet before it goes.
    for (Collider* c : queue_)
        c->queued_ = false;
    for (BodyProxy* b : bodies_) {
        b->rb->body_ = nullptr;
        if (b->inWorld) dynamics_->removeRigidBody(b->rigid.get());
    }
    colliderPool_.forEach([this](ColliderProxy& p) {
        if (p.collider) p.collider->proxy_ = nullptr;
        if (p.object) dynamics_->removeCollisionObject(p.object.get());
    });
    contacts_.clear();
    bodyPool_.forEach([](BodyProxy& b) {
        b.rigid.reset();
        b.compound.reset();
    });
    colliderPool_.clear();
}

std::size_t PhysicsScene::colliderCount() const {
    return colliderPool_.made() - colliderPool_.freeCount() - retired_.size();
}

// ---- pools ----

ColliderProxy& PhysicsScene::allocCollider() {
    return colliderPool_.take();
}

BodyProxy& PhysicsScene::allocBody() {
    return bodyPool_.take();
}

void PhysicsScene::freeCollider(ColliderProxy& p) {
    p.collider = nullptr;
    p.serial = 0;
    p.owner = nullptr;
    p.body = nullptr;
    p.object.reset();
    p.shape.reset();
    p.slot = -1;
    colliderPool_.give(p);
}

// ---- joining and leaving ----

void PhysicsScene::colliderEnabled(Collider& c) {
    // Calling this twice is harmless: a collider that is simulated or already waiting is skipped.
    if (c.proxy_ || c.queued_) return;
    c.queued_ = true;
    queue_.push_back(&c);
    pending_ = true;
}

void PhysicsScene::colliderDisabled(Collider& c) {
    // The erase relies on queued_ meaning that the collider really is in queue_.
    if (c.queued_) {
        c.queued_ = false;
        queue_.erase(std::find(queue_.begin(), queue_.end(), &c));
    }
    if (c.proxy_) removeProxy(*c.proxy_);
}

// Leaves and joins again, so that addProxy looks up the owning body afresh. The collider comes
// back with a new serial, unlike after reshape.
void PhysicsScene::requeue(Collider& c) {
    if (c.proxy_) removeProxy(*c.proxy_);
    if (c.destroying() || !c.isActiveAndEnabled()) return;
    colliderEnabled(c);
}

void PhysicsScene::bodyEnabled(Rigidbody& rb) {
    if (rb.body_) return;
    BodyProxy& b = allocBody();
    b.rb = &rb;
    b.scene = this;
    b.serial = nextSerial_++;
    b.dirty = true;
    b.slot = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    // Set before the loop below, because nearestBody finds a body through this link.
    rb.body_ = &b;
    pending_ = true;
    // Colliders below that stood still or rode a body further up now ride this one.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->proxy_ && nearestBody(*c) == &b) requeue(*c);
}

void PhysicsScene::bodyDisabled(Rigidbody& rb) {
    BodyProxy* b = rb.body_;
    if (!b) return;
    // Velocities go back to the component, the angular one in degrees, so that rebuild can start
    // from them if the body is enabled again.
    if (b->rigid) {
        rb.velocity_ = toGlm(b->rigid->getLinearVelocity());
        rb.angularVelocity_ = glm::degrees(toGlm(b->rigid->getAngularVelocity()));
    }
    rb.body_ = nullptr;
    // Collected before removeBody, which empties both lists. Once queued again, each rider joins
    // the next body further up, or becomes static if there is none.
    std::vector<Collider*> riders;
    // Null entries are parts that left since the last rebuild.
    for (ColliderProxy* p : b->solids)
        if (p) riders.push_back(p->collider);
    for (ColliderProxy* p : b->triggers)
        riders.push_back(p->collider);
    removeBody(*b);
    for (Collider* c : riders)
        if (!c->destroying() && c->isActiveAndEnabled()) colliderEnabled(*c);
}

void PhysicsScene::removeBody(BodyProxy& b) {
    if (b.inWorld) dynamics_->removeRigidBody(b.rigid.get());
    b.inWorld = false;
    b.rigid.reset();
    b.compound.reset();
    b.placeholder.reset();
    // Its parts go with it (their shapes were the body's; nothing points at them now).
    for (ColliderProxy* p : b.triggers) {
        p->collider->proxy_ = nullptr;
        dropObject(*p);
        freeCollider(*p);
    }
    for (ColliderProxy* p : b.solids)
        if (p) {
            p->collider->proxy_ = nullptr;
            freeCollider(*p);
        }
    for (std::size_t i = 0; i < retired_.size();)
        if (retired_[i]->owner == &b) {
            freeCollider(*retired_[i]);
            retired_[i] = retired_.back();
            retired_.pop_back();
        } else {
            ++i;
        }
    b.solids.clear();
    b.triggers.clear();
    swapRemove(bodies_, b);
    b.rb = nullptr;
    b.serial = 0;
    b.usesPlaceholder = false;
    b.moveToPosition = b.moveToRotation = false;
    bodyPool_.give(b);
}

// Starts at the collider's own object and walks up. A Rigidbody that is not simulated, or belongs
// to another scene, is passed over and the search goes on above it.
BodyProxy* PhysicsScene::nearestBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (comp->type().isA(Rigidbody::staticType())) {
                BodyProxy* b = static_cast<const Rigidbody&>(*comp).body_;
                if (b && b->scene == this) return b;
            }
    return nullptr;
}

btRigidBody* PhysicsScene::ready(Rigidbody& rb) {
    BodyProxy* b = rb.body_;
    if (!b) return nullptr;
    // Designer values changed since the last step take effect before a push: a kinematic body made dynamic
    // and pushed in the same call is thrown.
    if (b->rigid && settingsOf(rb) != b->applied) b->dirty = b->scene->pending_ = true;
    if (b->dirty || b->scene->pending_) b->scene->flush();
    return b->rigid.get();
}

btRigidBody* PhysicsScene::existing(const Rigidbody& rb) {
    const BodyProxy* b = rb.body_;
    return b ? b->rigid.get() : nullptr;
}

// ---- proxies ----

void PhysicsScene::addProxy(Collider& c) {
    if (c.destroying() || !c.isActiveAndEnabled()) return;
    BodyProxy* owner = nearestBody(c);
    const ColliderShape s = c.shape();
    const glm::vec3 scale = c.transform().lossyScale();
    BuiltShape built = ShapeBuilder::build(s, scale, owner == nullptr);
    if (!built) {
        spdlog::warn("{} on \"{}\" has no usable geometry; it stays out of the physics", c.type().name,
                     c.gameObject().name());
        return;
    }
    ColliderProxy& p = allocCollider();
    p.collider = &c;
    p.owner = owner;
    p.gameObject = &c.gameObject();
    p.rigidbody = owner ? owner->rb : nullptr;
    p.body = owner;
    p.serial = nextSerial_++;
    p.trigger = c.isTrigger;
    p.layer = c.gameObject().layer();
    p.collidesWith = collidesWith_[static_cast<std::size_t>(p.layer & 31)];
    p.key = ShapeKey::of(c, s, scale);
    p.shape = std::move(built);
    p.shape.shape->setUserPointer(&p);
    p.pushed = glm::mat4(0.f);
    c.proxy_ = &p;
    if (!owner) {
        p.slot = static_cast<int>(statics_.size());
        statics_.push_back(&p);
        makeObject(p);
        return;
    }
    p.onBodyObject = &c.gameObject() == &owner->rb->gameObject();
    p.local = relativePose(c, *owner, s.center);
    p.frame.known = false;
    if (!p.onBodyObject) owner->offObjectParts = true;
    if (p.trigger) {
        p.slot = static_cast<int>(owner->triggers.size());
        owner->triggers.push_back(&p);
        makeObject(p);
    } else {
        p.slot = static_cast<int>(owner->solids.size());
        owner->solids.push_back(&p);
        owner->dirty = true;
        pending_ = true;
    }
}

// Static colliders and triggers own a Bullet object and leave at once; a solid part has none and
// has to wait for its body's rebuild.
void PhysicsScene::removeProxy(ColliderProxy& p) {
    p.collider->proxy_ = nullptr;
    p.collider = nullptr;
    p.serial = 0;
    if (p.object) {
        dropObject(p);
        if (p.owner)
            swapRemove(p.owner->triggers, p);
        else
            swapRemove(statics_, p);
        freeCollider(p);
        return;
    }
    // A solid part: its body's shape points at it until the body is rebuilt.
    BodyProxy& b = *p.owner;
    // Nulled instead of erased, so that the other parts' slots still match their child indices in
    // the compound until rebuild closes the gaps.
    b.solids[static_cast<std::size_t>(p.slot)] = nullptr;
    b.dirty = true;
    pending_ = true;
    retired_.push_back(&p);
}

// Needs the shape, key, owner and layer set, and no object in place. Used for static colliders and
// for triggers, with or without a body.
void PhysicsScene::makeObject(ColliderProxy& p) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.shape.shape.get());
    o->setUserPointer(&p);
    int flags = p.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    const int group = p.owner ? kGroupBodyTrigger : p.trigger ? kGroupStaticTrigger : kGroupStaticSolid;
    p.object = std::move(o);
    if (p.owner) {
        // Riders stay awake: their body may wake at any step, and Bullet skips pairs where both sleep.
        p.object->forceActivationState(DISABLE_DEACTIVATION);
        // A body that is not built yet has no pose to follow; rebuild ends with placeTriggers,
        // which puts the trigger in its place.
        if (BodyProxy* b = p.owner; b->rigid)
            p.object->setWorldTransform(b->rigid->getWorldTransform() * p.local);
    } else {
        // Placed before it is added, because Bullet computes the first broadphase box from the
        // transform at that moment.
        placeStatic(p);
        p.object->forceActivationState(ISLAND_SLEEPING);
    }
    dynamics_->addCollisionObject(p.object.get(), groupWithLayer(group, p.layer), meetsKinds(group));
}

void PhysicsScene::dropObject(ColliderProxy& p) {
    if (!p.object) return;
    dynamics_->removeCollisionObject(p.object.get());
    p.object.reset();
}

// The centre goes through the full transform, scale included: centre (0, 1, 0) on an unturned
// object at (5, 0, 0) with scale 2 lands at (5, 2, 0). The caller refreshes the broadphase box.
void PhysicsScene::placeStatic(ColliderProxy& p) {
    const Transform& t = p.collider->transform();
    p.pushed = t.localToWorld();
    p.object->setWorldTransform(pose(t.transformPoint(p.key.center), t.rotation()));
}

void PhysicsScene::placeTriggers(BodyProxy& b, bool boxes) {
    if (b.triggers.empty() || !b.rigid) return;
    const btTransform& w = b.rigid->getWorldTransform();
    for (ColliderProxy* p : b.triggers) {
        p->object->setWorldTransform(w * p->local);
        if (boxes) dynamics_->updateSingleAabb(p->object.get());
        DynamicsWorld::setBoxPlaced(*p->object, boxes);
    }
}

// The collider's pose seen from the body, without dividing by the body's scale, so offsets stay in
// world units. For a body at (10, 0, 0) turned 90 degrees about y, a centre at (10, 0, -2) becomes
// (2, 0, 0).
btTransform PhysicsScene::relativePose(const Collider& c, const BodyProxy& b,
                                       const glm::vec3& localCenter) const {
    const Transform& bt = b.rb->transform();
    const Transform& ct = c.transform();
    const glm::quat inv = glm::inverse(bt.rotation());
    return pose(inv * (ct.transformPoint(localCenter) - bt.position()), inv * ct.rotation());
}

// A collider whose designer values, scale or layer changed: new shape, same serial (its pairs go on).
void PhysicsScene::reshape(ColliderProxy& p, const ShapeKey& key) {
    Collider& c = *p.collider;
    BuiltShape built = ShapeBuilder::build(c.shape(), key.scale, p.owner == nullptr);
    // Tested before the proxy is touched, since removeProxy goes by its current object and owner.
    if (!built) {
        removeProxy(p);
        return;
    }
    // Read before dropObject, which would make a trigger look like a solid part.
    const bool wasSolidPart = p.owner && !p.object;
    p.key = key;
    p.trigger = key.trigger;
    p.layer = c.gameObject().layer();
    p.collidesWith = collidesWith_[static_cast<std::size_t>(p.layer & 31)];
    dropObject(p);
    // The body's Bullet shape may still point at the old one, so it is kept until the end of a
    // flush.
    retiredShapes_.push_back(std::move(p.shape));
    p.shape = std::move(built);
    p.shape.shape->setUserPointer(&p);
    // A static collider keeps its place in statics_ and only swaps its object.
    if (!p.owner) {
        makeObject(p);
        return;
    }
    BodyProxy& b = *p.owner;
    p.local = relativePose(c, b, key.center);
    // Solid and trigger parts live in different lists; a part that changed kind moves across.
    if (wasSolidPart) {
        b.solids[static_cast<std::size_t>(p.slot)] = nullptr;
    } else {
        swapRemove(b.triggers, p);
    }
    if (p.trigger) {
        p.slot = static_cast<int>(b.triggers.size());
        b.triggers.push_back(&p);
        makeObject(p);
    } else {
        p.slot = static_cast<int>(b.solids.size());
        b.solids.push_back(&p);
    }
    // A trigger that stays a trigger is not in the body's shape; the other three cases change that
    // shape and need a rebuild.
    if (wasSolidPart || !p.trigger) {
        b.dirty = true;
        pending_ = true;
    }
}

// ---- bodies ----

void PhysicsScene::rebuild(BodyProxy& b) {
    // Group and mask are given to Bullet only when a body is added, so it leaves the world here
    // and is added again below.
    if (b.inWorld) dynamics_->removeRigidBody(b.rigid.get());
    b.inWorld = false;
    // Closes the gaps left by departed parts, after which slot and compound child index are the
    // same number again.
    b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), nullptr), b.solids.end());
    for (std::size_t i = 0; i < b.solids.size(); ++i)
        b.solids[i]->slot = static_cast<int>(i);
    b.offObjectParts = false;
    for (ColliderProxy* p : b.solids)
        b.offObjectParts |= !p->onBodyObject;
    for (ColliderProxy* p : b.triggers)
        b.offObjectParts |= !p->onBodyObject;

    btCollisionShape* shape = nullptr;
    // The rigid body may still point at these; it is out of the world and gets its new shape
    // below, before Bullet uses it again.
    b.compound.reset();
    b.placeholder.reset();
    b.usesPlaceholder = b.solids.empty();
    if (b.usesPlaceholder) {
        b.placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
        shape = b.placeholder.get();
    } else if (b.solids.size() == 1 && b.solids[0]->onBodyObject &&
               b.solids[0]->key.center == glm::vec3(0.f)) {
        // A single part at the body's origin has the body's own pose, so its shape serves
        // directly, without a compound around it.
        shape = b.solids[0]->shape.shape.get();
    } else {
        // The flag asks for a bounding-box tree over the children: 8 parts are tested one by one,
        // 9 use the tree.
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
        for (ColliderProxy* p : b.solids)
            b.compound->addChildShape(p->local, p->shape.shape.get());
        shape = b.compound.get();
    }
    // One layer for the whole body when its parts agree; otherwise each part is filtered on its own.
    b.layer = b.solids.empty() ? b.rb->gameObject().layer() : b.solids[0]->layer;
    // Layers 2, 2 and 5 give -1, and the mask then lets all layers through so that the parts can
    // be judged singly.
    for (ColliderProxy* p : b.solids)
        if (p->layer != b.layer) b.layer = -1;
    b.collidesWith = b.layer >= 0 ? collidesWith_[static_cast<std::size_t>(b.layer)] : ~0u;

    const Transform& t = b.rb->transform();
    // Only the first build takes pose and velocity from the component; later ones change the shape
    // and leave the motion alone. The mass of 1 is provisional until applySettings.
    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape);
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setWorldTransform(pose(t.position(), t.rotation()));
        // Bullet derives kinematic velocity from the gap between these two transforms, so they
        // start out equal.
        b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
        b.rigid->setLinearVelocity(toBt(b.rb->velocity_));
        b.rigid->setAngularVelocity(toBt(glm::radians(b.rb->angularVelocity_)));
        b.pushed = t.localToWorld();
    } else {
        b.rigid->setCollisionShape(shape);
    }
    b.rigid->setUserPointer(&b);
    // After the shape is set, because the inertia comes from it, and before addRigidBody, which
    // reads the kinematic and gravity flags. It also fills b.applied, used for the group on the
    // next line.
    applySettings(b);
    const int group = b.applied.isKinematic ? kGroupKinematic : kGroupDynamic;
    // A placeholder gets mask 0: the body moves and falls but meets nothing.
    dynamics_->addRigidBody(b.rigid.get(), groupWithLayer(group, b.layer),
                            b.usesPlaceholder ? 0 : meetsKinds(group));
    b.inWorld = true;
    b.dirty = false;
    placeTriggers(b);
}

void PhysicsScene::applySettings(BodyProxy& b) {
    const BodySettings s = settingsOf(*b.rb);
    btRigidBody& r = *b.rigid;
    int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.isKinematic) {
        r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass means that contacts cannot push the body; it moves only when it is placed.
        r.setMassProps(0.f, btVector3(0, 0, 0));
        r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        r.setCollisionFlags(flags);
        const float mass = std::max(kMinMass, s.mass);
        btVector3 inertia(0, 0, 0);
        // This gives 0.1 * mass per axis, 0.2 for mass 2. The placeholder's real radius of 0.05
        // would give a hundredth of that, and small torques would spin the body wildly.
        if (b.usesPlaceholder)
            inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a ball of half a metre
        else
            r.getCollisionShape()->calculateLocalInertia(mass, inertia);
        r.setMassProps(mass, inertia);
        // Bullet's ordinary state change does not override DISABLE_DEACTIVATION, so a body that
        // was kinematic has to be forced back before it can sleep again.
        if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
        r.activate(true);
    }
    // The world-space inertia is derived from the mass properties and must follow them.
    r.updateInertiaTensor();
    if (s.useGravity && !s.isKinematic) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(dynamics_->getGravity());
    } else {
        // Without this flag, adding the body to the world would give it the world's gravity again.
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
    r.setAngularFactor(s.freezeRotation ? 0.f : 1.f);
    // A body that cannot turn has no spin to keep: Bullet's gyroscopic term is skipped for it.
    if (s.freezeRotation) {
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.setFlags(r.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    } else {
        r.setFlags(r.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    // Recorded before applyDamping, which reads the drags from here.
    b.applied = s;
    applyDamping(b);
}

// Bullet's damping value depends on the step length, so this runs again whenever fixedDeltaTime
// changes.
void PhysicsScene::applyDamping(BodyProxy& b) {
    const float dt = world_.time().fixedDeltaTime();
    b.rigid->setDamping(dampingFor(b.applied.drag, dt), dampingFor(b.applied.angularDrag, dt));
}

// Proxies come first, since adding a solid part marks its body dirty. Rebuilds follow, and only
// then are the retired parts and shapes freed, once no body points at them.
void PhysicsScene::flush() {
    if (!pending_) return;
    pending_ = false;
    // Adding may queue nothing new, but take the list first all the same.
    std::vector<Collider*> joining;
    joining.swap(queue_);
    for (Collider* c : joining) {
        // Cleared first, so that a collider turned away by addProxy can be queued again later.
        c->queued_ = false;
        addProxy(*c);
    }
    joining.clear();
    if (queue_.empty()) queue_.swap(joining);  // keep the capacity
    for (BodyProxy* b : bodies_)
        if (b->dirty) rebuild(*b);
    for (ColliderProxy* p : retired_)
        freeCollider(*p);
    retired_.clear();
    retiredShapes_.clear();
}

void PhysicsScene::setGravity(const glm::vec3& g) {
    dynamics_->setGravity(toBt(g));
    // Bullet only tells the bodies that are awake; the sleeping ones must fall the same way.
    for (BodyProxy* b : bodies_)
        if (b->rigid && b->applied.useGravity && !b->applied.isKinematic) b->rigid->setGravity(toBt(g));
}

// ---- the step ----

void PhysicsScene::syncStatics() {
    for (std::size_t i = 0; i < statics_.size(); ++i) {
        ColliderProxy& p = *statics_[i];
        const Collider& c = *p.collider;
        const glm::mat4& m = c.transform().localToWorld();
        const bool moved = m != p.pushed;
        ShapeKey key = ShapeKey::of(c, c.shape(), moved ? c.transform().lossyScale() : p.key.scale);
        if (key != p.key || c.gameObject().layer() != p.layer) {
            reshape(p, key);
            if (i < statics_.size() && statics_[i] != &p) --i;  // it left the list (no usable shape)
            continue;
        }
        if (!moved) continue;
        if (nearestBody(c)) {
            // Moved under a body (re-parented): it rides that body from now on.
            requeue(*p.collider);
            if (i < statics_.size() && statics_[i] != &p) --i;
            continue;
        }
        placeStatic(p);
        dynamics_->updateSingleAabb(p.object.get());
        if (p.object->getActivationState() == ISLAND_SLEEPING) {
            // Awake for this step, so that Bullet looks at its pairs with sleeping bodies.
            p.object->forceActivationState(ACTIVE_TAG);
            woken_.push_back(&p);
        }
    }
}

void PhysicsScene::syncBodyParts(BodyProxy& b) {
    for (int list = 0; list < 2; ++list) {
        std::vector<ColliderProxy*>& parts = list == 0 ? b.solids : b.triggers;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            ColliderProxy* p = parts[i];
            if (!p) continue;
            const Collider& c = *p->collider;
            const ColliderShape s = c.shape();
            const Transform& t = c.transform();
            const Transform& bt = b.rb->transform();
            // Under a root body, the part's pose in the body's frame and its scale follow from the local
            // values of the transforms between them and the body's scale alone: while those stay, the
            // body may move freely.
            std::uint64_t chain = 0;
            bool underRoot = false;
            if (!p->onBodyObject && !bt.parent())
                for (const Transform* x = &t; x; x = x->parent()) {
                    if (x == &bt) {
                        underRoot = true;
                        break;
                    }
                    chain = std::max(chain, x->localStamp());
                }
            const ColliderProxy::Frame& f = p->frame;
            const bool still = underRoot && f.known && f.chain == chain && f.bodyScale == bt.localScale();
            // A root object's scale is its own: no need to read it off the matrix every step.
            const glm::vec3 scale = still        ? p->key.scale
                                    : t.parent() ? t.lossyScale()
                                                 : glm::abs(t.localScale());
            const ShapeKey key = ShapeKey::of(c, s, scale);
            if (key != p->key || c.gameObject().layer() != p->layer) {
                reshape(*p, key);
                continue;
            }
            if (p->onBodyObject || still) continue;
            if (nearestBody(c) != &b) {
                // Re-parented away from this body: it joins whatever is above it now.
                requeue(*p->collider);
                continue;
            }
            if (underRoot) p->frame = {chain, bt.localScale(), true};
            const btTransform local = relativePose(c, b, s.center);
            if (near(local, p->local)) continue;
            p->local = local;
            if (p->object) {
                // A trigger moved on its own, its body maybe not: placed now (the step refreshes its box).
                if (b.rigid) p->object->setWorldTransform(b.rigid->getWorldTransform() * local);
                DynamicsWorld::setBoxPlaced(*p->object, false);
                continue;
            }
            if (b.compound && !b.dirty)
                b.compound->updateChildTransform(p->slot, local);
            else
                b.dirty = pending_ = true;
        }
    }
}

void PhysicsScene::prefetchAhead(std::size_t i) const {
    constexpr std::size_t kHop = 3;  // bodies between one hop and the next
    const std::size_t count = bodies_.size();
    const auto at = [&](std::size_t hops) {
        return i + hops * kHop < count ? bodies_[i + hops * kHop] : nullptr;
    };
    if (const BodyProxy* b = at(4)) __builtin_prefetch(b);
    if (const BodyProxy* b = at(3)) {
        __builtin_prefetch(b->rb);
        if (!b->solids.empty()) __builtin_prefetch(b->solids.data());
        if (!b->triggers.empty()) __builtin_prefetch(b->triggers.data());
    }
    if (const BodyProxy* b = at(2)) {
        for (const ColliderProxy* p : b->solids)
            __builtin_prefetch(p);
        for (const ColliderProxy* p : b->triggers)
            __builtin_prefetch(p);
    }
    if (const BodyProxy* b = at(1)) {
        for (const ColliderProxy* p : b->solids)
            if (p) __builtin_prefetch(p->collider);
        for (const ColliderProxy* p : b->triggers)
            if (p) __builtin_prefetch(p->collider);
    }
}

void PhysicsScene::syncBodies() {
    const float dt = world_.time().fixedDeltaTime();
    const bool newStep = dt != dampingStep_;
    dampingStep_ = dt;
    // One pass over the bodies; the few whose designer values or parts changed are rebuilt in one flush
    // and placed after it.
    rebuilt_.clear();
    // Thousands of bodies do not fit the caches: each body's part lists, parts and colliders are asked
    // for a few bodies ahead, one hop of the chain at a time, so the pass does not wait on every hop.
    // With a worker pool, the bodies whose parts need nothing are found on it first.
    settled_.find(bodies_, world_.service<WorkerPool>());
    const std::size_t count = bodies_.size();
    for (std::size_t i = 0; i < count; ++i) {
        prefetchAhead(i);
        BodyProxy* b = bodies_[i];
        if (newStep && b->rigid) applyDamping(*b);
        if (settingsOf(*b->rb) != b->applied) b->dirty = pending_ = true;
        if (!settled_.settled(i)) syncBodyParts(*b);
        if (b->dirty)
            rebuilt_.push_back(b);
        else
            place(*b);
    }
    if (rebuilt_.empty()) return;
    flush();
    for (BodyProxy* b : rebuilt_)
        if (b->rigid) place(*b);
}

void PhysicsScene::place(BodyProxy& b) {
    btRigidBody& r = *b.rigid;
    const Transform& t = b.rb->transform();
    const glm::mat4& m = t.localToWorld();
    // pushed is the matrix last exchanged with Bullet; writeBack stores its own result there, so a
    // difference means that the change came from outside.
    if (m != b.pushed) {
        // Someone moved the object: the body jumps there (no sweep, no push).
        r.setWorldTransform(pose(t.position(), t.rotation()));
        r.setInterpolationWorldTransform(r.getWorldTransform());
        r.activate(true);
        b.pushed = m;
        // Riders never sleep, so the step about to run refreshes their boxes: once is enough.
        placeTriggers(b, false);
    }
    if (b.moveToPosition || b.moveToRotation) {
        // Kinematic moves: Bullet works out the velocity from the jump, so the body pushes.
        btTransform target = r.getWorldTransform();
        if (b.moveToPosition) target.setOrigin(toBt(b.movePosition));
        if (b.moveToRotation) target.setRotation(toBt(glm::normalize(b.moveRotation)));
        r.setWorldTransform(target);
        // For a kinematic body the old interpolation pose is left in place, and the gap becomes
        // velocity: 0.1 units in a step of 0.02 s is 5 per second. A dynamic body just jumps, with
        // its velocity unchanged.
        if (!b.applied.isKinematic) r.setInterpolationWorldTransform(target);
        r.activate(true);
    }
    // The solver is about to change these, so the values from before the step are kept, after
    // teleports and moves have been applied.
    b.preVelocity = toGlm(r.getLinearVelocity());
    b.preAngular = toGlm(r.getAngularVelocity());
    b.preCentre = toGlm(r.getCenterOfMassPosition());
}

void PhysicsScene::writeBack() {
    for (BodyProxy* bp : bodies_) {
        BodyProxy& b = *bp;
        btRigidBody& r = *b.rigid;
        const bool moved = b.moveToPosition || b.moveToRotation;
        b.moveToPosition = b.moveToRotation = false;
        if (b.applied.isKinematic ? !moved : r.getActivationState() == ISLAND_SLEEPING && !moved) continue;
        const btTransform& w = r.getWorldTransform();
        Transform& t = b.rb->transform();
        t.setPositionAndRotation(toGlm(w.getOrigin()), toGlm(w.getRotation()));
        b.pushed = t.localToWorld();
        followTriggers(b);
    }
}

// Riders never sleep, so the step has boxed every one at the pose it stands at: one whose body the step
// left where it was (an agent's crowd moves its enemies by their transforms) is where it belongs already.
void PhysicsScene::followTriggers(BodyProxy& b) {
    const btTransform& w = b.rigid->getWorldTransform();
    for (ColliderProxy* p : b.triggers) {
        btCollisionObject& o = *p->object;
        const btTransform at = w * p->local;
        if (!DynamicsWorld::samePose(at, o.getWorldTransform())) {
            o.setWorldTransform(at);
            dynamics_->updateSingleAabb(&o);
        }
        DynamicsWorld::setBoxPlaced(o, true);
    }
}

void PhysicsScene::step() {
    if (stepping_) return;  // a contact report that asks for another step gets none
    stepping_ = true;
    flush();
    syncStatics();
    syncBodies();
    // With 0 substeps Bullet advances exactly once by the time given, without its own accumulator.
    dynamics_->stepSimulation(world_.time().fixedDeltaTime(), 0);
    writeBack();
    for (ColliderProxy* p : woken_)
        if (p->object) p->object->forceActivationState(ISLAND_SLEEPING);
    woken_.clear();
    // Reports go out after the write-back, so their receivers see the poses of the finished step.
    // stepping_ is still set while they run.
    contacts_.collect(*dispatcher_);
    contacts_.deliver();
    stepping_ = false;
}

}  // namespace bc
