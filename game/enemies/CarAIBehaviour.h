#pragma once
#include <array>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class AudioSource;
class TypeRegistry;
class WaypointFollower;

// The stop volume in front of a traffic car (a trigger, child of the car): a person or a car coming into
// it halts the car and sounds the horn; anything tracked leaving it lets the car drive on at once, even
// while others are still in the way.
class CarAIBehaviour final : public Behaviour {
    BC_COMPONENT(CarAIBehaviour, Behaviour)
  public:
    int playersEnemisAndPedds = 0;      // tracked objects that came in, less those that left
    Handle<WaypointFollower> follower;  // the car's, taken from the parent object

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);

  private:
    bool tracked(const Collider& other);
    void horn(bool on);

    // Tag ids looked up once per component (a copy finds its own).
    struct Links {
        std::array<int, 5> tags{-1, -1, -1, -1, -1};
        bool found = false;
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
    };
    Links links_;
};

}  // namespace bc
