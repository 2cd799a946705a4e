/*
 * Displaces the camera from a position recorded when a shake begins. ShakeCam starts the routine,
 * which after its wait records the transform and position, makes four noise sources and raises
 * ToShake; onLateUpdate then moves the camera until the routine lowers the flag.
 */
#include "game/effects/CameraShaker.h"

#include "platform/device/Device.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void CameraShaker::reflect(TypeRegistry& r) {
    r.add<CameraShaker>()
        .field<&CameraShaker::bigRadius>("bigRadius")
        .field<&CameraShaker::bigSpeed>("bigSpeed")
        .field<&CameraShaker::smallRadius>("smallRadius")
        .field<&CameraShaker::smallSpeed>("smallSpeed")
        .field<&CameraShaker::waitTime>("waitTime")
        .field<&CameraShaker::ShakeTime>("ShakeTime")
        .field<&CameraShaker::ToShake>("ToShake")
        .op<&CameraShaker::ShakeCam>("ShakeCam")
        .op<&CameraShaker::ShakeWait>("ShakeWait");
}

void CameraShaker::ShakeCam() {
    if (ToShake) return;
    startRoutine("ShakeWait");
    if (Device* device = world().service<Device>()) device->vibrate();
}

Routine CameraShaker::ShakeWait() {
    co_await wait::seconds(waitTime);
    myTransform = Handle<Transform>(&transform());
    // Read after the wait, so the shake centres on where the camera is by then.
    initPos = transform().position();
    noiseBigX = Noise(bigSpeed, rng_);
    noiseBigY = Noise(bigSpeed, rng_);
    noiseSmallX = Noise(smallSpeed, rng_);
    noiseSmallY = Noise(smallSpeed, rng_);
    ToShake = true;
    co_await wait::seconds(ShakeTime);
    ToShake = false;
}

void CameraShaker::onLateUpdate() {
    if (!ToShake) return;
    Transform* t = myTransform.get();
    if (!t) return;
    const float dt = time().deltaTime();
    const float bx = noiseBigX.next(dt);
    const float sx = noiseSmallX.next(dt);
    const float by = noiseBigY.next(dt);
    const float sy = noiseSmallY.next(dt);
    // Offsets are added to initPos, not to the current position, so they don't pile up from frame
    // to frame. With the default radii, noise of 1 on both scales gives 3 + 0.5 = 3.5 units.
    t->setPosition(initPos + glm::vec3(bx * bigRadius + sx * smallRadius, by * bigRadius + sy * smallRadius, 0.f));
}

}  // namespace bc
