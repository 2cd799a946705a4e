/*
 * onEnable stores the starting rotation once, and onUpdate works out each pose afresh from it, so
 * rounding does not build up in the object's rotation.
 */
#include "platform/animation/RotationTween.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

RotationTween::RotationTween(const RotationTween& o)
    : Behaviour(o), angles(o.angles), duration(o.duration), useUnscaledTime(o.useUnscaledTime) {}

void RotationTween::onEnable() {
    // A second enable after the turn keeps the end pose: the turn runs once.
    if (started_) return;
    started_ = true;
    from_ = transform().localRotation();
    // A zero or negative duration ends the turn here, which also keeps onUpdate from dividing by
    // it.
    progress_ = duration <= 0.f ? 1.f : 0.f;
    if (progress_ >= 1.f) transform().setLocalRotation(from_ * Transform::fromEuler(angles));
}

void RotationTween::onUpdate() {
    if (!started_ || progress_ >= 1.f) return;
    const float dt = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    // With duration 2 and a dt of 0.5, progress grows by 0.25.
    progress_ = std::min(1.f, progress_ + dt / duration);
    const glm::quat to = from_ * Transform::fromEuler(angles);
    transform().setLocalRotation(glm::slerp(from_, to, progress_));
}

}  // namespace bc
