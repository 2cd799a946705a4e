#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace bc {

class TypeRegistry;

// The driving camera (on the level's car camera): it sits `distance` metres behind and `height` above the
// car it follows, looking at a point `lookHeight` above the car, and swings round behind it as the car
// turns (`yawSmoothing` per second; 0 snaps). A ball cast from the look point back toward the camera
// (`collisionMask`) pulls it in to `wallOffset` short of a wall at once, never nearer than `minDistance`;
// it eases back out. Runs in real time in the late frame, after the car has moved.
class CarCamera : public Behaviour {
    BC_COMPONENT(CarCamera, Behaviour)
  public:
    Handle<GameObject> target;
    float distance = 6.5f;
    float height = 2.4f;
    float lookHeight = 1.1f;
    float yawSmoothing = 4.f;
    float collisionRadius = 0.25f;
    int collisionMask = -1;
    float wallOffset = 0.3f;
    float minDistance = 1.2f;
    float easeOut = 3.f;  // metres a second back out once the wall is gone

    // A new target is a cut: the next frame places the camera behind it at once.
    void SetTarget(GameObject* object);
    // How far behind the look point the camera stands now (pulled in by walls).
    float currentDistance() const { return current_; }

    void onEnable() override { placed_ = false; }
    void onLateUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    float clearDistance(const glm::vec3& pivot, const glm::vec3& back, float want) const;

    bool placed_ = false;
    float yaw_ = 0.f;  // radians about +Y
    float current_ = 0.f;
};

}  // namespace bc
