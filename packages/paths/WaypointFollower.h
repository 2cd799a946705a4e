#pragma once
#include <cstddef>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;
class WaypointPath;

// Moves its object along a WaypointPath at `speed`, smoothly through the corners: it faces along the
// curve, slows ahead of tight turns and banks into them. Pause stops it where it is; Resume drives on
// from there. A path with fewer than two waypoints leaves the object where it stands.
class WaypointFollower final : public Behaviour {
    BC_COMPONENT(WaypointFollower, Behaviour)
  public:
    Handle<WaypointPath> path;
    float speed = 8.f;          // m/s on the straight
    float startDistance = 0.f;  // metres along the path where the object starts
    float acceleration = 4.f;   // m/s², speeding up and braking for corners
    float cornerSpeed = 0.45f;  // share of `speed` kept through a right-angle turn
    float maxBankAngle = 6.f;   // degrees of roll at most
    float height = 0.f;         // metres above the curve
    bool paused = false;

    void Pause();
    void Resume();
    float distance() const { return distance_; }
    float currentSpeed() const { return currentSpeed_; }

    void onStart() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    void place(float dt);

    float distance_ = 0.f;
    float currentSpeed_ = 0.f;
    std::size_t cursor_ = 0;
};

}  // namespace bc
