/*
 * Drives an object along a path's curve. Each update looks up the pose at the current distance,
 * eases the speed toward what the bend ahead allows, advances, and sets position and rotation from
 * the new pose. Distance, speed and cursor carry over between updates, the cursor so that the
 * curve lookup resumes at the last piece.
 */
#include "packages/paths/WaypointFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "packages/paths/WaypointPath.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kGravity = 9.81f;

void pathLine(const Component& c, std::vector<GizmoLine>& out) {
    if (WaypointPath* p = static_cast<const WaypointFollower&>(c).path.get()) p->addGizmo(out);
}

}  // namespace

void WaypointFollower::reflect(TypeRegistry& r) {
    r.add<WaypointFollower>()
        .field<&WaypointFollower::path>("path")
        .expected()
        .field<&WaypointFollower::speed>("speed")
        .field<&WaypointFollower::startDistance>("startDistance")
        .field<&WaypointFollower::acceleration>("acceleration")
        .field<&WaypointFollower::cornerSpeed>("cornerSpeed")
        .field<&WaypointFollower::maxBankAngle>("maxBankAngle")
        .field<&WaypointFollower::height>("height")
        .field<&WaypointFollower::paused>("paused")
        .op<&WaypointFollower::Pause>("Pause")
        .op<&WaypointFollower::Resume>("Resume")
        .gizmo(pathLine);
}

void WaypointFollower::Pause() {
    paused = true;
    // The speed is dropped at once, so after Resume the object pulls away from rest: at 4 m/s² it
    // needs two seconds to regain 8 m/s.
    currentSpeed_ = 0.f;
}

void WaypointFollower::Resume() {
    paused = false;
}

void WaypointFollower::onStart() {
    distance_ = startDistance;
    currentSpeed_ = paused ? 0.f : speed;
    // A zero step changes neither distance nor speed; it sets the object on the path at its start,
    // even when paused.
    place(0.f);
}

void WaypointFollower::onUpdate() {
    if (!paused) place(time().deltaTime());
}

void WaypointFollower::place(float dt) {
    WaypointPath* p = path.get();
    if (!p) return;
    const PathCurve& curve = p->curve();
    if (curve.empty()) return;
    // Slow ahead of a corner: the sharper the turn within the look-ahead, the lower the speed wanted.
    PathCurve::Pose pose = curve.at(distance_, cursor_);
    const float sharpness = std::clamp(pose.turnAhead / 90.f, 0.f, 1.f);
    // With speed 8 and cornerSpeed 0.45, a 45 degree turn ahead gives sharpness 0.5 and 8 * (1 -
    // 0.55 * 0.5) = 5.8 m/s; 90 degrees or more gives 3.6.
    const float wanted = speed * (1.f - (1.f - cornerSpeed) * sharpness);
    const float step = acceleration * dt;
    // acceleration must not be negative, since std::clamp needs its lower bound no higher than its
    // upper.
    currentSpeed_ = std::clamp(wanted, currentSpeed_ - step, currentSpeed_ + step);
    if (dt > 0.f) {
        const float next = distance_ + currentSpeed_ * dt;
        // An open path ends: the object stays at its last waypoint.
        if (!curve.closed() && next >= curve.length()) currentSpeed_ = 0.f;
        distance_ = curve.normalise(next);
        // Looked up again so that the object gets the pose of where it now is.
        pose = curve.at(distance_, cursor_);
    }
    // Bank with the sideways pull of the turn, as a car leans on its springs.
    const float pull = currentSpeed_ * currentSpeed_ * pose.turn / kGravity;
    const float bank = std::clamp(glm::degrees(std::atan(pull)), -maxBankAngle, maxBankAngle);
    glm::vec3 flat(pose.tangent.x, 0.f, pose.tangent.z);
    // A vertical tangent has no heading, so +Z stands in for it.
    if (glm::length(flat) < 1e-4f) flat = {0.f, 0.f, 1.f};
    const float yaw = std::atan2(flat.x, flat.z);
    // A positive angle about +X tips +Z downward, so climbing needs the minus sign.
    const float pitch = -std::asin(std::clamp(pose.tangent.y, -1.f, 1.f));
    // The rightmost factor applies first: roll, then pitch, then yaw.
    const glm::quat rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(pitch, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(-bank), glm::vec3(0, 0, 1));
    transform().setPositionAndRotation(pose.position + glm::vec3(0.f, height, 0.f), rotation);
}

}  // namespace bc
