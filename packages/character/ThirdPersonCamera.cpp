#include "packages/character/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kStickDeadZone = 0.15f;  // a resting stick drifts; the camera should not

float stick(float raw) {
    const float a = std::abs(raw);
    return a <= kStickDeadZone ? 0.f : std::copysign((a - kStickDeadZone) / (1.f - kStickDeadZone), raw);
}

}  // namespace

void ThirdPersonCamera::reflect(TypeRegistry& r) {
    using T = ThirdPersonCamera;
    r.add<T>()
        .field<&T::target>("target")
        .field<&T::distance>("distance")
        .field<&T::height>("height")
        .field<&T::yaw>("yaw")
        .field<&T::pitch>("pitch")
        .field<&T::minPitch>("minPitch")
        .field<&T::maxPitch>("maxPitch")
        .field<&T::mouseSensitivity>("mouseSensitivity")
        .field<&T::stickSensitivity>("stickSensitivity")
        .field<&T::invertY>("invertY")
        .field<&T::startBehindTarget>("startBehindTarget")
        .field<&T::smoothing>("smoothing")
        .field<&T::collisionMask>("collisionMask")
        .field<&T::wallOffset>("wallOffset")
        .field<&T::minDistance>("minDistance")
        .field<&T::orbitKey>("orbitKey")
        .op<&T::snap>("Snap");
}

void ThirdPersonCamera::setTarget(GameObject* object) {
    target = object;
    placed_ = false;  // a new target is a cut
}

void ThirdPersonCamera::setTarget(const Transform& t) {
    setTarget(&t.gameObject());
}

void ThirdPersonCamera::snap() {
    placed_ = false;
    place(0.f, true);
}

void ThirdPersonCamera::onLateUpdate() {
    // The camera answers the player in real time, so it can be turned while the game runs slow.
    const float dt = time().unscaledDeltaTime();
    orbit(dt);
    place(dt, !placed_);
}

void ThirdPersonCamera::orbit(float dt) {
    const Input* input = world().service<Input>();
    if (!input) return;
    const glm::vec2 mouse = input->pointerPosition();
    const glm::vec2 moved = mouse - lastMouse_;
    lastMouse_ = mouse;
    const float up = invertY ? -1.f : 1.f;
    if (orbitKey != KeyCode::None && input->getKey(orbitKey) && !input->getKeyDown(orbitKey)) {
        yaw += moved.x * mouseSensitivity;
        pitch -= moved.y * mouseSensitivity * up;  // the mouse up looks up
    }
    yaw += stick(input->gamepadAxis(GamepadAxis::RightX)) * stickSensitivity * dt;
    pitch -= stick(input->gamepadAxis(GamepadAxis::RightY)) * stickSensitivity * dt * up;
    yaw = std::fmod(yaw, 360.f);
    if (yaw < 0.f) yaw += 360.f;
    clampPitch();
}

void ThirdPersonCamera::clampPitch() {
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

void ThirdPersonCamera::place(float dt, bool snapNow) {
    const GameObject* t = target.get();
    if (!t) return;
    const Transform& tt = t->transform();
    if (snapNow && startBehindTarget) yaw = tt.eulerAngles().y;
    clampPitch();

    const glm::vec3 goal = tt.position() + glm::vec3(0.f, height, 0.f);
    const float blend = snapNow || smoothing <= 0.f ? 1.f : 1.f - std::exp(-smoothing * dt);
    pivot_ = snapNow ? goal : pivot_ + (goal - pivot_) * blend;

    const glm::quat turn = Transform::fromEuler({pitch, yaw, 0.f});
    const glm::vec3 back = turn * glm::vec3(0.f, 0.f, -1.f);
    const float want = std::max(distance, 0.f);
    float allowed = want;
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
        RaycastHit hit;
        if (want > 0.f && physics->raycast(pivot_, back, want + wallOffset, collisionMask, hit))
            allowed = std::clamp(hit.distance - wallOffset, std::min(minDistance, want), want);
    }
    // In at once before a wall (never through it); out again eased.
    distanceNow_ =
        snapNow || allowed < distanceNow_ ? allowed : distanceNow_ + (allowed - distanceNow_) * blend;

    Transform& self = transform();
    self.setPosition(pivot_ + back * distanceNow_);
    self.setRotation(turn);
    placed_ = true;
}

}  // namespace bc
