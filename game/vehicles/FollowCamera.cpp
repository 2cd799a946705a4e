/*
 * Places a chase camera behind and above its target once a frame, in the late update. SetTarget,
 * Snap and enabling raise a flag that turns the next placement into a jump; otherwise the camera
 * eases towards its goal. The look direction is set after the move, from the new position.
 */
#include "game/vehicles/FollowCamera.h"

#include <cmath>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void FollowCamera::reflect(TypeRegistry& r) {
    r.add<FollowCamera>()
        .field<&FollowCamera::target>("target")
        .field<&FollowCamera::distance>("distance")
        .field<&FollowCamera::height>("height")
        .field<&FollowCamera::lookHeight>("lookHeight")
        .field<&FollowCamera::smoothing>("smoothing")
        .op<&FollowCamera::SetTarget>("SetTarget")
        .op<&FollowCamera::Snap>("Snap");
}

void FollowCamera::SetTarget(GameObject* newTarget) {
    target = Handle<GameObject>(newTarget);
    snap_ = true;
}

void FollowCamera::onLateUpdate() {
    const GameObject* t = target.get();
    // Returning here leaves snap_ raised, so the jump still happens once a target appears.
    if (!t) return;
    const Transform& followed = t->transform();
    glm::vec3 heading = followed.forward();
    heading.y = 0.f;
    // A target pointing straight up or down has almost no flat heading, and normalizing that would
    // divide by nearly zero; world +z stands in.
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec3(0.f, 0.f, 1.f);
    const glm::vec3 goal = followed.position() - heading * distance + glm::vec3(0.f, height, 0.f);
    Transform& own = gameObject().transform();
    const float dt = world().time().unscaledDeltaTime();
    if (snap_ || !(smoothing > 0.f)) {
        own.setPosition(goal);
        snap_ = false;
    } else {
        // The exponential makes the easing independent of frame rate: at smoothing 3 and 1/60 s, k
        // is about 0.049, and two half-length frames cover the same share of the gap.
        const float k = 1.f - std::exp(-smoothing * dt);
        own.setPosition(own.position() + (goal - own.position()) * k);
    }
    own.lookAt(followed.position() + glm::vec3(0.f, lookHeight, 0.f));
}

}  // namespace bc
