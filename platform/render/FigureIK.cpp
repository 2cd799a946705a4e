#include "platform/render/FigureIK.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace bc {

namespace {

struct Segments {
    FigurePart upper, lower;
};

Segments segmentsOf(FigureIK::Limb limb) {
    switch (limb) {
        case FigureIK::Limb::LeftArm:
            return {FigurePart::LeftUpperArm, FigurePart::LeftLowerArm};
        case FigureIK::Limb::RightArm:
            return {FigurePart::RightUpperArm, FigurePart::RightLowerArm};
        case FigureIK::Limb::LeftLeg:
            return {FigurePart::LeftThigh, FigurePart::LeftShin};
        default:
            return {FigurePart::RightThigh, FigurePart::RightShin};
    }
}

glm::mat4& at(FigureParts& p, FigurePart part) {
    return p.model[static_cast<std::size_t>(part)];
}

// A limb capsule runs from local (0, 1, 0), its near end, to (0, -1, 0), its far end.
glm::vec3 nearEnd(const glm::mat4& m) {
    return glm::vec3(m * glm::vec4(0.f, 1.f, 0.f, 1.f));
}
glm::vec3 farEnd(const glm::mat4& m) {
    return glm::vec3(m * glm::vec4(0.f, -1.f, 0.f, 1.f));
}

// The shortest turn taking unit vector `a` to unit vector `b`.
glm::quat turnBetween(const glm::vec3& a, const glm::vec3& b) {
    const float c = glm::dot(a, b);
    if (c < -0.9999f) {  // opposite: half a turn about any axis square to `a`
        glm::vec3 side = glm::cross(glm::vec3(1.f, 0.f, 0.f), a);
        if (glm::length(side) < 1e-3f) side = glm::cross(glm::vec3(0.f, 0.f, 1.f), a);
        return glm::angleAxis(3.14159265f, glm::normalize(side));
    }
    const glm::vec3 axis = glm::cross(a, b);
    return glm::normalize(glm::quat(1.f + c, axis.x, axis.y, axis.z));
}

// Turns and moves a capsule so that it runs from `from` to `to`, keeping its girth and length.
void aim(glm::mat4& m, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 axis(m[1]);
    const glm::vec3 want = (from - to) * 0.5f;
    if (glm::length(axis) < 1e-6f || glm::length(want) < 1e-6f) return;
    const glm::quat turn = turnBetween(glm::normalize(axis), glm::normalize(want));
    m[0] = glm::vec4(turn * glm::vec3(m[0]), 0.f);
    m[2] = glm::vec4(turn * glm::vec3(m[2]), 0.f);
    m[1] = glm::vec4(glm::normalize(want) * glm::length(axis), 0.f);
    m[3] = glm::vec4((from + to) * 0.5f, 1.f);
}

}  // namespace

glm::vec3 FigureIK::end(const FigureParts& parts, Limb limb) {
    return farEnd(parts[segmentsOf(limb).lower]);
}

void FigureIK::reach(FigureParts& parts, Limb limb, const glm::vec3& goal, float weight) {
    const float w = std::clamp(weight, 0.f, 1.f);
    if (w <= 0.f) return;
    const Segments s = segmentsOf(limb);
    glm::mat4& upper = at(parts, s.upper);
    glm::mat4& lower = at(parts, s.lower);
    const glm::vec3 root = nearEnd(upper), joint = farEnd(upper), tip = farEnd(lower);
    const float a = glm::length(joint - root), b = glm::length(tip - nearEnd(lower));
    if (a < 1e-5f || b < 1e-5f) return;
    const glm::vec3 target = tip + (goal - tip) * w;
    glm::vec3 toTarget = target - root;
    float d = glm::length(toTarget);
    if (d < 1e-5f) return;
    const glm::vec3 dir = toTarget / d;
    d = std::clamp(d, std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    // The bend stays in the plane of the posed joint; a straight limb bends toward the figure's front.
    glm::vec3 bend = (joint - root) - dir * glm::dot(joint - root, dir);
    if (glm::length(bend) < 1e-4f) bend = glm::vec3(0.f, 0.f, 1.f) - dir * dir.z;
    if (glm::length(bend) < 1e-4f) bend = glm::vec3(0.f, 1.f, 0.f) - dir * dir.y;
    bend = glm::normalize(bend);
    const float along = (a * a + d * d - b * b) / (2.f * d);
    const float out = std::sqrt(std::max(a * a - along * along, 0.f));
    const glm::vec3 newJoint = root + dir * along + bend * out;
    const glm::vec3 newTip = root + dir * d;
    aim(upper, root, newJoint);
    aim(lower, newJoint, newTip);
}

}  // namespace bc
