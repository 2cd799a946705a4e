#include "game/frontend/CameraDrift.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Transform.h"

namespace bc {

void CameraDrift::reflect(TypeRegistry& r) {
    r.add<CameraDrift>()
        .field<&CameraDrift::offset>("offset")
        .field<&CameraDrift::yawDegrees>("yawDegrees")
        .field<&CameraDrift::period>("period");
}

void CameraDrift::onCreate() {
    basePosition_ = transform().localPosition();
    baseAngles_ = transform().localEulerAngles();
}

void CameraDrift::onUpdate() {
    if (period <= 0.f) return;
    elapsed_ = std::fmod(elapsed_ + time().deltaTime(), period);
    const float sway = std::sin(glm::two_pi<float>() * elapsed_ / period);
    transform().setLocalPosition(basePosition_ + offset * sway);
    transform().setLocalEulerAngles(baseAngles_ + glm::vec3(0.f, yawDegrees * sway, 0.f));
}

}  // namespace bc
