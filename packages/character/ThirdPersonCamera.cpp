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
        .field<&T::lookSensitivity>("lookSensitivity")
        .field<&T::stickSensitivity>("stickSensitivity")
        .field<&T::invertY>("invertY")
        .field<&T::startBehindTarget>("startBehindTarget")
        .field<&T::smoothing>("smoothing")
        .field<&T::collisionMask>("collisionMask")
        .field<&T::wallOffset>("wallOffset")
        .field<&T::minDistance>("minDistance")
        .field<&T::pullInSpeed>("pullInSpeed")
        .field<&T::maxPullInSpeed>("maxPullInSpeed")
        .field<&T::earlyMargin>("earlyMargin")
        .field<&T::aimDistance>("aimDistance")
        .field<&T::aimShoulder>("aimShoulder")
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
    // No time step is needed, as a snap uses a blend of 1.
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
    if (input->cursorCaptured()) {
        const glm::vec2 look = input->lookDelta();
        yaw += look.x * lookSensitivity;
        pitch -= look.y * lookSensitivity * up;  // the mouse up looks up
    } else if (orbitKey != KeyCode::None && input->getKey(orbitKey) && !input->getKeyDown(orbitKey)) {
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
    // Limits entered the wrong way round still work, as std::clamp needs the lower one first.
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

float ThirdPersonCamera::clearance(const glm::vec3& from, const glm::vec3& back, float want,
                                   float radius) const {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics || want <= 0.f) return want;
    RaycastHit hit;
    // A ray first: a ball that starts touching a wall (the character against it) does not see that wall.
    float allowed = want;
    if (physics->raycast(from, back, want + radius, collisionMask, hit))
        allowed = std::max(hit.distance - radius, 0.f);
    if (radius > 0.f && physics->sphereCast(from, radius, back, want, collisionMask, hit))
        allowed = std::min(allowed, hit.distance);
    return allowed;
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
    aimBlend_ = snapNow ? (aiming_ ? 1.f : 0.f) : aimBlend_ + ((aiming_ ? 1.f : 0.f) - aimBlend_) * blend;

    const glm::quat turn = Transform::fromEuler({pitch, yaw, 0.f});
    const glm::vec3 back = turn * glm::vec3(0.f, 0.f, -1.f);
    // Over the shoulder: the look point moves right, as far as the wall there lets it.
    const glm::vec3 right = turn * glm::vec3(1.f, 0.f, 0.f);
    const float side = clearance(pivot_, right, aimShoulder * aimBlend_, wallOffset);
    const glm::vec3 from = pivot_ + right * side;
    const float want = std::max(distance + (aimDistance - distance) * aimBlend_, 0.f);
    const float hard = clearance(from, back, want, wallOffset);
    // The wider ball touches a wall near the line before the camera's own does: the camera heads in then,
    // to where that ball's rim was, and is there when the wall comes between.
    const float early = std::min(clearance(from, back, want, wallOffset + earlyMargin) + earlyMargin, hard);
    const float floor = std::min(minDistance, hard);
    const float heading = std::clamp(early, floor, want);
    // Toward the early limit, in faster than out; never past the hard one.
    const float in = snapNow || pullInSpeed <= 0.f ? 1.f : 1.f - std::exp(-pullInSpeed * dt);
    float step = (heading - distanceNow_) * (heading < distanceNow_ ? in : blend);
    if (!snapNow && step < 0.f) step = std::max(step, -maxPullInSpeed * dt);  // no jump, unless the wall makes one
    distanceNow_ = std::min(snapNow ? heading : distanceNow_ + step, hard);

    Transform& self = transform();
    self.setPosition(from + back * distanceNow_);
    self.setRotation(turn);
    placed_ = true;
}

}  // namespace bc
