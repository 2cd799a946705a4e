#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// A chase camera: it stays `distance` metres behind its target (along the target's heading, kept flat) and
// `height` metres above it, easing there at `smoothing` per second of real time (0 snaps), and looks at
// the point `lookHeight` above the target. The first frame after it is enabled or retargeted it jumps
// into place. No target: it stays where it is.
class FollowCamera : public Behaviour {
    BC_COMPONENT(FollowCamera, Behaviour)
  public:
    Handle<GameObject> target;
    float distance = 9.f;
    float height = 4.f;
    float lookHeight = 1.f;
    float smoothing = 3.f;

    void SetTarget(GameObject* newTarget);
    void Snap() { snap_ = true; }

    void onEnable() override { snap_ = true; }
    void onLateUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    bool snap_ = true;
};

}  // namespace bc
