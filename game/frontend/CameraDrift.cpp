/*
 * Sets the camera's pose each frame from the one captured at creation, plus a sine sway and, while
 * the animator plays the swoop state, a shrinking rise. The pose is never built on the last
 * frame's, so errors cannot pile up; only the clock carries over.
 */
#include "game/frontend/CameraDrift.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/StateInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

void CameraDrift::reflect(TypeRegistry& r) {
    r.add<CameraDrift>()
        .field<&CameraDrift::offset>("offset")
        .field<&CameraDrift::yawDegrees>("yawDegrees")
        .field<&CameraDrift::period>("period")
        .field<&CameraDrift::swoopState>("swoopState")
        .field<&CameraDrift::swoopRise>("swoopRise");
}

void CameraDrift::onCreate() {
    basePosition_ = transform().localPosition();
    baseAngles_ = transform().localEulerAngles();
}

void CameraDrift::onUpdate() {
    if (period <= 0.f) return;
    // Wrapping at one period, a full turn of the sine, causes no jump and keeps the float small
    // enough to stay precise.
    elapsed_ = std::fmod(elapsed_ + time().deltaTime(), period);
    const float sway = std::sin(glm::two_pi<float>() * elapsed_ / period);
    glm::vec3 swoop(0.f);
    if (const auto* animator = gameObject().getComponent<Animator>(); animator && animator->isActiveAndEnabled()) {
        const StateInfo state = animator->currentState(0);
        if (state.valid() && state.isName(swoopState) && state.normalizedTime < 1.f) {
            // Halfway through the state `left` is 0.5, so a rise of 6 gives 1.5.
            const float left = 1.f - state.normalizedTime;
            swoop.y = swoopRise * left * left;  // eases into the drift
        }
    }
    transform().setLocalPosition(basePosition_ + offset * sway + swoop);
    transform().setLocalEulerAngles(baseAngles_ + glm::vec3(0.f, yawDegrees * sway, 0.f));
}

}  // namespace bc
