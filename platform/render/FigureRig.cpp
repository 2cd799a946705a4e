#include "platform/render/FigureRig.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

constexpr float kPi = 3.14159265358979f;

// Proportions of the 1.8 m figure. Legs reach 0.9 m from the hips to the soles, arms hang to mid-thigh.
constexpr float kHipHalfWidth = 0.1f;
constexpr float kThigh = 0.42f, kShin = 0.40f, kLegRadius = 0.08f;
constexpr float kUpperArm = 0.28f, kLowerArm = 0.28f, kArmRadius = 0.065f;
constexpr float kSpine = 0.12f;  // from the hips to the bottom of the torso
constexpr glm::vec3 kPelvisCentre{0.f, 0.04f, 0.f}, kPelvisSize{0.34f, 0.2f, 0.22f};
constexpr glm::vec3 kTorsoCentre{0.f, 0.25f, 0.f}, kTorsoSize{0.4f, 0.5f, 0.24f};
constexpr glm::vec3 kHeadCentre{0.f, 0.65f, 0.f};
constexpr float kHeadSize = 0.26f;
constexpr glm::vec3 kShoulder{0.25f, 0.44f, 0.f};
constexpr float kLieLift = 0.13f;  // half the torso's depth and a little: the back rests on the ground

float fraction(float t) {
    return t <= 0.f ? 0.f : t - std::floor(t);
}

glm::mat3 rotX(float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    glm::mat3 m(1.f);
    m[1] = {0.f, c, s};
    m[2] = {0.f, -s, c};
    return m;
}

glm::mat3 rotZ(float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    glm::mat3 m(1.f);
    m[0] = {c, s, 0.f};
    m[1] = {-s, c, 0.f};
    return m;
}

glm::mat4 placed(const glm::vec3& centre, const glm::mat3& r, const glm::vec3& size) {
    glm::mat4 m(1.f);
    m[0] = glm::vec4(r[0] * size.x, 0.f);
    m[1] = glm::vec4(r[1] * size.y, 0.f);
    m[2] = glm::vec4(r[2] * size.z, 0.f);
    m[3] = glm::vec4(centre, 1.f);
    return m;
}

// A limb's root rotation: `side` -1 left, +1 right. Spread first, away from the body on its side, then
// the swing: an arm spread inward and swung forward points across the chest.
glm::mat3 limbRotation(const glm::mat3& parent, const FigureLimb& l, float side) {
    return parent * rotX(-l.swing) * rotZ(side * l.spread);
}

// A segment from `joint` along the frame's -Y: a capsule reaching one radius past both joints, so the
// segments of a limb overlap at the elbow and knee instead of pinching.
glm::mat4 segment(const glm::vec3& joint, const glm::mat3& r, float length, float radius) {
    const glm::vec3 centre = joint + r * glm::vec3(0.f, -0.5f * length, 0.f);
    return placed(centre, r, {2.f * radius, 0.5f * length + radius, 2.f * radius});
}

void leg(const glm::vec3& hip, const glm::mat3& body, const FigureLimb& l, float side, glm::mat4& thigh,
         glm::mat4& shin) {
    const glm::mat3 upper = limbRotation(body, l, side);
    const glm::vec3 knee = hip + upper * glm::vec3(0.f, -kThigh, 0.f);
    thigh = segment(hip, upper, kThigh, kLegRadius);
    shin = segment(knee, upper * rotX(l.bend), kShin, kLegRadius);
}

void arm(const glm::vec3& shoulder, const glm::mat3& torso, const FigureLimb& l, float side,
         glm::mat4& upperArm, glm::mat4& lowerArm) {
    const glm::mat3 upper = limbRotation(torso, l, side);
    const glm::vec3 elbow = shoulder + upper * glm::vec3(0.f, -kUpperArm, 0.f);
    upperArm = segment(shoulder, upper, kUpperArm, kArmRadius);
    lowerArm = segment(elbow, upper * rotX(-l.bend), kLowerArm, kArmRadius);
}

FigureLimb lerp(const FigureLimb& a, const FigureLimb& b, float w) {
    return {a.swing + (b.swing - a.swing) * w, a.spread + (b.spread - a.spread) * w,
            a.bend + (b.bend - a.bend) * w};
}

void swingLegs(FigureJoints& j, float amplitude, float kneeRest, float kneeLift, float phase) {
    const float s = std::sin(phase), c = std::cos(phase);
    // Each knee bends most while its leg swings forward.
    j.leftLeg = {amplitude * s, 0.f, kneeRest + kneeLift * std::max(0.f, c)};
    j.rightLeg = {-amplitude * s, 0.f, kneeRest + kneeLift * std::max(0.f, -c)};
}

void swingArms(FigureJoints& j, float amplitude, float elbow, float phase) {
    // Against the legs: the left arm goes back as the left leg goes forward.
    const float s = std::sin(phase);
    j.leftArm = {-amplitude * s, 6.f, elbow};
    j.rightArm = {amplitude * s, 6.f, elbow};
}

FigureJoints bodyPose(FigurePose p, float t) {
    const float phase = 2.f * kPi * fraction(t);
    FigureJoints j;
    j.leftArm = j.rightArm = {0.f, 6.f, 8.f};
    switch (p) {
        case FigurePose::Walk:
            swingLegs(j, 25.f, 5.f, 30.f, phase);
            swingArms(j, 22.f, 15.f, phase);
            j.lean = 3.f;
            break;
        case FigurePose::Run:
            swingLegs(j, 45.f, 20.f, 80.f, phase);
            swingArms(j, 45.f, 85.f, phase);
            j.lean = 12.f;
            break;
        case FigurePose::Crouch:
            // Thigh forward by a, shin back by 2a: the feet stay under the hips as they sink.
            j.leftLeg = j.rightLeg = {60.f, 6.f, 120.f};
            j.lean = 30.f;
            j.leftArm = j.rightArm = {35.f, 6.f, 45.f};
            break;
        case FigurePose::Fall: {
            const float s = std::sin(phase);
            j.leftArm = {0.f, 140.f + 12.f * s, 25.f};
            j.rightArm = {0.f, 140.f - 12.f * s, 25.f};
            j.leftLeg = {25.f + 10.f * s, 0.f, 50.f};
            j.rightLeg = {-5.f - 10.f * s, 0.f, 25.f};
            break;
        }
        case FigurePose::Lie:
            j.plant = 0.f;
            j.lift = kLieLift;
            j.pitch = -90.f;
            // Arms flung out and legs apart: a body on the ground, read from any side.
            j.leftArm = j.rightArm = {0.f, 70.f, 20.f};
            j.leftLeg = j.rightLeg = {0.f, 12.f, 0.f};
            break;
        case FigurePose::Swim: {
            // Face down at the hips' height; the arms turn over in a crawl, half a turn apart (forward is
            // down into the water for a prone body, so decreasing swing reaches ahead, pulls, recovers).
            j.plant = 0.f;
            j.pitch = 90.f;
            j.leftArm = {180.f - 360.f * fraction(t), 10.f, 25.f};
            j.rightArm = {180.f - 360.f * fraction(t + 0.5f), 10.f, 25.f};
            const float kick = 15.f * std::sin(2.f * phase);
            j.leftLeg = {kick, 4.f, 10.f};
            j.rightLeg = {-kick, 4.f, 10.f};
            break;
        }
        default:
            break;
    }
    return j;
}

void armsPose(FigureJoints& j, FigurePose p, float t) {
    switch (p) {
        case FigurePose::Punch: {
            // Out and back once over the state; the left fist keeps its guard.
            const float e = t > 0.f && t < 1.f ? std::sin(kPi * t) : 0.f;
            j.leftArm = {45.f, -5.f, 115.f};
            j.rightArm = {45.f + 45.f * e, -5.f * (1.f - e), 115.f * (1.f - e)};
            j.lean += 5.f * e;
            break;
        }
        case FigurePose::Aim:
            // Both arms out in front, hands together on the centre line.
            j.leftArm = j.rightArm = {85.f, -22.f, 5.f};
            break;
        default:
            break;
    }
}

}  // namespace

FigureJoints FigureRig::pose(FigurePose body, float bodyTime, FigurePose arms, float armsTime) {
    FigureJoints j = bodyPose(isArmsPose(body) ? FigurePose::Idle : body, bodyTime);
    if (isArmsPose(arms)) armsPose(j, arms, armsTime);
    return j;
}

FigureJoints FigureRig::blend(const FigureJoints& a, const FigureJoints& b, float w) {
    w = std::clamp(w, 0.f, 1.f);
    FigureJoints j;
    j.plant = a.plant + (b.plant - a.plant) * w;
    j.lift = a.lift + (b.lift - a.lift) * w;
    j.pitch = a.pitch + (b.pitch - a.pitch) * w;
    j.lean = a.lean + (b.lean - a.lean) * w;
    j.leftArm = lerp(a.leftArm, b.leftArm, w);
    j.rightArm = lerp(a.rightArm, b.rightArm, w);
    j.leftLeg = lerp(a.leftLeg, b.leftLeg, w);
    j.rightLeg = lerp(a.rightLeg, b.rightLeg, w);
    return j;
}

void FigureRig::build(const FigureJoints& j, float height, FigureParts& out) {
    auto& m = out.model;
    auto at = [&](FigurePart p) -> glm::mat4& { return m[static_cast<std::size_t>(p)]; };
    const glm::mat3 body = rotX(j.pitch);
    const glm::mat3 torso = body * rotX(j.lean);
    // Worked out with the hips at the origin, then lifted so the lowest sole meets the ground.
    const glm::vec3 leftHip = body * glm::vec3(-kHipHalfWidth, 0.f, 0.f);
    const glm::vec3 rightHip = body * glm::vec3(kHipHalfWidth, 0.f, 0.f);
    leg(leftHip, body, j.leftLeg, -1.f, at(FigurePart::LeftThigh), at(FigurePart::LeftShin));
    leg(rightHip, body, j.rightLeg, 1.f, at(FigurePart::RightThigh), at(FigurePart::RightShin));
    const float sole = std::min(tip(at(FigurePart::LeftShin)).y, tip(at(FigurePart::RightShin)).y);
    const float hips = j.plant * -sole + j.lift;

    at(FigurePart::Pelvis) = placed(body * kPelvisCentre, body, kPelvisSize);
    const glm::vec3 spine = body * glm::vec3(0.f, kSpine, 0.f);
    at(FigurePart::Torso) = placed(spine + torso * kTorsoCentre, torso, kTorsoSize);
    at(FigurePart::Head) = placed(spine + torso * kHeadCentre, torso, glm::vec3(kHeadSize));
    const glm::vec3 leftShoulder = spine + torso * glm::vec3(-kShoulder.x, kShoulder.y, kShoulder.z);
    const glm::vec3 rightShoulder = spine + torso * kShoulder;
    arm(leftShoulder, torso, j.leftArm, -1.f, at(FigurePart::LeftUpperArm), at(FigurePart::LeftLowerArm));
    arm(rightShoulder, torso, j.rightArm, 1.f, at(FigurePart::RightUpperArm), at(FigurePart::RightLowerArm));

    // Lift to the hips' height, then scale everything about the feet to the figure's height.
    const float k = std::max(height, 0.f) / kReferenceHeight;
    for (glm::mat4& part : m) {
        part[3].y += hips;
        part[0] *= k;
        part[1] *= k;
        part[2] *= k;
        part[3] = glm::vec4(glm::vec3(part[3]) * k, 1.f);
    }
}

PrimitiveMesh FigureRig::mesh(FigurePart part) {
    switch (part) {
        case FigurePart::Pelvis:
        case FigurePart::Torso:
            return PrimitiveMesh::Box;
        case FigurePart::Head:
            return PrimitiveMesh::Sphere;
        default:
            return PrimitiveMesh::Capsule;
    }
}

bool FigureRig::isLimb(FigurePart part) {
    return mesh(part) == PrimitiveMesh::Capsule;
}

glm::vec3 FigureRig::tip(const glm::mat4& limb) {
    return glm::vec3(limb * glm::vec4(0.f, -1.f, 0.f, 1.f));
}

}  // namespace bc
