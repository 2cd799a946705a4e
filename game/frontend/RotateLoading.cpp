/*
 * Turns its object by a fixed step per frame: the default speed gives 150 / 75 = 2 degrees.
 */
#include "game/frontend/RotateLoading.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Transform.h"

namespace bc {

void RotateLoading::reflect(TypeRegistry& r) {
    r.add<RotateLoading>().field<&RotateLoading::speed>("speed");
}

void RotateLoading::onUpdate() {
    transform().rotate(glm::vec3(0.f, 0.f, 1.f), speed / kSpeedDivisor);
}

}  // namespace bc
