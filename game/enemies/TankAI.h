#pragma once
#include <glm/glm.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameManager;
class GameObject;
class Rigidbody;
class Transform;
class TypeRegistry;

// An armoured vehicle (or, with `isPolice_car`, a police car): while the player is inside its detection
// volume it turns its turret toward the player and fires a shell every 2 × `CoolDown` seconds. One of the
// player's rockets wrecks it for good; the wreck counts as a pedestrian-type kill.
class TankAI : public Behaviour {
    BC_COMPONENT(TankAI, Behaviour)
  public:
    using CustomEvents = EventList;

    Handle<GameObject> tank_Bullets;
    Handle<GameObject> canonTop;
    float CoolDown = 2.f;
    Handle<GameObject> sphereDetector;
    bool isInRange = false;
    Handle<GameObject> Target;
    glm::vec3 targetAngle{0.f};
    glm::vec3 currentAngle{0.f};
    Handle<Transform> tempCanon;
    float speed = 2.f;
    Handle<Transform> Bullet_transform;
    Handle<Transform> Raycast;
    Handle<Rigidbody> rb;
    Handle<GameObject> fire;
    float Power = 0.f;
    float radius = 0.f;
    float upwardModifer = 0.f;
    Handle<Transform> forcePoint;
    ForceMode mode1 = ForceMode::Force;
    bool isDead = false;
    bool isDamage = false;
    bool isPolice_car = false;
    Handle<GameObject> destroyCar;
    Handle<GameObject> Police_Mesh;
    CustomEvents Afterburn;

    static constexpr float kShellSpeed = 30.f;
    static constexpr float kHeavyDelay = 1.3f;
    static constexpr float kWreckMass = 2000.f;

    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

    void CallShoot();
    void onDamage();
    Routine canonMoveShoot(float delay);
    Routine waitForDestroy();

    // A rocket's hit: no more aiming, wrecked, burning, the detection volume gone.
    void wreckedByRocket();

    // Moves `current` toward `target` (degrees) along the shorter way round, by `fraction` of what is left
    // (all of it once the fraction reaches 1).
    static float turnToward(float current, float target, float fraction);

    static void reflect(TypeRegistry& r);

  private:
    void fireShell();
    void reportKill();
    bool starting_ = false;
};

}  // namespace bc
