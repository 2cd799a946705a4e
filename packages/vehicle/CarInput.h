#pragma once
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Input;
class TypeRegistry;

// What the driver asks of the car this frame, read from the input service: "Vertical" (W/S, the arrows, the
// HUD's gas and brake buttons, the left stick) forward for throttle and back for brake, "Horizontal" (A/D,
// the arrows, the HUD's left and right, the left stick) for steering, the gamepad's right and left triggers
// (the axes "CarThrottle" and "CarBrake", declared on first use) for throttle and brake, and the handbrake
// key (Space, which the pad's South button also presses). With `readDevices` off the four values are left
// to whoever sets them (tests, benchmarks, a script).
//
// While the car is driven it also tells the level manager (the object named by `levelManager`) which talk
// zone it is in, as the walking player does: a trigger with a `PointUI` set becomes the manager's
// `currentAreaOfBreak`, and leaving one clears it. The package knows those by name only.
class CarInput : public Behaviour {
    BC_COMPONENT(CarInput, Behaviour)
  public:
    static constexpr const char* kThrottleAxis = "CarThrottle";
    static constexpr const char* kBrakeAxis = "CarBrake";

    bool readDevices = true;
    std::string levelManager{"GameManager"};
    KeyCode handbrakeKey = KeyCode::Space;
    // The driver's request, 0-1 (steer -1 full left to 1 full right).
    float throttle = 0.f;
    float brake = 0.f;
    float steer = 0.f;
    bool handbrake = false;

    void onUpdate() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void SetHandbrake(bool on) { handbrake = on; }

    static void reflect(TypeRegistry& r);

  private:
    struct Links {
        const Input* input = nullptr;
        int vertical = -1, horizontal = -1, throttleAxis = -1, brakeAxis = -1;
        ComponentProbe zone{ComponentProbe::field("PointUI")};
        ComponentProbe manager{ComponentProbe::field("currentAreaOfBreak", FieldKind::ComponentRef)};
    };
    void bind(Input& input);
    // The zone behaviour of `o` (a component with `PointUI` set), or null.
    Component* talkZone(const GameObject& o);
    // The level manager's `currentAreaOfBreak`, or null.
    HandleBase* reportedZone();
    FreshOnCopy<Links> links_;
};

}  // namespace bc
