#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class HealthManager;
class Transform;
class TypeRegistry;

// The bar floating over a character (under its health-bar root, two levels below the character): its
// width follows the character's health, it faces the camera tagged "MainCamera", and it removes itself one
// physics step after the health has run out.
class EnemyHealthBarScript final : public Behaviour {
    BC_COMPONENT(EnemyHealthBarScript, Behaviour)
  public:
    Handle<GameObject> mainCam;
    int maxHealth = 0;
    int health = 0;
    Handle<Transform> myTransform;
    Handle<HealthManager> hm;
    glm::vec3 guu{1.f};

    void onStart() override;
    void onPhysicsStep() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
