#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/scene/Behaviour.h"

namespace bc {

struct BodyProxy;

// Puts its object under the physics' control: the colliders on it and below it (down to the next body)
// make one solid that falls, is pushed and collides, and its transform follows the simulation. A
// kinematic body is moved by its transform or by movePosition / moveRotation and pushes dynamic bodies
// without being pushed. Designer values may be changed at run time; the physics picks them up at its next
// step. Switching a body off takes it out of the simulation; its colliders join the next body above or
// stand still.
//
// Units: metres, seconds, kilograms; angular velocity in degrees per second, torques in newton metres
// (Force, Impulse) or degrees per second squared / per second (Acceleration, VelocityChange).
class Rigidbody final : public Behaviour {
    BC_COMPONENT(Rigidbody, Behaviour)
  public:
    Rigidbody() = default;
    // A copy is in no simulation; it starts at the original's velocity.
    Rigidbody(const Rigidbody& o);

    float mass = 1.f;
    float drag = 0.f;  // per second: the velocity loses drag * dt of itself each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& degreesPerSecond);
    // Where the simulation has the body now (after the last step, or the last move).
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Pushes (dynamic bodies only; nothing on a kinematic one). Force and Acceleration act over the next
    // physics step; Impulse and VelocityChange at once.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    // The explosion push of common engines: along the line from the centre (lowered by upwardsModifier, so
    // that bodies are thrown up as well as out) to the body, full at the centre, fading linearly to
    // nothing at `radius` (no push beyond it; a radius of 0 or less pushes at any distance).
    void addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies: reach this pose during the next physics step, pushing what is in the way. (On a
    // dynamic body it places the body there.)
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);

    bool isSleeping() const;
    void WakeUp();
    void Sleep();
    void SetKinematic(bool on) { isKinematic = on; }
    void SetUseGravity(bool on) { useGravity = on; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsScene;
    BodyProxy* body_ = nullptr;  // set and cleared by the physics scene that simulates it
    // Kept while the body is in no simulation; read back when it joins one.
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
};

}  // namespace bc
