#pragma once
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

#include "game/effects/Noise.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Transform;
class TypeRegistry;

// Shakes its camera in world x and y with two scales of smooth noise (a slow wide swing and a quick small
// one) for `ShakeTime` seconds after `waitTime`, and vibrates the device. The camera stays where the last
// shaken frame put it.
class CameraShaker : public Behaviour {
    BC_COMPONENT(CameraShaker, Behaviour)
  public:
    float bigRadius = 3.f;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2.f;
    float waitTime = 0.f;
    float ShakeTime = 0.f;

    // Run-time state.
    Handle<Transform> myTransform;
    glm::vec3 initPos{0.f};
    Noise noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;
    bool ToShake = false;

    // Refused while a shake runs; otherwise starts "ShakeWait" and vibrates once.
    void ShakeCam();
    Routine ShakeWait();
    // After the frame's other late updates that joined before it (a follow camera), so the shake shows.
    void onLateUpdate() override;

    // The farthest a shake moves the camera from where it began, on each axis.
    float reach() const { return bigRadius + smallRadius; }

    static void reflect(TypeRegistry& r);

  private:
    std::minstd_rand rng_{0x5eed};
};

}  // namespace bc
