#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Rigidbody;
struct ColliderProxy;

// A solid or trigger volume on a scene object. A collider on an object with a Rigidbody, or anywhere
// below one, moves with the nearest such body (several of them make one compound body); the others are
// static and follow their transform when it moves. The object's layer decides what it meets (the
// project's layer collision matrix). Designer values may be changed at run time: the physics picks them
// up at its next step.
class Collider : public Behaviour {
    BC_COMPONENT(Collider, Behaviour)
  public:
    bool isTrigger = false;
    glm::vec3 center{0.f};  // offset from the object's origin, in its local frame

    // The nearest enabled body on this object or its parents; null when the collider is static.
    Rigidbody* attachedRigidbody() const;

    // The collider's surface in world space (navigation mesh building). Appends to both lists; indices
    // point into `vertices` as grown. A triangle's outer side is the one cross(b - a, c - a) points to;
    // mesh colliders keep the designer's winding.
    void appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;
    // World-space box around the collider.
    Bounds bounds() const;

    // The geometry the subclass stands for, in the object's local frame.
    virtual ColliderShape shape() const = 0;

    void SetTrigger(bool on) { isTrigger = on; }

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    // A copy is in no simulation until it is enabled itself.
    Collider(const Collider& o) : Behaviour(o), isTrigger(o.isTrigger), center(o.center) {}

  private:
    friend class PhysicsScene;
    ColliderProxy* proxy_ = nullptr;  // set and cleared by the physics scene that simulates it
    bool queued_ = false;             // waiting to join the simulation at its next flush
};

}  // namespace bc
