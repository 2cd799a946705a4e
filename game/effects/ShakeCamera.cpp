/*
 * Starts the routine "ShakeWait" on the object's own camera shaker; on an object without a shaker
 * the call does nothing.
 */
#include "game/effects/ShakeCamera.h"

#include "game/effects/CameraShaker.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void ShakeCamera::reflect(TypeRegistry& r) {
    r.add<ShakeCamera>().op<&ShakeCamera::Shake>("Shake");
}

void ShakeCamera::Shake() {
    if (CameraShaker* shaker = gameObject().getComponent<CameraShaker>()) shaker->startRoutine("ShakeWait");
}

}  // namespace bc
