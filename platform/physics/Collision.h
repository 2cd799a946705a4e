#pragma once
#include <glm/glm.hpp>

namespace bc {

class Collider;
class GameObject;
class Rigidbody;

// A solid contact as one side sees it, for Behaviour::onCollisionEnter / onCollisionExit. The pointers
// are good for the call only.
struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other side's body; null when it is static
    // The other side's velocity at the contact minus this side's, as they met (a ball dropped on the
    // ground sees the ground coming up at it).
    glm::vec3 relativeVelocity{0.f};
    glm::vec3 point{0.f};   // the first contact point, world space
    glm::vec3 normal{0.f};  // at that point, pointing from the other side towards this one
};

}  // namespace bc
