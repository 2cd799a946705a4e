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
// pivot. Yaw and pitch come from a captured mouse (mouse-look), from the mouse while `orbitKey` is held, or
// from the gamepad's right stick. A ball the camera's size is cast from the pivot toward where the camera
// wants to be: the camera never goes past where it touches. A wider ball cast the same way sets where the
// camera is heading, so that it pulls in smoothly before a wall comes between and eases back out when the
// way is clear. Aiming brings it in over the right shoulder. Runs in onLateUpdate, after everything moved.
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
    float lookSensitivity = 0.15f;   // degrees per pixel of a captured mouse
    float stickSensitivity = 180.f;  // degrees per second at full stick
    bool invertY = false;
    bool startBehindTarget = true;  // the first frame takes the target's yaw
    float smoothing = 10.f;         // how fast it catches up, per second; 0 snaps
    int collisionMask = LayerMask::kEverything;
    float wallOffset = 0.2f;   // the camera's own radius: kept between its centre and any wall
    float minDistance = 0.3f;  // never closer to the pivot than this (unless a wall is nearer)
    float pullInSpeed = 8.f;   // how fast it comes in toward the wider ball's limit, per second
    float maxPullInSpeed = 10.f;  // metres per second at most, unless a wall leaves it no room
    float earlyMargin = 0.5f;  // the wider ball's extra radius: how early the pull-in starts
    float aimDistance = 2.2f;  // while aiming
    float aimShoulder = 0.55f; // while aiming: the pivot moves this far to the camera's right
    KeyCode orbitKey = KeyCode::Mouse1;

    static void reflect(TypeRegistry& r);

    void setTarget(GameObject* object);
    void setTarget(const Transform& t);
    // The pivot the camera looks at now (smoothed), and its distance from it now (walls included).
    glm::vec3 pivot() const { return pivot_; }
    float currentDistance() const { return distanceNow_; }
    // Aiming: in over the shoulder; eased both ways.
    void setAiming(bool on) { aiming_ = on; }
    bool aiming() const { return aiming_; }
    // Places it where it wants to be at once (a cut: a scene start, a respawn).
    void snap();

    void onLateUpdate() override;

  private:
    void orbit(float dt);
    void clampPitch();
    void place(float dt, bool snapNow);
    // How far the camera may go back from `from` along `back`: where a ball of `radius` first touches.
    float clearance(const glm::vec3& from, const glm::vec3& back, float want, float radius) const;

    glm::vec3 pivot_{0.f};
    float distanceNow_ = 0.f;
    glm::vec2 lastMouse_{0.f};
    bool placed_ = false;
    bool aiming_ = false;
    float aimBlend_ = 0.f;  // 0 at the usual place, 1 over the shoulder
};

}  // namespace bc
