#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class MeshRenderer;
class PlayerScript;
class TypeRegistry;

// A mark over the enemy the player's shots will go to: the target the player is firing at, or, with a gun
// in hand, the nearest enemy in sight that still stands. It floats `height` above the target's feet,
// turning, and hides when there is none. Its shape is the MeshRenderer on its object or under it.
class AimMarker final : public Behaviour {
    BC_COMPONENT(AimMarker, Behaviour)
  public:
    float height = 2.3f;
    float spinSpeed = 180.f;  // degrees per second

    // The enemy it marks now (null: none).
    static GameObject* chosenTarget(const PlayerScript& player);
    GameObject* marked() const { return marked_.get(); }

    void onLateUpdate() override;
    static void reflect(TypeRegistry& r);

  private:
    MeshRenderer* shape() const;
    Handle<GameObject> marked_;
    float spin_ = 0.f;
};

}  // namespace bc
