#pragma once
#include <glm/glm.hpp>

namespace bc {

class Collider;
class GameObject;
class Rigidbody;

// What a ray, line or sphere cast hit. The pointers are good until the next frame's end at the latest:
// keep a Handle for longer.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the body the collider moves with; null for a static collider
    glm::vec3 point{0.f};              // world space; for a sphere cast, where the sphere touched
    glm::vec3 normal{0.f};             // of the surface hit, pointing back at the caster
    float distance = 0.f;              // from the origin along the direction (a sphere cast: its centre)
};

}  // namespace bc
