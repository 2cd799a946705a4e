#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/SimObject.h"

namespace bc {

class PhysicsScene;
class Rigidbody;
struct ColliderProxy;

// The designer values of a body as last applied to Bullet.
struct BodySettings {
    float mass = 0.f, drag = 0.f, angularDrag = 0.f;
    bool useGravity = false, isKinematic = false, freezeRotation = false;
    bool operator==(const BodySettings&) const = default;
};

// One Rigidbody in the simulation: a Bullet body whose shape is its solid colliders (one directly, more as
// a compound), and the triggers that ride along with it.
struct BodyProxy : SimObject {
    BodyProxy() : SimObject(Kind::Body) { body = this; }

    Rigidbody* rb = nullptr;
    PhysicsScene* scene = nullptr;
    std::uint32_t serial = 0;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body with no solid parts
    std::vector<ColliderProxy*> solids;          // compound child i is solids[i]
    std::vector<ColliderProxy*> triggers;
    BodySettings applied;
    bool dirty = true;  // its shape or settings wait for the next flush
    bool inWorld = false;
    bool offObjectParts = false;  // parts on child objects: their poses are checked each step
    bool usesPlaceholder = false;
    glm::mat4 pushed{0.f};  // the object's world matrix as last placed or written back
    bool moveToPosition = false, moveToRotation = false;
    glm::vec3 movePosition{0.f};
    glm::quat moveRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 preVelocity{0.f}, preAngular{0.f}, preCentre{0.f};  // as the step began, for contacts
    int slot = -1;
};

}  // namespace bc
