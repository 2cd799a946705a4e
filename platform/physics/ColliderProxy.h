#pragma once
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BuiltShape.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/SimObject.h"

namespace bc {

class Collider;
class GameObject;
class Rigidbody;
struct BodyProxy;

// What the physics compares each step to see whether a collider's designer values changed.
struct ShapeKey {
    // The key of a collider's shape at a scale.
    static ShapeKey of(const Collider& c, const ColliderShape& s, const glm::vec3& scale);

    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 center{0.f}, size{0.f}, scale{0.f};
    float radius = 0.f, height = 0.f;
    int direction = 0;
    std::size_t vertexCount = 0, triangleCount = 0;
    bool convex = false;
    bool trigger = false;
    // The scale read off a turned transform wobbles in its last bits: only a real change counts.
    bool operator==(const ShapeKey& o) const {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
               height == o.height && direction == o.direction && vertexCount == o.vertexCount &&
               triangleCount == o.triangleCount && convex == o.convex && trigger == o.trigger &&
               sameScale(scale, o.scale);
    }
    static bool sameScale(const glm::vec3& a, const glm::vec3& b) {
        if (a == b) return true;  // the usual answer, every step, for every part
        const glm::vec3 d = glm::abs(a - b);
        const glm::vec3 m = glm::max(glm::abs(a), glm::abs(b)) * 1e-4f + 1e-6f;
        return d.x <= m.x && d.y <= m.y && d.z <= m.z;
    }
};

// One collider in the simulation. Static colliders and triggers have a Bullet object of their own; the
// solid colliders of a body are parts of the body's shape.
struct ColliderProxy : SimObject {
    ColliderProxy() : SimObject(Kind::Collider) {}

    Collider* collider = nullptr;
    BodyProxy* owner = nullptr;  // null: static
    // Kept here so that a query's answer reads nothing beyond the proxy.
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::uint32_t serial = 0;  // 0 while the slot is free; a collider that rejoins gets a new one
    BuiltShape shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    ShapeKey key;
    glm::mat4 pushed{0.f};      // static: the world matrix last placed
    btTransform local;          // body part: pose in the body's frame
    bool onBodyObject = false;  // a body part on the body's own object
    // A part under a root body: how far the clock of local changes had gone on the transforms between it
    // and the body, and the body's scale, when its pose in the body's frame and its scale were last
    // worked out. While nothing on that chain has changed since, neither has.
    struct Frame {
        std::uint64_t chain = 0;  // the greatest local stamp from the part up to its body, exclusive
        glm::vec3 bodyScale{0.f};
        bool known = false;
    } frame;
    std::uint32_t stamp = 0;  // the last overlap query that listed it
    int slot = -1;            // index in the scene's static list or the body's part list
};

}  // namespace bc
