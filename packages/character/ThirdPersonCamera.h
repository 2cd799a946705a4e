#pragma once
#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"
#include "platform/physics/LayerMask.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class Transform;
class TypeRegistry;

// Orbits its object (the camera) around a pivot `height` above the target at `distance`, looking at the
// pivot. Yaw and pitch come from the mouse while `orbitKey` is held, or from the gamepad's right stick.
// When a ray from the pivot toward the camera meets a wall, the camera comes in in front of it at once
// and eases back out when the way is clear. Runs in onLateUpdate, after everything has moved.
class ThirdPersonCamera final : public Behaviour {
    BC_COMPONENT(ThirdPersonCamera, Behaviour)
  public:
    // ---- designer values ----
    Handle<GameObject> target;
    float distance = 4.f;  // metres from the pivot
    float height = 1.6f;   // the pivot above the target's origin
    float yaw = 0.f;       // degrees about +Y: 0 looks along +Z
    float pitch = 15.f;    // degrees down
    float minPitch = -30.f;
    float maxPitch = 70.f;
    float mouseSensitivity = 0.2f;   // degrees per pixel
    float stickSensitivity = 180.f;  // degrees per second at full stick
    bool invertY = false;
    bool startBehindTarget = true;  // the first frame takes the target's yaw
    float smoothing = 10.f;         // how fast it catches up, per second; 0 snaps
    int collisionMask = LayerMask::kEverything;
    float wallOffset = 0.2f;   // kept between the camera and a wall it pulls in before
    float minDistance = 0.3f;  // never closer to the pivot than this
    KeyCode orbitKey = KeyCode::Mouse1;

    static void reflect(TypeRegistry& r);

    void setTarget(GameObject* object);
    void setTarget(const Transform& t);
    // The pivot the camera looks at now (smoothed), and its distance from it now (walls included).
    glm::vec3 pivot() const { return pivot_; }
    float currentDistance() const { return distanceNow_; }
    // Places it where it wants to be at once (a cut: a scene start, a respawn).
    void snap();

    void onLateUpdate() override;

  private:
    void orbit(float dt);
    void clampPitch();
    void place(float dt, bool snapNow);

    glm::vec3 pivot_{0.f};
    float distanceNow_ = 0.f;
    glm::vec2 lastMouse_{0.f};
    bool placed_ = false;
};

}  // namespace bc
