#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class AudioSource;
class CarController;
class TypeRegistry;

// The car's engine note and tyre squeal, two looping sources that follow the controller on the same
// object: the engine's pitch climbs with the revs (`idlePitch` at idle to `redLinePitch` at the red line)
// and it grows louder with the throttle; the tyres' volume follows how much the wheels slide. Switched off,
// both fall silent.
class CarSounds : public Behaviour {
    BC_COMPONENT(CarSounds, Behaviour)
  public:
    Handle<AudioSource> engine;
    Handle<AudioSource> tyres;
    float idlePitch = 0.6f;
    float redLinePitch = 2.f;
    float idleVolume = 0.35f;
    float slipForSqueal = 0.15f;  // slide below this is quiet

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    Handle<CarController> car_;
};

}  // namespace bc
