#pragma once
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameObject;
class Transform;
class TypeRegistry;

// Keeps the minimap camera over its target (the player, or the vehicle being driven) in x and z, after
// every other per-frame work; its height is its own. The map stays north-up, or with `turnWithTarget`
// turns so that the target's heading points up the map.
class miniCameraScript : public Behaviour {
    BC_COMPONENT(miniCameraScript, Behaviour)
  public:
    Handle<Transform> MiniMapTarget;
    Handle<Transform> _transform;  // the camera object's own, taken when created
    bool turnWithTarget = false;

    void onCreate() override;
    void onLateUpdate() override;

    // Points the minimap camera `minimap` at `target` (the vehicles do, getting in and out); nothing when
    // either is missing or the camera has no minimap script.
    static void follow(GameObject* minimap, GameObject* target);

    static void reflect(TypeRegistry& r);

  private:
    struct Links {
        glm::quat northUp{1.f, 0.f, 0.f, 0.f};  // the camera's rotation when created, before any turn
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
