/*
 * Places a chase camera behind a car, turning smoothly with it and moving in when something blocks
 * the view. Each late update eases a yaw toward the car's heading, builds the wanted offset from a
 * pivot above the car, and shortens it by a sphere cast. The yaw and the distance carry over
 * between frames; while `placed_` is false both are taken at once instead of eased.
 */
#include "packages/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Brings an angle into -pi..pi so that a turn takes the short way: from yaw -3.0 to 3.0 the
// difference of 6.0 becomes about -0.28.
float wrap(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    while (a > pi)
        a -= 2.f * pi;
    while (a < -pi)
        a += 2.f * pi;
    return a;
}

}  // namespace

void CarCamera::reflect(TypeRegistry& r) {
    r.add<CarCamera>()
        .field<&CarCamera::target>("target")
        .field<&CarCamera::distance>("distance")
        .field<&CarCamera::height>("height")
        .field<&CarCamera::lookHeight>("lookHeight")
        .field<&CarCamera::yawSmoothing>("yawSmoothing")
        .field<&CarCamera::collisionRadius>("collisionRadius")
        .field<&CarCamera::collisionMask>("collisionMask")
        .field<&CarCamera::wallOffset>("wallOffset")
        .field<&CarCamera::minDistance>("minDistance")
        .field<&CarCamera::easeOut>("easeOut")
        .op<&CarCamera::SetTarget>("SetTarget");
}

void CarCamera::SetTarget(GameObject* object) {
    target = object;
    placed_ = false;
}

float CarCamera::clearDistance(const glm::vec3& pivot, const glm::vec3& back, float want) const {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    RaycastHit hit;
    if (!physics || !physics->sphereCast(pivot, collisionRadius, back, want, collisionMask, hit)) return want;
    // With a `wallOffset` of 0.3 and a `minDistance` of 1.2, a hit at 4 gives 3.7 and a hit at 1
    // gives 1.2. The inner min keeps the lower bound from passing `want`, as std::clamp requires.
    return std::clamp(hit.distance - wallOffset, std::min(minDistance, want), want);
}

void CarCamera::onLateUpdate() {
    const GameObject* t = target.get();
    if (!t) return;
    const Transform& car = t->transform();
    const glm::vec3 fwd = car.forward();
    // A car pointing almost straight up or down has no usable heading, so the old yaw stays.
    const float carYaw = (fwd.x * fwd.x + fwd.z * fwd.z) > 1e-4f ? std::atan2(fwd.x, fwd.z) : yaw_;
    const float dt = world().time().unscaledDeltaTime();
    if (!placed_ || yawSmoothing <= 0.f)
        yaw_ = carYaw;
    else
        yaw_ = wrap(yaw_ + wrap(carYaw - yaw_) * std::min(1.f, yawSmoothing * dt));

    const glm::vec3 pivot = car.position() + glm::vec3(0.f, lookHeight, 0.f);
    const glm::vec3 behind(-std::sin(yaw_), 0.f, -std::cos(yaw_));
    glm::vec3 offset = behind * distance + glm::vec3(0.f, height - lookHeight, 0.f);
    const float want = glm::length(offset);
    const glm::vec3 back = offset / want;
    const float clear = clearDistance(pivot, back, want);
    // In at once before a wall, out again at an easy pace.
    if (!placed_ || clear < current_)
        current_ = clear;
    else
        current_ = std::min(clear, current_ + easeOut * dt);
    placed_ = true;
    transform().setPosition(pivot + back * current_);
    transform().lookAt(pivot);
}

}  // namespace bc
